/*
 * Gives a process without a Qt application object one that needs no display. Everything hangs on
 * the member order of Parts: the message filter comes first, then the platform choice, then the
 * application, and they are torn down in reverse.
 */
#include "platform/qt/qt_offscreen_application.h"

#include <QApplication>
#include <cstdlib>

namespace tarnivex {

namespace {

// Drops one Qt warning while it lives and passes other messages to the handler it replaced. That
// handler is kept in a static because a Qt message handler is a plain function with no object.
class WithoutRuntimeFolderNote {
 public:
  WithoutRuntimeFolderNote() {
    previous_ = qInstallMessageHandler(&WithoutRuntimeFolderNote::pass);
  }
  ~WithoutRuntimeFolderNote() { qInstallMessageHandler(previous_); }
  WithoutRuntimeFolderNote(const WithoutRuntimeFolderNote&) = delete;
  WithoutRuntimeFolderNote& operator=(const WithoutRuntimeFolderNote&) = delete;

 private:
  static void pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
      return;
    }
    if (previous_ != nullptr) previous_(type, context, text);
  }
  static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace

struct QtOffscreenApplication::Parts {
  WithoutRuntimeFolderNote note;
  // Only the offscreen platform, chosen before the application object is
  // made.
  static int offscreen() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 1;
  }
  // Initialising argc sets the environment variable before the application below reads it.
  // QApplication keeps references to argc and argv, so they must outlive it.
  int argc = offscreen();
  char name[16] = "tarnivex-run";
  char* argv[2] = {name, nullptr};
  QApplication application{argc, argv};
};

std::unique_ptr<QtOffscreenApplication> QtOffscreenApplication::startIfNone() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  return std::unique_ptr<QtOffscreenApplication>(new QtOffscreenApplication);
}

QtOffscreenApplication::QtOffscreenApplication() : parts_(std::make_unique<Parts>()) {}

QtOffscreenApplication::~QtOffscreenApplication() = default;

}  // namespace tarnivex
