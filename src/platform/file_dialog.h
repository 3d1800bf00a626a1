#pragma once

#include <string>
#include <vector>

namespace tarnivex {

// One entry of a file dialog's filter list: the text the user sees and the
// pattern it selects ("*.els"; several patterns separated by ';').
struct FileFilter {
  std::string description;
  std::string pattern;
};

// What an open or save dialog is asked to show.
struct FileDialogRequest {
  std::vector<FileFilter> filters;
  // The filter shown first, counted from 1.
  int filterIndex = 1;
  // The file name offered first (may be empty).
  std::string fileName;
  // Where the dialog starts; empty for the current directory.
  std::string initialDirectory;
  // Appended (with a dot) to a name typed without an extension.
  std::string defaultExtension;
  // Open dialog: only an existing file can be chosen.
  bool mustExist = false;
  // Save dialog: ask before an existing file is replaced.
  bool confirmOverwrite = false;
};

// The dialog's answer. On OK the chosen file's directory has become the
// current directory of the process.
struct FileDialogResult {
  bool accepted = false;
  // The whole path of the chosen file (UTF-8, as the file system takes it).
  std::string path;
  // The chosen file's name without its directory.
  std::string fileTitle;
  // The filter selected when the dialog closed, counted from 1; also on
  // cancel.
  int filterIndex = 1;
};

}  // namespace tarnivex
