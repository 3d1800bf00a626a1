/*
 * Plays the user and the windowing system for a program under test: a request for a dialog or box
 * takes its scripted answer from the front of a queue and leaves a record behind. Modal requests
 * hold a Modal while they run, so code called from a script or from whileMessageBoxOpen sees a
 * nonzero modalDepth(), which ScriptedWindow checks before it passes input on. Windows and
 * modeless dialogs belong to the caller. The platform keeps raw pointers to them, which their
 * destructors clear through windowGone and modelessGone, so the platform must outlive them.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarnivex::testing {
namespace {

// Counts an open modal window for as long as it lives.
class Modal {
 public:
  explicit Modal(int& depth) : depth_(depth) { ++depth_; }
  ~Modal() { --depth_; }
  Modal(const Modal&) = delete;
  Modal& operator=(const Modal&) = delete;

 private:
  // A count and not a flag, because modal windows nest: a message box opened from a dialog script
  // takes the depth from 1 to 2 and back to 1.
  int& depth_;
};

// The next scripted answer of a colour, font or print dialog; without one
// the test fails and the dialog counts as cancelled.
template <class T>
std::optional<T> nextAnswer(std::deque<std::optional<T>>& answers, const char* dialog) {
  if (answers.empty()) {
    ADD_FAILURE() << dialog << " dialog without an answer";
    return std::nullopt;
  }
  // A queued nullopt is a scripted cancel: it gives the caller the same value as an empty queue,
  // but does not fail the test.
  std::optional<T> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

std::unique_ptr<Window> ScriptedPlatform::createMainWindow() {
  auto window = std::make_unique<ScriptedWindow>(*this);
  window_ = window.get();
  return window;
}

void ScriptedPlatform::windowGone(ScriptedWindow* window) {
  // With two windows made, the older may be deleted last; the comparison keeps its destructor from
  // clearing the pointer to the newer one.
  if (window_ == window) {
    window_ = nullptr;
  }
}

void ScriptedPlatform::expectDialog(std::string name, DialogScript script) {
  expectedDialogs_.push_back({std::move(name), std::move(script)});
}

int ScriptedPlatform::runDialog(const DialogTemplate& dialog, DialogLogic& logic) {
  Modal modal(modalDepth_);
  ScriptedDialog controls(dialog, logic);
  controls.init();
  // A dialog that has already ended after init() uses up no script, so the expectation in front
  // stays for the next dialog.
  if (!controls.ended()) {
    // Expectations match strictly in order. If "A" is expected and "B" opens, the test fails, B is
    // closed and A stays in front.
    if (expectedDialogs_.empty() || expectedDialogs_.front().name != dialog.name) {
      ADD_FAILURE() << "dialog " << dialog.name << " opened without a script"
                    << (expectedDialogs_.empty() ? std::string()
                                                 : "; expected " + expectedDialogs_.front().name);
      controls.close();
    } else {
      // Taken off the queue before it runs, because the script may make the program open another
      // dialog, which has to find its own expectation in front.
      DialogScript script = std::move(expectedDialogs_.front().script);
      expectedDialogs_.pop_front();
      script(controls);
      if (!controls.ended()) {
        ADD_FAILURE() << "the script left dialog " << dialog.name << " open";
        controls.endDialog(kIdCancel);
      }
    }
  }
  // Recorded only when the dialog is over, so a dialog opened from inside this one's script
  // appears before it in `dialogs`.
  dialogs.push_back({dialog.name, controls.result()});
  return controls.result();
}

namespace {

// The modeless dialog that tells the platform when the program deletes it.
class OwnedModeless final : public ModelessDialog {
 public:
  OwnedModeless(ScriptedPlatform& platform, const DialogTemplate& dialog, DialogLogic& logic)
      : platform_(platform), dialog_(dialog, logic) {}
  // The destructor body runs before the members are destroyed, so dialog_ still exists while the
  // platform looks up its address.
  ~OwnedModeless() override { platform_.modelessGone(&dialog_); }
  ScriptedModelessDialog& dialog() { return dialog_; }
  DialogControls& controls() override { return dialog_.controls(); }
  void raise() override { dialog_.raise(); }
  bool isOpen() const override { return dialog_.isOpen(); }
  Size paneSize(int id) const override { return dialog_.paneSize(id); }

 private:
  ScriptedPlatform& platform_;
  ScriptedModelessDialog dialog_;
};

}  // namespace

std::unique_ptr<ModelessDialog> ScriptedPlatform::openModelessDialog(const DialogTemplate& dialog,
                                                                     DialogLogic& logic) {
  auto owned = std::make_unique<OwnedModeless>(*this, dialog, logic);
  // The pointer leads into the heap object, so it stays valid when the returned unique_ptr is
  // moved. It is entered before init(), so that a dialog opened during init() comes after this one
  // and the list stays oldest first.
  modelessDialogs.push_back(&owned->dialog());
  owned->dialog().scripted().init();
  return owned;
}

ScriptedDialog* ScriptedPlatform::modelessDialog(const std::string& name) {
  for (auto it = modelessDialogs.rbegin(); it != modelessDialogs.rend(); ++it) {
    // Deleted dialogs leave nullptr entries, so that test has to come first.
    if (*it != nullptr && (*it)->scripted().name() == name && (*it)->isOpen()) {
      return &(*it)->scripted();
    }
  }
  return nullptr;
}

void ScriptedPlatform::modelessGone(ScriptedModelessDialog* dialog) {
  for (auto& d : modelessDialogs) {
    // The slot is cleared and not erased, so the positions of the other dialogs do not shift.
    if (d == dialog) d = nullptr;
  }
}

MessageAnswer ScriptedPlatform::messageBox(std::string_view text, std::string_view caption,
                                           MessageButtons buttons, MessageIcon icon) {
  Modal modal(modalDepth_);
  MessageBoxCall call{std::string(text), std::string(caption), buttons, icon, MessageAnswer::Ok};
  // Runs before the answer queue is read, so the callback can still queue the answer for this very
  // box. A box it opens itself takes its answer first and is recorded first.
  if (whileMessageBoxOpen) whileMessageBoxOpen(call.text);
  if (buttons != MessageButtons::Ok) {
    if (messageAnswers.empty()) {
      ADD_FAILURE() << "message box \"" << text << "\" (" << caption << ") without an answer";
      // A YesNo box falls back to No; the other button sets with a choice fall back to Cancel.
      call.answer = buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    } else {
      call.answer = messageAnswers.front();
      messageAnswers.pop_front();
    }
  }
  messageBoxes.push_back(call);
  return call.answer;
}

FileDialogResult ScriptedPlatform::fileDialog(const FileDialogRequest& request, bool save) {
  Modal modal(modalDepth_);
  FileDialogResult result;
  result.filterIndex = request.filterIndex;
  if (fileAnswers.empty()) {
    ADD_FAILURE() << (save ? "save" : "open") << " dialog without an answer";
  } else {
    const FileDialogAnswer answer = fileAnswers.front();
    fileAnswers.pop_front();
    // Applied before `accepted` is looked at, so a cancelled dialog can report a changed filter
    // too. With a request for filter 2, an answer of 0 gives 2 and an answer of 3 gives 3.
    if (answer.filterIndex != 0) {
      result.filterIndex = answer.filterIndex;
    }
    if (answer.accepted) {
      const std::filesystem::path path(answer.path);
      result.accepted = true;
      result.path = answer.path;
      result.fileTitle = path.filename().string();
      // "/data/a.txt" gives the title "a.txt" and the current directory "/data"; a bare "a.txt"
      // leaves the directory alone. Setting the field directly bypasses setCurrentDirectory, so
      // the change is not listed in directoryChanges and refuseDirectoryChanges does not stop it.
      if (path.has_parent_path()) {
        systemServices.current = path.parent_path().string();
      }
    }
  }
  fileDialogs.push_back({save, request, result});
  return result;
}

FileDialogResult ScriptedPlatform::openFileDialog(const FileDialogRequest& request) {
  return fileDialog(request, false);
}

FileDialogResult ScriptedPlatform::saveFileDialog(const FileDialogRequest& request) {
  return fileDialog(request, true);
}

std::optional<Color> ScriptedPlatform::chooseColor(Color initial, CustomColors& customColors) {
  Modal modal(modalDepth_);
  colorDialogs.push_back(initial);
  customColorsOffered.push_back(customColors);
  // The colours are replaced whether the answer is a colour or a cancel. The copy offered to the
  // dialog is recorded above, before this can overwrite it.
  if (customColorsAfterDialog) {
    customColors = *customColorsAfterDialog;
  }
  return nextAnswer(colorAnswers, "colour");
}

std::optional<FontChoice> ScriptedPlatform::chooseFont(const FontChoice& initial) {
  Modal modal(modalDepth_);
  fontDialogs.push_back(initial);
  return nextAnswer(fontAnswers, "font");
}

std::optional<PrintJob> ScriptedPlatform::choosePrinter(const std::string& offeredPdfFile) {
  Modal modal(modalDepth_);
  ++printDialogs;
  offeredPdfFiles.push_back(offeredPdfFile);
  const std::optional<PrinterAnswer> answer = nextAnswer(printerAnswers, "print");
  if (!answer) {
    return std::nullopt;
  }
  PrintJob job;
  // The file name decides the kind of job: a nonempty one fills job.pdf and job.pdfFile, an empty
  // one fills job.printer, never both.
  if (!answer->pdfFile.empty()) {
    auto document =
        std::make_unique<ScriptedPdfDocument>(printing, answer->page, answer->resolution);
    if (answer->failAt) {
      document->scripted().failAt(*answer->failAt);
    }
    job.pdf = std::move(document);
    job.pdfFile = answer->pdfFile;
  } else {
    auto printer =
        std::make_unique<ScriptedDrawContext>(printing, answer->page, answer->resolution);
    if (answer->failAt) {
      printer->failAt(*answer->failAt);
    }
    job.printer = std::move(printer);
  }
  job.selectionOnly = answer->selectionOnly;
  return job;
}

void ScriptedPlatform::showHelp(const HelpDocument& document) {
  helpOpened.emplace_back(document.fileName);
}

}  // namespace tarnivex::testing
