#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/scripted_dialog.h"
#include "support/scripted_drawing.h"
#include "support/scripted_system_services.h"
#include "support/scripted_window.h"

namespace tarnivex::testing {

// A platform for feature tests: it records every window operation, drawing
// call, message box and dialog, and answers the user's side from a script.
//
// Message boxes with only an OK button answer OK by themselves; every other
// box takes the next answer from `messageAnswers`. Dialogs run the script
// given for their template name with expectDialog; file, colour, font and
// print dialogs take their answers from the queues below. Anything asked
// without a scripted answer fails the test and is answered with Cancel.
class ScriptedPlatform : public Platform {
 public:
  struct MessageBoxCall {
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer answer = MessageAnswer::None;
    friend bool operator==(const MessageBoxCall&, const MessageBoxCall&) = default;
  };
  struct FileDialogAnswer {
    bool accepted = true;
    // The chosen file, with its directory (which becomes the current one).
    std::string path;
    // The filter selected on closing; 0 keeps the one the dialog opened with.
    int filterIndex = 0;
  };
  struct FileDialogCall {
    bool save = false;
    FileDialogRequest request;
    FileDialogResult result;
  };
  struct PrinterAnswer {
    Resolution resolution{300, 300};
    Size page{2480, 3508};
    bool selectionOnly = false;
    // The job step the printing system fails, if any.
    std::optional<DrawOp> failAt;
    // Set: the user chose to print into this PDF file; the job is a
    // ScriptedPdfDocument.
    std::string pdfFile;
  };
  struct DialogCall {
    std::string name;
    int result = 0;
  };
  using DialogScript = std::function<void(ScriptedDialog&)>;

  ScriptedPlatform() = default;

  // --- Platform ---
  std::unique_ptr<Window> createMainWindow() override;
  int run() override { return 0; }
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
  Color systemColor(SystemColor which) const override {
    return which == SystemColor::Window ? windowColor : windowTextColor;
  }
  bool setClipboardText(std::string_view text) override {
    clipboard = std::string(text);
    return clipboardWorks;
  }
  SystemServices& system() override { return systemServices; }

  // --- Script ---
  // The next dialog must be `name`; the script acts in it and must close
  // it.
  void expectDialog(std::string name, DialogScript script);
  std::deque<MessageAnswer> messageAnswers;
  // Runs while a message box is open, before it is answered (the user reads
  // it, and the message loop goes on meanwhile): gets the box's text.
  std::function<void(const std::string&)> whileMessageBoxOpen;
  std::deque<FileDialogAnswer> fileAnswers;
  std::deque<std::optional<Color>> colorAnswers;
  // Custom colours the colour dialog leaves behind; unset keeps them.
  std::optional<CustomColors> customColorsAfterDialog;
  std::deque<std::optional<FontChoice>> fontAnswers;
  std::deque<std::optional<PrinterAnswer>> printerAnswers;
  Color windowColor = kWhite;
  Color windowTextColor = kBlack;
  ScriptedSystemServices systemServices;
  // False: the clipboard takes nothing (no clipboard on the system).
  bool clipboardWorks = true;

  // --- Record ---
  // The main window made last; nullptr once the program deleted it.
  ScriptedWindow* window() const { return window_; }
  std::vector<MessageBoxCall> messageBoxes;
  std::vector<DialogCall> dialogs;
  std::vector<FileDialogCall> fileDialogs;
  std::vector<Color> colorDialogs;                // the initial colour of each
  std::vector<CustomColors> customColorsOffered;  // the custom colours each opened with
  std::vector<FontChoice> fontDialogs;            // the initial choice of each
  int printDialogs = 0;
  // The output file each print dialog offered.
  std::vector<std::string> offeredPdfFiles;
  // Everything drawn on printers, by every print job.
  DrawLog printing;
  std::vector<std::string> helpOpened;  // file names, in order
  // The modeless dialogs opened, oldest first; each stays here, also once
  // the program has deleted it (then nullptr).
  std::vector<ScriptedModelessDialog*> modelessDialogs;
  // The last modeless dialog of that template name still alive and open;
  // nullptr when there is none.
  ScriptedDialog* modelessDialog(const std::string& name);
  std::string clipboard;  // the last text put on the clipboard
  // Open modal dialogs and message boxes.
  int modalDepth() const { return modalDepth_; }

  // The window tells the platform it is gone.
  void windowGone(ScriptedWindow* window);
  void modelessGone(ScriptedModelessDialog* dialog);

 private:
  FileDialogResult fileDialog(const FileDialogRequest& request, bool save);

  struct ExpectedDialog {
    std::string name;
    DialogScript script;
  };
  std::deque<ExpectedDialog> expectedDialogs_;
  ScriptedWindow* window_ = nullptr;
  int modalDepth_ = 0;
};

}  // namespace tarnivex::testing
