#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include "platform/posix_system_services.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_font_dialog.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_modeless_dialog.h"
#include "platform/qt/qt_pdf_files.h"
#include "platform/qt/qt_printer_context.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"

namespace tarnivex {
namespace {

bool envSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// A filter as the file dialog takes it: the description, followed by the
// pattern in parentheses unless the description already ends with it.
QString filterString(const FileFilter& filter) {
  const QString description = toQString(filter.description);
  QString patterns = toQString(filter.pattern);
  patterns.replace(';', ' ');
  const QString tail = QLatin1Char('(') + patterns + QLatin1Char(')');
  if (description.endsWith(tail)) {
    return description;
  }
  return description + QLatin1Char(' ') + tail;
}

std::string quotedPath(const std::string& path) { return "\"" + path + "\""; }

std::string envValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// True when Qt will open an X display: QT_QPA_PLATFORM names xcb first, or
// it is unset and nothing points Qt at a Wayland session first.
bool qtUsesX() {
  const std::string platform = envValue("QT_QPA_PLATFORM");
  if (!platform.empty()) return platform.substr(0, platform.find_first_of(";:")) == "xcb";
  return !envSet("WAYLAND_DISPLAY") && envValue("XDG_SESSION_TYPE") != "wayland";
}

// Why the X display that DISPLAY names cannot be opened; nothing when it can.
// Qt itself would abort the program there.
std::optional<std::string> xDisplayProblem() {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) return std::nullopt;
  const std::string start = "Tarnivex cannot open the display \"" + envValue("DISPLAY") + "\"";
  switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
      return start + ": DISPLAY does not name a display (it reads like :0 or host:0)";
    case XCB_CONN_ERROR:
      return start + ": no X server there accepts a connection";
    default:
      return start + ": the X server refused the connection";
  }
}

// Qt's messages while the application object is made are held back. A
// platform that cannot start is a fatal message, after which Qt would abort
// the program; instead it ends with one line and status 1. Otherwise the
// messages held back are passed on once the object is made.
class StartupMessages {
 public:
  StartupMessages() { previous_ = qInstallMessageHandler(&StartupMessages::hold); }
  ~StartupMessages() {
    qInstallMessageHandler(previous_);
    for (const Held& message : held_) {
      const QMessageLogger logger(nullptr, 0, nullptr, message.category.c_str());
      const QByteArray text = message.text.toLocal8Bit();
      switch (message.type) {
        case QtDebugMsg:
          logger.debug("%s", text.constData());
          break;
        case QtInfoMsg:
          logger.info("%s", text.constData());
          break;
        case QtWarningMsg:
          logger.warning("%s", text.constData());
          break;
        default:
          logger.critical("%s", text.constData());
          break;
      }
    }
    held_.clear();
  }
  StartupMessages(const StartupMessages&) = delete;
  StartupMessages& operator=(const StartupMessages&) = delete;

 private:
  struct Held {
    QtMsgType type;
    std::string category;
    QString text;
  };

  static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
      held_.push_back({type, context.category != nullptr ? context.category : "", text});
      return;
    }
    QString reasons;
    for (const Held& message : held_) {
      if (message.type == QtDebugMsg || message.type == QtInfoMsg) continue;
      reasons += (reasons.isEmpty() ? QString() : QStringLiteral("; ")) + message.text;
    }
    if (reasons.isEmpty()) reasons = text.section(QLatin1Char('\n'), 0, 0);
    reasons.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "Tarnivex cannot open a display: %s\n", qPrintable(reasons));
    std::fflush(stderr);
    std::_Exit(1);
  }

  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Held> held_;
};

// The application object, made while Qt's start-up messages are held back.
struct HeldStartup {
  HeldStartup() : messages(std::make_unique<StartupMessages>()) {}
  std::unique_ptr<StartupMessages> messages;
};

}  // namespace

struct QtPlatform::State : private HeldStartup {
  State(int& argc, char** argv) : application(argc, argv) { messages.reset(); }

  QApplication application;
  PosixSystemServices system;
  QPointer<QWidget> mainTopLevel;
  QPointer<QWidget> mainClient;
  bool mainDestroyed = false;
  std::unique_ptr<QPrinter> printer;
  std::vector<QPointer<HelpWindow>> helpWindows;

  // The window modal dialogs open over.
  QWidget* modalParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      return modal;
    }
    if (auto* active = dynamic_cast<QtDialog*>(QApplication::activeWindow());
        active != nullptr && !active->ended()) {
      return active;
    }
    return mainDestroyed ? nullptr : mainTopLevel.data();
  }
  // The origin of dialog template positions: the client area of the window
  // the dialog opens over.
  QPoint clientOrigin(QWidget* parent) const {
    if (parent == nullptr) {
      return {};
    }
    if (parent == mainTopLevel && mainClient != nullptr) {
      return mainClient->mapToGlobal(QPoint(0, 0));
    }
    return parent->mapToGlobal(QPoint(0, 0));
  }
  void closeHelp() {
    for (QPointer<HelpWindow>& window : helpWindows) {
      if (window != nullptr) {
        window->close();
      }
    }
    helpWindows.clear();
  }
};

std::unique_ptr<QtPlatform> QtPlatform::create(int& argc, char** argv, std::string& problem) {
  if (!envSet("QT_QPA_PLATFORM") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
    problem =
        "Tarnivex needs a graphical display, and none is available here (neither DISPLAY nor "
        "WAYLAND_DISPLAY is set).\n"
        "Start it from a desktop session, or under a virtual display, for example:\n"
        "  xvfb-run -s '-screen 0 1280x1024x24' tarnivex";
    return nullptr;
  }
  if (qtUsesX()) {
    if (std::optional<std::string> refused = xDisplayProblem()) {
      problem = *refused;
      return nullptr;
    }
  }
  return std::unique_ptr<QtPlatform>(new QtPlatform(argc, argv));
}

QtPlatform::QtPlatform(int& argc, char** argv) : state_(std::make_unique<State>(argc, argv)) {
  QApplication::setApplicationName(QStringLiteral("Tarnivex"));
  // The program ends when its main window is destroyed, not when the last
  // window happens to close.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtPlatform::~QtPlatform() {
  state_->closeHelp();
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (dynamic_cast<HelpWindow*>(widget) != nullptr) {
      delete widget;
    }
  }
}

std::unique_ptr<Window> QtPlatform::createMainWindow() {
  const QColor background = toQColor(systemColor(SystemColor::Window));
  auto window = std::make_unique<QtWindow>(background);
  state_->mainTopLevel = window->topLevel();
  state_->mainClient = window->client();
  state_->mainDestroyed = false;
  State* state = state_.get();
  window->setOnDestroyed([state] {
    state->mainDestroyed = true;
    state->closeHelp();
    QCoreApplication::exit(0);
  });
  return window;
}

int QtPlatform::run() {
  if (state_->mainTopLevel == nullptr || state_->mainDestroyed) {
    return 0;
  }
  return QApplication::exec();
}

int QtPlatform::runDialog(const DialogTemplate& dialog, DialogLogic& logic) {
  QWidget* parent = state_->modalParent();
  QtDialog qdialog(dialog, logic, parent, state_->clientOrigin(parent));
  return qdialog.run();
}

std::unique_ptr<ModelessDialog> QtPlatform::openModelessDialog(const DialogTemplate& dialog,
                                                               DialogLogic& logic) {
  return std::make_unique<QtModelessDialog>(
      dialog, logic, state_->mainDestroyed ? nullptr : state_->mainTopLevel.data());
}

bool QtPlatform::setClipboardText(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    return false;
  }
  clipboard->setText(utf8ToQString(text));
  return true;
}

MessageAnswer QtPlatform::messageBox(std::string_view text, std::string_view caption,
                                     MessageButtons buttons, MessageIcon icon) {
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (icon) {
    case MessageIcon::None:
      qicon = QMessageBox::NoIcon;
      break;
    case MessageIcon::Exclamation:
      qicon = QMessageBox::Warning;
      break;
    case MessageIcon::Information:
      qicon = QMessageBox::Information;
      break;
    case MessageIcon::Question:
      qicon = QMessageBox::Question;
      break;
    case MessageIcon::Stop:
      qicon = QMessageBox::Critical;
      break;
  }
  QMessageBox box(qicon, toQString(caption), utf8ToQString(text), QMessageBox::NoButton,
                  state_->modalParent());
  QAbstractButton* first = nullptr;
  QAbstractButton* escape = nullptr;
  std::vector<std::pair<QAbstractButton*, MessageAnswer>> answers;
  auto add = [&](QMessageBox::StandardButton b, MessageAnswer answer) {
    QAbstractButton* button = box.addButton(b);
    answers.emplace_back(button, answer);
    if (first == nullptr) {
      first = button;
    }
    if (answer == MessageAnswer::Cancel || (answer == MessageAnswer::Ok && escape == nullptr)) {
      escape = button;
    }
  };
  switch (buttons) {
    case MessageButtons::Ok:
      add(QMessageBox::Ok, MessageAnswer::Ok);
      break;
    case MessageButtons::OkCancel:
      add(QMessageBox::Ok, MessageAnswer::Ok);
      add(QMessageBox::Cancel, MessageAnswer::Cancel);
      break;
    case MessageButtons::YesNo:
      add(QMessageBox::Yes, MessageAnswer::Yes);
      add(QMessageBox::No, MessageAnswer::No);
      break;
    case MessageButtons::YesNoCancel:
      add(QMessageBox::Yes, MessageAnswer::Yes);
      add(QMessageBox::No, MessageAnswer::No);
      add(QMessageBox::Cancel, MessageAnswer::Cancel);
      break;
  }
  box.setDefaultButton(qobject_cast<QPushButton*>(first));
  if (escape != nullptr) {
    box.setEscapeButton(escape);
  }
  box.exec();
  for (const auto& [button, answer] : answers) {
    if (box.clickedButton() == button) {
      return answer;
    }
  }
  return escape != nullptr ? answers.back().second : MessageAnswer::None;
}

FileDialogResult QtPlatform::openFileDialog(const FileDialogRequest& request) {
  return fileDialog(request, false);
}

FileDialogResult QtPlatform::saveFileDialog(const FileDialogRequest& request) {
  return fileDialog(request, true);
}

FileDialogResult QtPlatform::fileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(state_->modalParent());
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setWindowTitle(save ? QStringLiteral("Save As") : QStringLiteral("Open"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(toQString(request.defaultExtension));
  }
  dialog.setDirectory(request.initialDirectory.empty() ? QDir::currentPath()
                                                       : pathToQString(request.initialDirectory));
  QStringList filters;
  for (const FileFilter& filter : request.filters) {
    filters << filterString(filter);
  }
  const int count = static_cast<int>(filters.size());
  const int start =
      request.filterIndex >= 1 && request.filterIndex <= count ? request.filterIndex : 1;
  QComboBox* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (count > 0) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(dialog.nameFilters().value(start - 1));
    // The dialog tidies the blanks of filter texts; the user sees the
    // program's own descriptions.
    if (types != nullptr && types->count() == count) {
      for (int i = 0; i < count; ++i) {
        types->setItemText(i, toQString(request.filters[static_cast<std::size_t>(i)].description));
      }
    }
  }
  if (!request.fileName.empty()) {
    dialog.selectFile(pathToQString(request.fileName));
  }

  FileDialogResult result;
  bool accepted = false;
  for (;;) {
    accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // A name that is not well-formed UTF-8 reaches the dialog with U+FFFD
    // in place of its bytes and would come back as another file's name: it
    // is refused, and the dialog stays for another choice. (A name that
    // holds U+FFFD itself cannot be told from one and is refused alike.)
    if (!accepted || !dialog.selectedFiles().front().contains(QChar(0xFFFD))) break;
    messageBox("The file " + quotedPath(utf8FromQString(dialog.selectedFiles().front())) +
                   " cannot be chosen in this dialog: its name (or its folder's) is not valid "
                   "UTF-8, and the dialog cannot hand on such a name unchanged. " +
                   (save ? std::string("Choose another name.")
                         : std::string("Choose another file, or open this one by naming it on "
                                       "the command line.")),
               "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation);
  }
  result.filterIndex = start;
  if (count > 0) {
    if (types != nullptr && types->currentIndex() >= 0 && types->count() == count) {
      result.filterIndex = types->currentIndex() + 1;
    } else {
      const int index = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
      if (index >= 0) {
        result.filterIndex = index + 1;
      }
    }
  }
  if (!accepted) {
    return result;
  }
  const QFileInfo chosen(dialog.selectedFiles().front());
  result.accepted = true;
  result.path = pathFromQString(chosen.absoluteFilePath());
  result.fileTitle = pathFromQString(chosen.fileName());
  QDir::setCurrent(chosen.absolutePath());
  return result;
}

std::optional<Color> QtPlatform::chooseColor(Color initial, CustomColors& customColors) {
  for (std::size_t i = 0; i < customColors.size(); ++i) {
    QColorDialog::setCustomColor(static_cast<int>(i), toQColor(customColors[i]));
  }
  QColorDialog dialog(toQColor(initial), state_->modalParent());
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  for (std::size_t i = 0; i < customColors.size(); ++i) {
    customColors[i] = fromQColor(QColorDialog::customColor(static_cast<int>(i)));
  }
  if (!accepted) {
    return std::nullopt;
  }
  return fromQColor(dialog.selectedColor());
}

std::optional<FontChoice> QtPlatform::chooseFont(const FontChoice& initial) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi =
      screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
  return runFontDialog(initial, state_->modalParent(), dpi);
}

std::optional<PrintJob> QtPlatform::choosePrinter(const std::string& offeredPdfFile) {
  if (state_->printer == nullptr) {
    state_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  }
  QPrinter& printer = *state_->printer;
  const QString offered = QFile::decodeName(offeredPdfFile.c_str());
  // A printer already printing into a file shows the offered one; a printer
  // of the printing system stays chosen (a file name would make the printer
  // a PDF printer), and only the dialog's file field below shows the file.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    printer.setOutputFileName(offered);
  }
  QPrintDialog dialog(&printer, state_->modalParent());
  dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // Printing to a file stays offered: on a machine without a printer it is
  // the only way to print.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // A job is one page: no other page can be chosen.
  dialog.setMinMax(1, 1);
  if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
    field->setText(offered);
  }
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  PrintJob job;
  job.selectionOnly = printer.printRange() == QPrinter::Selection;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    // Qt's PDF engine does not report a failed write: the page is rendered
    // into memory and the program writes the file.
    job.pdfFile = QFile::encodeName(printer.outputFileName()).toStdString();
    job.pdf = newPdfDocument(printer);
  } else {
    job.printer = std::make_unique<QtPrinterContext>(printer);
  }
  return job;
}

void QtPlatform::showHelp(const HelpDocument& document) {
  QWidget* parent = state_->modalParent();
  const QString name = toQString(document.fileName);
  HelpWindow* window = nullptr;
  for (const QPointer<HelpWindow>& open : state_->helpWindows) {
    if (open != nullptr && open->fileName() == name && open->parentWidget() == parent) {
      window = open.data();
      break;
    }
  }
  if (window == nullptr) {
    if (document.pages.empty()) {
      messageBox("The help file " + std::string(document.fileName) + " has no pages.", "Help",
                 MessageButtons::Ok, MessageIcon::Exclamation);
      return;
    }
    // Opened from a modal dialog, the help window belongs to it so that it
    // can be used while the dialog is open.
    window = new HelpWindow(document, parent);
    state_->helpWindows.emplace_back(window);
  }
  window->showIndex();
  window->show();
  window->raise();
  window->activateWindow();
}

Color QtPlatform::systemColor(SystemColor which) const {
  const QPalette palette = QApplication::palette();
  switch (which) {
    case SystemColor::Window:
      return fromQColor(palette.color(QPalette::Base));
    case SystemColor::WindowText:
      return fromQColor(palette.color(QPalette::Text));
  }
  return kWhite;
}

SystemServices& QtPlatform::system() { return state_->system; }

}  // namespace tarnivex
