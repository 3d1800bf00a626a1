/*
 * Builds a Qt dialog from a template laid out in dialog units and connects it to a DialogLogic
 * that knows the controls only by id. While the widgets are built, the id maps are filled;
 * signals, focus events and keys then pass through notify to the logic, which acts back on the
 * controls through the setters and getters. Panes take a second path: invalidatePane collects ids,
 * and paintPanes later lets the logic draw on each surface. endDialog sets ended_, after which no
 * command, pane painting or new timer gets through.
 */
#include "platform/qt/qt_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>
#include <cmath>

#include "platform/qt/qt_draw_context.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"

namespace tarnivex {
namespace {

// A drop-down list that reports when it opens and closes.
class DropDownList : public QComboBox {
 public:
  DropDownList(QWidget* parent, std::function<void(ControlNotification)> notify)
      : QComboBox(parent), notify_(std::move(notify)) {}
  // The notification goes out before the list opens, so items the logic adds or changes in
  // response are already there when the list appears. Closing works the other way round: the logic
  // hears of it once the popup has been hidden.
  void showPopup() override {
    notify_(ControlNotification::DropDown);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    notify_(ControlNotification::CloseUp);
  }

 private:
  std::function<void(ControlNotification)> notify_;
};

// The line edit keeps this many pixels between its contents rectangle and
// the text on either side, and one beyond the text for the cursor.
constexpr int kLineEditTextMargin = 2;
constexpr int kCursorWidth = 1;

// A one-line edit field that knows how much text it shows without
// scrolling.
class EditField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Starts from the contents rectangle the style reports, so frame widths follow the current
  // style. With 194 pixels of contents and no text margins, 194 - 2 * 2 - 1 leaves 189 for text.
  int textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this) - textMargins();
    return contents.width() - 2 * kLineEditTextMargin - kCursorWidth;
  }
};

// An edit field without horizontal scrolling: a change whose text would not
// fit the field's width is refused whole, so the field keeps what was typed
// and the cursor stays where it was.
class WidthLimit : public QValidator {
 public:
  explicit WidthLimit(EditField* edit) : QValidator(edit), edit_(edit) {}
  // Qt asks with the text as it would be after the change, and Invalid makes the field drop that
  // change. The width is rounded up: in a field with room for 95 pixels, a text 95.2 wide counts
  // as 96 and is refused. The room is measured on each call, so a resized field needs no new
  // validator.
  State validate(QString& input, int&) const override {
    const double width = QFontMetricsF(edit_->font()).horizontalAdvance(input);
    return std::ceil(width) <= edit_->textRoom() ? Acceptable : Invalid;
  }

 private:
  EditField* edit_;
};

// What an edit field of that font needs for a number: its widest number
// character, and the pixels of frame, margins and cursor beside the text.
EditFieldRoom editFieldRoom(const QFont& font) {
  // The probe is never shown. Its width of 200 cancels out, since only the difference between the
  // whole width and the text room is returned: if 189 of the 200 pixels are left for text, the
  // field needs 11 besides its text.
  EditField probe;
  probe.setFont(font);
  probe.resize(200, probe.sizeHint().height());
  const QFontMetricsF metrics(font);
  double widest = 0;
  for (const QChar c : QStringLiteral("0123456789-.")) {
    widest = std::max(widest, metrics.horizontalAdvance(c));
  }
  return {widest, probe.width() - probe.textRoom()};
}

// The pixel rectangle of a control. One-line texts, radio buttons and check
// boxes are widened to show their whole text where this font needs more
// room than the template gives (never narrowed): a label is not cut off.
QRect fitted(const ControlTemplate& c, const Rect& r, QWidget* widget,
             const DialogBaseUnits& base) {
  QRect box = toQRect(r);
  const bool text = c.kind == ControlKind::Text || c.kind == ControlKind::CenteredText ||
                    c.kind == ControlKind::RightText;
  // Labels of 16 or more template units keep their word wrap and their box, because they may run
  // over several lines. Below that the label is treated as one line, and the wrap set in build is
  // switched off so the text cannot break out of sight.
  if (text && c.height < 16) {
    auto* label = static_cast<QLabel*>(widget);
    label->setWordWrap(false);
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (needed > box.width()) {
      const int extra = needed - box.width();
      if (c.kind == ControlKind::CenteredText) {
        // Grows to both sides so the text stays centred. The right side takes the remainder of the
        // halving: 11 extra pixels move the left edge by 5 and the right edge by 6.
        box.adjust(-extra / 2, 0, extra - extra / 2, 0);
      } else if (c.kind == ControlKind::RightText) {
        // Only the left edge moves, which keeps the right edge in line with the controls around
        // it.
        box.adjust(-extra, 0, 0, 0);
      } else {
        box.setWidth(needed);
      }
    }
    // A line of the font, also where the template is a little lower.
    box.setHeight(std::max(box.height(), std::min(label->fontMetrics().height(),
                                                  dialogYToPixels(c.height + 4, base))));
  } else if (c.kind == ControlKind::RadioButton || c.kind == ControlKind::CheckBox) {
    box.setWidth(std::max(box.width(), widget->sizeHint().width()));
  }
  return box;
}

// The colour a pane is filled with before its logic paints it: the
// window colour.
QColor paneBackground() { return QApplication::palette().color(QPalette::Base); }

}  // namespace

DialogPane::DialogPane(QWidget* parent, std::function<void()> resized)
    : QWidget(parent), resized_(std::move(resized)) {
  // Tells Qt not to clear the background before paintEvent. The surface holds the complete
  // picture, so clearing first would only cause flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface_ = std::make_shared<WindowSurface>(this);
}

void DialogPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  surface_->paintOnto(painter, event->rect());
}

// A new size refills the surface with the background, which discards what was drawn, so the owner
// is told through resized_ and can have the pane painted again. An event that leaves the size as
// the surface has it returns early and keeps the picture.
void DialogPane::resizeEvent(QResizeEvent*) {
  if (size() == surface_->bounds().size()) {
    return;
  }
  surface_->resize(size(), paneBackground());
  resized_();
}

DialogBaseUnits QtDialog::baseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {averageCharacterWidth(letters), metrics.height()};
}

// Starts from the plain units of the font and passes them on with the template and the measured
// needs of an edit field. build uses this form, so the positions and sizes of all controls and of
// the dialog itself share the same units.
DialogBaseUnits QtDialog::baseUnits(const QFont& font, const DialogTemplate& dialog) {
  return fittedToEditFields(baseUnits(font), dialog, editFieldRoom(font));
}

// Only a reference to the logic is kept, so the logic must outlive the dialog. The controls exist
// when the constructor returns, but the logic has not been called yet; onInit comes later and can
// therefore reach each control by its id.
QtDialog::QtDialog(const DialogTemplate& dialog, DialogLogic& logic, QWidget* parent,
                   QPoint clientOrigin, Modality modality)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      logic_(logic) {
  setModal(modality == Modality::Modal);
  build(dialog, clientOrigin);
}

QtDialog::~QtDialog() {
  // The surfaces are shared and may be held elsewhere after the panes are gone. They are detached
  // here, while the panes still exist; Qt deletes the child widgets later, in the base class
  // destructor.
  for (auto& [id, pane] : panes_) {
    pane->surface().detach();
  }
}

// Creates the widgets in template order, which also gives Qt its default tab order. Each is given
// its place after creation, because fitted needs the finished widget to measure its text.
void QtDialog::build(const DialogTemplate& dialog, QPoint clientOrigin) {
  setWindowTitle(toQString(dialog.caption));
  setObjectName(toQString(dialog.name));
  const DialogBaseUnits base = baseUnits(font(), dialog);
  const Rect frame = dialogRectToPixels(dialog.x, dialog.y, dialog.width, dialog.height, base);
  setFixedSize(frame.width(), frame.height());
  move(clientOrigin + QPoint(frame.left, frame.top));

  QWidget* firstFocus = nullptr;
  for (const ControlTemplate& c : dialog.controls) {
    const Rect r = dialogRectToPixels(c.x, c.y, c.width, c.height, base);
    const QString text = toQString(c.text);
    const int id = c.id;
    QWidget* widget = nullptr;
    switch (c.kind) {
      case ControlKind::Text:
      case ControlKind::CenteredText:
      case ControlKind::RightText: {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        const Qt::Alignment h = c.kind == ControlKind::Text           ? Qt::AlignLeft
                                : c.kind == ControlKind::CenteredText ? Qt::AlignHCenter
                                                                      : Qt::AlignRight;
        label->setAlignment(h | Qt::AlignTop);
        widget = label;
        break;
      }
      case ControlKind::BlackFrame:
        widget = new BlackFrame(this);
        break;
      case ControlKind::Icon: {
        auto* label = new QLabel(this);
        if (c.icon != nullptr && c.icon->isValid()) {
          label->setPixmap(iconPixmap(*c.icon));
          label->setGeometry(r.left, r.top, c.icon->width, c.icon->height);
        }
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = label;
        break;
      }
      case ControlKind::Edit: {
        auto* edit = new EditField(text, this);
        if (c.textLimit > 0) {
          edit->setMaxLength(c.textLimit);
        }
        // Without automatic scrolling the visible width is the limit, in addition to the character
        // limit above.
        if (!c.autoHScroll) {
          edit->setValidator(new WidthLimit(edit));
        }
        // textEdited fires for the user's edits only, so a text set through setText does not come
        // back to the logic as a change.
        connect(edit, &QLineEdit::textEdited, this,
                [this, id] { notify(id, ControlNotification::EditChanged); });
        edit->installEventFilter(this);
        widget = edit;
        break;
      }
      case ControlKind::PushButton:
      case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(c.kind == ControlKind::DefaultPushButton);
        // Lets a push button act as the default while it has the focus, so Enter presses the
        // focused button rather than the one the template marks.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this,
                [this, id] { notify(id, ControlNotification::Clicked); });
        widget = button;
        break;
      }
      case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, this);
        // The group is made with the first radio button and shared by the rest, so checking one
        // clears the others anywhere in the dialog, also across group boxes.
        if (radios_ == nullptr) {
          radios_ = new QButtonGroup(this);
          radios_->setExclusive(true);
        }
        radios_->addButton(radio);
        connect(radio, &QRadioButton::clicked, this,
                [this, id] { notify(id, ControlNotification::Clicked); });
        widget = radio;
        break;
      }
      case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, this);
        connect(box, &QCheckBox::clicked, this,
                [this, id] { notify(id, ControlNotification::Clicked); });
        widget = box;
        break;
      }
      case ControlKind::DropDownList: {
        auto* list = new DropDownList(this, [this, id](ControlNotification n) { notify(id, n); });
        connect(list, &QComboBox::activated, this,
                [this, id] { notify(id, ControlNotification::SelectionChanged); });
        list->installEventFilter(this);
        widget = list;
        break;
      }
      case ControlKind::ListBox: {
        auto* list = new QListWidget(this);
        // Choosing with a click and choosing with the keyboard arrive as different signals. Both
        // are reported as the same notification, and the logic may hear of one choice twice, for
        // instance on a double click.
        connect(list, &QListWidget::itemClicked, this,
                [this, id] { notify(id, ControlNotification::SelectionChanged); });
        connect(list, &QListWidget::itemActivated, this,
                [this, id] { notify(id, ControlNotification::SelectionChanged); });
        widget = list;
        break;
      }
      case ControlKind::GroupBox:
        widget = new QGroupBox(text, this);
        // The controls inside a group box are its siblings, not its children. A box created after
        // them lies on top and would otherwise swallow their clicks.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
      case ControlKind::Pane: {
        // The pane has to be in panes_ before its first resize is reported, since invalidatePane
        // ignores ids it does not find there. That first resize is what brings about the first
        // painting.
        auto* pane = new DialogPane(this, [this, id] { invalidatePane(id); });
        if (id != kNoId) {
          panes_[id] = pane;
        }
        widget = pane;
        break;
      }
    }
    if (c.kind == ControlKind::DropDownList) {
      // The template's height includes the opened list; closed, the field
      // keeps its natural height.
      widget->setGeometry(r.left, r.top, r.width(), widget->sizeHint().height());
    } else if (c.kind != ControlKind::Icon) {
      widget->setGeometry(fitted(c, r, widget, base));
    }
    if (firstFocus == nullptr && widget->focusPolicy() != Qt::NoFocus &&
        c.kind != ControlKind::Text && c.kind != ControlKind::GroupBox) {
      firstFocus = widget;
    }
    // ids_ leads from widget to id for the event filter and takes in every control. controls_
    // leads from id to widget and leaves out kNoId, so such controls cannot be addressed by the
    // logic. If an id occurs twice, the later control is the one found.
    ids_[widget] = id;
    if (id != kNoId) {
      controls_[id] = widget;
    }
  }
  // Widened controls may need a wider dialog.
  int right = frame.width();
  for (QObject* child : children()) {
    if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow()) {
      // QRect::right() is the last column inside, hence the 1: a control at 10 with width 90 has
      // right() 99 and ends at 100. Two dialog units of margin are then added.
      right = std::max(right, w->geometry().right() + 1 + dialogXToPixels(2, base));
    }
  }
  if (right > frame.width()) {
    setFixedSize(right, frame.height());
  }
  if (firstFocus != nullptr) {
    firstFocus->setFocus();
  }
}

// The logic fills the controls in onInit before anything is shown. If it ends the dialog there,
// exec is skipped, because an event loop started now would have nothing left to close it. The
// result comes from result_, as endDialog stored it.
int QtDialog::run() {
  logic_.onInit(*this);
  if (ended_) {
    return result_;
  }
  exec();
  return result_;
}

// The gate for all commands to the logic. Hiding a dialog can still cause events such as a loss of
// focus, and these must not reach logic that has already ended it.
void QtDialog::notify(int id, ControlNotification notification) {
  if (!ended_) {
    logic_.onCommand(*this, id, notification);
  }
}

// QDialog calls this for Esc. It does not close the dialog itself but sends Cancel, so the logic
// can refuse or ask first.
void QtDialog::reject() { notify(kIdCancel, ControlNotification::Clicked); }

void QtDialog::closeEvent(QCloseEvent* event) {
  if (!ended_) {
    // Ignored first, so that the window stays open if the logic decides against closing. If it
    // agrees, endDialog does the closing. Once ended_ is set, a close event is let through.
    event->ignore();
    notify(kIdCancel, ControlNotification::Clicked);
  }
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier) {
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    // A hidden default button does not count, as the user could not see what Enter would press.
    // When a visible one exists, QDialog handles the key and clicks it.
    const bool hasDefault = std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) {
      return b->isDefault() && b->isVisible();
    });
    if (!hasDefault) {
      // Without a default button, Enter is the OK command.
      notify(kIdOk, ControlNotification::Clicked);
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

// Installed on edit fields and drop-down lists only, so other controls send no focus
// notifications. The event is passed on afterwards, because the widget still has to handle its own
// focus.
bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    auto it = ids_.find(watched);
    if (it != ids_.end()) {
      notify(it->second, event->type() == QEvent::FocusIn ? ControlNotification::FocusIn
                                                          : ControlNotification::FocusOut);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Returns nullptr for an unknown id. qobject_cast turns that into nullptr again, so the setters do
// nothing and the getters return their empty value.
QWidget* QtDialog::control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void QtDialog::setText(int id, std::string_view text) {
  QWidget* widget = control(id);
  const QString s = toQString(text);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(s);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    const QSignalBlocker block(edit);
    edit->setText(s);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(s);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(s);
  } else {
    return;
  }
  // Shown at once, also while the logic of a modal dialog keeps the UI
  // thread busy. A modeless dialog's logic never does: its changes are shown
  // together when the thread is next idle.
  if (widget->isVisible() && isModal()) {
    widget->repaint();
  }
}

// A drop-down list gives the text of its selected item, which is empty when none is selected. List
// boxes have no single text and give an empty string.
std::string QtDialog::text(int id) const {
  QWidget* widget = control(id);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return fromQString(label->text());
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    return fromQString(edit->text());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    return fromQString(button->text());
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    return fromQString(combo->currentText());
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    return fromQString(group->title());
  }
  return {};
}

// Push buttons are not checkable and are left alone. The change is made with signals blocked, so
// the logic does not hear of its own action.
void QtDialog::setChecked(int id, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(control(id));
  if (button == nullptr || !button->isCheckable()) {
    return;
  }
  const QSignalBlocker block(button);
  if (!checked && radios_ != nullptr && radios_->buttons().contains(button)) {
    // An exclusive group cannot uncheck its checked button by itself.
    radios_->setExclusive(false);
    button->setChecked(false);
    radios_->setExclusive(true);
    return;
  }
  button->setChecked(checked);
}

bool QtDialog::isChecked(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(control(id));
  return button != nullptr && button->isChecked();
}

// Both ends of the range are included, and ids that are not radio buttons are skipped. With 10, 12
// and 11, button 11 is checked and 10 and 12 are cleared; a checkId outside the range clears them
// all.
void QtDialog::checkRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (qobject_cast<QRadioButton*>(control(id)) != nullptr) {
      setChecked(id, id == checkId);
    }
  }
}

void QtDialog::clearList(int id) {
  QWidget* widget = control(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QSignalBlocker block(combo);
    combo->clear();
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const QSignalBlocker block(list);
    list->clear();
  }
}

void QtDialog::addListItem(int id, std::string_view text) {
  QWidget* widget = control(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QSignalBlocker block(combo);
    combo->addItem(toQString(text));
    // Like a classic drop-down list, a new list shows no item until one is
    // selected.
    if (combo->count() == 1) {
      combo->setCurrentIndex(-1);
    }
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const QSignalBlocker block(list);
    list->addItem(toQString(text));
  }
}

void QtDialog::selectListItem(int id, int index) {
  QWidget* widget = control(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QSignalBlocker block(combo);
    // An index outside the list clears the selection: with 5 items, 4 selects the last one, while
    // 5 and -1 select nothing.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const QSignalBlocker block(list);
    list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
  }
}

// -1 stands both for a list without a selection and for an id that is not a list.
int QtDialog::selectedListItem(int id) const {
  QWidget* widget = control(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    return combo->currentIndex();
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    return list->currentRow();
  }
  return -1;
}

int QtDialog::listItemCount(int id) const {
  QWidget* widget = control(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    return combo->count();
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    return list->count();
  }
  return 0;
}

void QtDialog::setToolTip(int id, std::string_view text) {
  if (QWidget* widget = control(id)) {
    const QString tip = toQString(text);
    // Set only when it changes, so a refresh does not restart a tip on show.
    if (widget->toolTip() != tip) widget->setToolTip(tip);
  }
}

void QtDialog::enable(int id, bool enabled) {
  if (QWidget* widget = control(id)) {
    widget->setEnabled(enabled);
  }
}

void QtDialog::setFocus(int id) {
  if (QWidget* widget = control(id)) {
    widget->setFocus();
    // With the old text selected, the user's next key replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->selectAll();
    }
  }
}

void QtDialog::setCaption(std::string_view caption) { setWindowTitle(toQString(caption)); }

std::string QtDialog::caption() const { return fromQString(windowTitle()); }

bool QtDialog::startTimer(int id, int milliseconds) {
  // Refused after the end, because endDialog has already stopped the timers and nothing would stop
  // a new one.
  return !ended_ && timers_.start(id, milliseconds);
}

bool QtDialog::killTimer(int id) { return timers_.kill(id); }

// Painting is put off until the event loop runs again, and requests are merged: three calls for
// pane 5 and one for pane 6 leave 5 and 6 in the set and post a single pass. As the timer is bound
// to this dialog, it is dropped if the dialog is destroyed first.
void QtDialog::invalidatePane(int id) {
  if (ended_ || panes_.count(id) == 0) {
    return;
  }
  panesToPaint_.insert(id);
  if (!panePaintPosted_) {
    panePaintPosted_ = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared before painting, so that an invalidation made by the logic while it paints posts a
      // further pass instead of being lost.
      panePaintPosted_ = false;
      paintPanes();
    });
  }
}

void QtDialog::paintPanes() {
  // Works on its own copy of the ids, because onPaintPane may call invalidatePane and change the
  // set during the loop. A moved-from set has no specified content, so it is cleared explicitly.
  const std::set<int> ids = std::move(panesToPaint_);
  panesToPaint_.clear();
  for (int id : ids) {
    DialogPane* pane = panes_.at(id);
    // Checked for each pane, as painting an earlier one may have ended the dialog. A pane without
    // area is skipped; it is invalidated again when it gets a size.
    if (ended_ || pane->size().isEmpty()) {
      continue;
    }
    // The logic starts from a plain background each time and so has to draw the whole pane, not
    // just what changed.
    pane->surface().fillAll(paneBackground());
    QtDrawContext dc(pane->sharedSurface());
    logic_.onPaintPane(*this, id, dc);
  }
}

// The first call decides the result and later ones are ignored. ended_ is set before done, so
// events caused by hiding find the gate in notify closed. A dialog not yet visible, as during
// onInit, skips done, and run returns the stored result.
void QtDialog::endDialog(int result) {
  if (ended_) {
    return;
  }
  ended_ = true;
  result_ = result;
  timers_.stopAll();
  if (isVisible()) {
    done(result);
  }
}

}  // namespace tarnivex
