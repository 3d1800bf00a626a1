#pragma once

#include <string>
#include <string_view>

namespace tarnivex {

// What the file operations make visible, implemented by the main window.
class FileView {
 public:
  virtual ~FileView() = default;

  // The state field of the status line.
  virtual std::string stateText() = 0;
  virtual void setStateText(std::string_view text) = 0;
  virtual std::string title() = 0;
  virtual void setTitle(std::string_view title) = 0;
  // The program's message box of a code (resources/program_messages.h).
  virtual void showMessage(int code) = 0;
  // A box with the reason a file could not be written or read.
  virtual void reportProblem(const std::string& text) = 0;
  // The plot drawn again whole.
  virtual void redrawPlot() = 0;
};

}  // namespace tarnivex
