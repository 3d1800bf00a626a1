#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/color_dialog.h"
#include "platform/dialog_logic.h"
#include "platform/dialog_template.h"
#include "platform/file_dialog.h"
#include "platform/font_dialog.h"
#include "platform/help_document.h"
#include "platform/message_box.h"
#include "platform/modeless_dialog.h"
#include "platform/print_dialog.h"
#include "platform/system_services.h"
#include "platform/window.h"

namespace tarnivex {

enum class SystemColor {
  Window,      // background of windows
  WindowText,  // text on that background
};

// Everything the program asks of the windowing system. Dialogs and message
// boxes are modal over the topmost window (the main window, or the dialog
// that is open) and return the user's answer; while they are open the main
// window keeps receiving timer ticks and repaint requests. Texts are 8-bit
// (Latin-1); message texts, the window title and file paths are UTF-8 (a
// byte that is not part of well-formed UTF-8 shown as U+FFFD). A file
// dialog refuses a name it cannot hand back unchanged (one that is not
// UTF-8) with a message of its own.
class Platform {
 public:
  virtual ~Platform() = default;

  // The program's main window (created hidden). Destroying it ends run().
  virtual std::unique_ptr<Window> createMainWindow() = 0;
  // Runs the message loop until the main window is destroyed; returns the
  // program's exit code.
  virtual int run() = 0;

  // Builds a dialog from the template, runs it modally with the logic and
  // returns the result the logic gave endDialog.
  virtual int runDialog(const DialogTemplate& dialog, DialogLogic& logic) = 0;

  // Builds a dialog from the template that does not block the main window,
  // runs the logic's onInit and shows it beside the main window (to its
  // right where the screen has room; the template's position is not used).
  virtual std::unique_ptr<ModelessDialog> openModelessDialog(const DialogTemplate& dialog,
                                                             DialogLogic& logic) = 0;

  virtual MessageAnswer messageBox(std::string_view text, std::string_view caption,
                                   MessageButtons buttons, MessageIcon icon) = 0;

  virtual FileDialogResult openFileDialog(const FileDialogRequest& request) = 0;
  virtual FileDialogResult saveFileDialog(const FileDialogRequest& request) = 0;
  // The chosen colour; nullopt when cancelled. The custom colours may have
  // been changed by the user, also on cancel.
  virtual std::optional<Color> chooseColor(Color initial, CustomColors& customColors) = 0;
  virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
  // The print dialog; it offers the printer and settings of the previous job
  // again, and offeredPdfFile (a full path) as the output file should the
  // user print into a file. nullopt when cancelled or when no printer can be
  // used.
  virtual std::optional<PrintJob> choosePrinter(const std::string& offeredPdfFile) = 0;

  // Opens the document at its index page in a help window (not modal).
  virtual void showHelp(const HelpDocument& document) = 0;

  // Puts a text (UTF-8) on the clipboard for other programs to paste; false
  // when the system has no clipboard to take it.
  virtual bool setClipboardText(std::string_view text) = 0;

  virtual Color systemColor(SystemColor which) const = 0;
  virtual SystemServices& system() = 0;
};

}  // namespace tarnivex
