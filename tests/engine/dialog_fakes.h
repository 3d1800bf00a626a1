/*
 * Plain objects stand in for a dialog's controls and for the platform, so dialog logic can run
 * without a real window. The logic reads and writes edit texts through a map and leaves its result
 * in an optional, while message boxes are appended to a list instead of being shown. Calls that
 * are not recorded do nothing or return a fixed neutral value. A test prepares the public fields,
 * runs the logic and then reads the same fields back.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tarnivex {

// The controls of one dialog as plain values: edit texts by id, and the
// result once the logic ended the dialog.
class FakeControls final : public DialogControls {
 public:
  void setText(int id, std::string_view text) override { texts[id] = std::string(text); }
  // An id never set reads as an empty string, and the lookup adds no entry to the map.
  std::string text(int id) const override {
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
  void setChecked(int, bool) override {}
  bool isChecked(int) const override { return false; }
  void checkRadioButton(int, int, int) override {}
  void clearList(int) override {}
  void addListItem(int, std::string_view) override {}
  void selectListItem(int, int) override {}
  int selectedListItem(int) const override { return -1; }
  int listItemCount(int) const override { return 0; }
  void enable(int, bool) override {}
  void setFocus(int) override {}
  void setCaption(std::string_view text) override { caption_ = std::string(text); }
  std::string caption() const override { return caption_; }
  bool startTimer(int, int) override { return true; }
  bool killTimer(int) override { return true; }
  // A second call overwrites the first result, so the last one counts.
  void endDialog(int result) override { ended = result; }

  std::map<int, std::string> texts;
  // Stays empty until endDialog runs, which tells an open dialog from one that ended with result
  // 0.
  std::optional<int> ended;

 private:
  std::string caption_;
};

struct ShownMessage {
  std::string text;
  std::string caption;
  MessageButtons buttons;
  MessageIcon icon;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// A platform that only records message boxes.
class MessageRecordingPlatform final : public Platform {
 public:
  std::unique_ptr<Window> createMainWindow() override { return nullptr; }
  int run() override { return 0; }
  // The logic is not run at all; the caller sees a cancelled dialog.
  int runDialog(const DialogTemplate&, DialogLogic&) override { return kIdCancel; }
  MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                           MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), buttons, icon});
    return MessageAnswer::Ok;
  }
  FileDialogResult openFileDialog(const FileDialogRequest&) override { return {}; }
  FileDialogResult saveFileDialog(const FileDialogRequest&) override { return {}; }
  std::optional<Color> chooseColor(Color, CustomColors&) override { return std::nullopt; }
  std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
  std::optional<PrintJob> choosePrinter() override { return std::nullopt; }
  void showHelp(const HelpDocument&) override {}
  Color systemColor(SystemColor) const override { return kWhite; }
  SystemServices& system() override { return *systemServices; }

  std::vector<ShownMessage> messages;
  // Not owned. Must point to a live object before system() is called, which dereferences it.
  SystemServices* systemServices = nullptr;
};

}  // namespace tarnivex
