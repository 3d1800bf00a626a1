#include "files/file_commands.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "files/file_path.h"

namespace tarnivex {

namespace {

// Every filter appends this to a name typed without an extension, the text
// filter too.
constexpr const char* kDefaultExtension = "els";

FileDialogRequest dialogRequest(const Settings& settings, const std::vector<FileFilter>& filters,
                                std::uint32_t filterIndex) {
  FileDialogRequest request;
  request.filters = filters;
  request.filterIndex = static_cast<int>(filterIndex);
  request.initialDirectory = settings.fileDirectory.str();
  request.defaultExtension = kDefaultExtension;
  return request;
}

// A name with the set-up files' extension, in any case, and more before it.
bool isSetupFileName(std::string_view name) {
  constexpr std::string_view extension = ".$el";
  if (name.size() <= extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

std::uint32_t filterIndexOf(const FileDialogResult& result) {
  return result.filterIndex >= 1 ? static_cast<std::uint32_t>(result.filterIndex) : 1;
}

}  // namespace

const std::vector<FileFilter>& openFilters() {
  static const std::vector<FileFilter> filters = {
      {"Measuring data   (*.els)", "*.els"},
      {"Experiment setup (*.$el)", "*.$el"},
  };
  return filters;
}

const std::vector<FileFilter>& saveFilters() {
  static const std::vector<FileFilter> filters = {
      {"Measuring data   (*.els)", "*.els"},
      {"Text file data      (*.txt)", "*.txt"},
      {"Experiment setup (*.$el)", "*.$el"},
  };
  return filters;
}

FileChoice FileDialogs::choice(const FileDialogResult& result) {
  FileChoice chosen;
  chosen.accepted = result.accepted;
  chosen.filterIndex = result.filterIndex;
  chosen.directory = platform_.system().currentDirectory();
  if (result.accepted) {
    chosen.path = !result.path.empty() ? result.path : joinPath(chosen.directory, result.fileTitle);
  }
  return chosen;
}

FileChoice FileDialogs::chooseToOpen(const Settings& settings) {
  FileDialogRequest request = dialogRequest(settings, openFilters(), openFilterIndex_);
  request.mustExist = true;
  const FileDialogResult result = platform_.openFileDialog(request);
  openFilterIndex_ = filterIndexOf(result);
  return choice(result);
}

FileChoice FileDialogs::nameToOpen(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    platform_.system().setCurrentDirectory(slash == 0 ? "/" : path.substr(0, slash));
  }
  FileDialogResult result;
  result.accepted = true;
  result.path = path;
  result.filterIndex = isSetupFileName(std::string_view(path).substr(slash + 1))
                           ? file_filter::kOpenSetup
                           : file_filter::kData;
  openFilterIndex_ = filterIndexOf(result);
  return choice(result);
}

FileChoice FileDialogs::chooseOverlay(const Settings& settings) {
  FileDialogRequest request =
      dialogRequest(settings, {openFilters().at(file_filter::kData - 1)}, file_filter::kData);
  request.mustExist = true;
  SystemServices& system = platform_.system();
  const std::string current = system.currentDirectory();
  const FileDialogResult result = platform_.openFileDialog(request);
  FileChoice chosen = choice(result);
  if (system.currentDirectory() != current) system.setCurrentDirectory(current);
  chosen.directory = current;
  return chosen;
}

FileChoice FileDialogs::chooseToSave(const Settings& settings) {
  FileDialogRequest request = dialogRequest(settings, saveFilters(), saveFilterIndex_);
  request.confirmOverwrite = true;
  const FileDialogResult result = platform_.saveFileDialog(request);
  const std::uint32_t index = filterIndexOf(result);
  saveFilterIndex_ = index == file_filter::kSaveSetup ? file_filter::kData : index;
  return choice(result);
}

void FileDialogs::reset() {
  openFilterIndex_ = 1;
  saveFilterIndex_ = 1;
}

}  // namespace tarnivex
