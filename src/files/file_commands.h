#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/settings.h"
#include "platform/file_dialog.h"
#include "platform/platform.h"

namespace tarnivex {

// The filters of the Open dialog: 1 data files, 2 experiment set-ups.
const std::vector<FileFilter>& openFilters();
// The filters of the Save as dialog: 1 data files, 2 text tables,
// 3 experiment set-ups.
const std::vector<FileFilter>& saveFilters();

// The filters of the Export figure dialog: 1 SVG, 2 PNG, 3 PDF; each one's
// extension ("svg", "png", "pdf") is given to a name chosen without one of
// the three.
const std::vector<FileFilter>& figureFilters();
// The extension of a figure filter (from 1), "svg" for any other number.
std::string_view figureExtension(int filterIndex);
// True when path ends in ".svg", ".png" or ".pdf", in any case, with a name
// before it.
bool hasFigureExtension(std::string_view path);

// The filter numbers that pick the file operation.
namespace file_filter {
inline constexpr int kData = 1;
inline constexpr int kOpenSetup = 2;
inline constexpr int kText = 2;
inline constexpr int kSaveSetup = 3;
}  // namespace file_filter

// What the user chose in a file dialog.
struct FileChoice {
  bool accepted = false;
  // The filter the dialog closed with; it, not the extension of the name,
  // picks the file operation.
  int filterIndex = 0;
  // The file chosen, with its directory.
  std::string path;
  // Where the next dialog starts: the current directory after this one.
  std::string directory;
};

// The Open and Save as dialogs of the measurement. Each remembers the filter
// it closed with, also on Cancel; after a set-up file the next Save as
// starts with the data filter again. Both start in the settings' file
// directory and append "els" to a name typed without an extension.
class FileDialogs {
 public:
  explicit FileDialogs(Platform& platform) : platform_(platform) {}

  FileChoice chooseToOpen(const Settings& settings);
  // The choice the Open dialog would give for the file at `path` (with its
  // directory): the filter of its kind, picked by the name (a set-up file
  // "*.$el" in any case, otherwise a measurement) and remembered, and the
  // file's folder made current.
  FileChoice nameToOpen(const std::string& path);
  FileChoice chooseToSave(const Settings& settings);
  // The Open dialog with the data filter only, for a file whose points are
  // shown beside the measurement: it starts in the settings' file
  // directory, remembers no filter, and the current directory stays what it
  // was.
  FileChoice chooseOverlay(const Settings& settings);
  // The Save as dialog of a figure with the figure filters: it offers
  // `offeredName` plus the filter's extension in `directory` (the folder of
  // the previous figure once there was one), remembers the filter and the
  // folder, and leaves the current directory as it was. A name chosen
  // without a figure extension gets the filter's; extensionAdded then says
  // that the dialog has not asked about replacing a file of that name.
  struct FigureChoice {
    FileChoice file;
    bool extensionAdded = false;
  };
  FigureChoice chooseFigure(const std::string& offeredName, const std::string& directory);

  std::uint32_t openFilterIndex() const { return openFilterIndex_; }
  std::uint32_t saveFilterIndex() const { return saveFilterIndex_; }
  // Both dialogs start with the data filter again.
  void reset();

 private:
  FileChoice choice(const FileDialogResult& result);

  Platform& platform_;
  std::uint32_t openFilterIndex_ = 1;
  std::uint32_t saveFilterIndex_ = 1;
  std::uint32_t figureFilterIndex_ = 1;
  std::string figureDirectory_;
};

}  // namespace tarnivex
