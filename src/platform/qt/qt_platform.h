#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace tarnivex {

// The platform on Qt 6 Widgets. One per process; it owns the QApplication.
// Modal dialogs and message boxes open over the topmost window: an open
// modal dialog, else the active modeless dialog, else the main window.
class QtPlatform : public Platform {
 public:
  // The platform, or nullptr with the reason in `problem` when no display
  // can be opened (no X11 or Wayland display named, or the X display named
  // does not answer): the caller tells the user and ends. A display that Qt
  // fails to open all the same ends the process with one line on standard
  // error and status 1. argc and argv must outlive the platform.
  static std::unique_ptr<QtPlatform> create(int& argc, char** argv, std::string& problem);

  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  std::unique_ptr<Window> createMainWindow() override;
  int run() override;
  int runDialog(const DialogTemplate& dialog, DialogLogic& logic) override;
  std::unique_ptr<ModelessDialog> openModelessDialog(const DialogTemplate& dialog,
                                                     DialogLogic& logic) override;
  MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                           MessageIcon icon) override;
  FileDialogResult openFileDialog(const FileDialogRequest& request) override;
  FileDialogResult saveFileDialog(const FileDialogRequest& request) override;
  std::optional<Color> chooseColor(Color initial, CustomColors& customColors) override;
  std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
  std::optional<PrintJob> choosePrinter(const std::string& offeredPdfFile) override;
  void showHelp(const HelpDocument& document) override;
  bool setClipboardText(std::string_view text) override;
  Color systemColor(SystemColor which) const override;
  SystemServices& system() override;

 private:
  struct State;
  explicit QtPlatform(int& argc, char** argv);
  FileDialogResult fileDialog(const FileDialogRequest& request, bool save);

  std::unique_ptr<State> state_;
};

}  // namespace tarnivex
