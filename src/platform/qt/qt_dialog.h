#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <map>
#include <memory>
#include <set>

#include "platform/dialog_logic.h"
#include "platform/dialog_template.h"
#include "platform/dialog_units.h"
#include "platform/qt/qt_timer_set.h"
#include "platform/qt/qt_window_surface.h"

namespace tarnivex {

// A pane of a dialog: shows its backing image, which the dialog's logic
// paints through drawing contexts.
class DialogPane : public QWidget {
 public:
  DialogPane(QWidget* parent, std::function<void()> resized);
  WindowSurface& surface() { return *surface_; }
  const std::shared_ptr<WindowSurface>& sharedSurface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<WindowSurface> surface_;
  std::function<void()> resized_;
};

// A dialog built from a template: one widget per control, placed in pixels
// from the dialog font's base units. Commands of the controls go to the
// logic with the control's id; programmatic changes send nothing.
class QtDialog : public QDialog, public DialogControls {
 public:
  enum class Modality { Modal, Modeless };

  // parent: the window the dialog is modal over (a modeless one stays
  // beside it); its client origin is the origin of the template's position.
  // clientOrigin is that origin in global coordinates.
  QtDialog(const DialogTemplate& dialog, DialogLogic& logic, QWidget* parent, QPoint clientOrigin,
           Modality modality = Modality::Modal);
  ~QtDialog() override;

  // Runs the logic's set-up, then the dialog; returns the endDialog result.
  int run();

  // The base units of the dialog font.
  static DialogBaseUnits baseUnits(const QFont& font);
  // The base units a dialog of that template and font is built in: those of
  // the font, widened so that every edit field holds a quarter of its width
  // in characters of a number.
  static DialogBaseUnits baseUnits(const QFont& font, const DialogTemplate& dialog);

  void setText(int id, std::string_view text) override;
  void setToolTip(int id, std::string_view text) override;
  std::string text(int id) const override;
  void setChecked(int id, bool checked) override;
  bool isChecked(int id) const override;
  void checkRadioButton(int firstId, int lastId, int checkId) override;
  void clearList(int id) override;
  void addListItem(int id, std::string_view text) override;
  void selectListItem(int id, int index) override;
  int selectedListItem(int id) const override;
  int listItemCount(int id) const override;
  void enable(int id, bool enabled) override;
  void setFocus(int id) override;
  void setCaption(std::string_view caption) override;
  std::string caption() const override;
  bool startTimer(int id, int milliseconds) override;
  bool killTimer(int id) override;
  void invalidatePane(int id) override;
  void endDialog(int result) override;

  QWidget* control(int id) const;
  bool ended() const { return ended_; }
  // Runs the pending pane repaints now (normally done when the UI thread is
  // idle).
  void paintPanes();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build(const DialogTemplate& dialog, QPoint clientOrigin);
  void notify(int id, ControlNotification notification);

  DialogLogic& logic_;
  std::map<int, QWidget*> controls_;
  std::map<int, DialogPane*> panes_;
  std::set<int> panesToPaint_;
  bool panePaintPosted_ = false;
  std::map<QObject*, int> ids_;
  QtTimerSet timers_{[this](int id) {
    if (!ended_) {
      logic_.onTimer(*this, id);
    }
  }};
  QButtonGroup* radios_ = nullptr;
  bool ended_ = false;
  int result_ = kIdCancel;
};

}  // namespace tarnivex
