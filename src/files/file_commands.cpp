/*
 * Turns what a file dialog returns into a FileChoice, whose filter number picks the file
 * operation. The choosing methods build a request, run the platform's dialog and let choice() form
 * the path; nameToOpen takes the same last steps without a dialog. choice() reads the current
 * directory, so chooseOverlay and chooseFigure call it before they put the earlier directory back.
 * The remembered filters carry over from one call to the next.
 */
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
  // A bare ".$el" is refused, as its 4 characters are not more than 4; the test also keeps the
  // start of the tail from going below zero.
  if (name.size() <= extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// Filters count from 1, so 0 or less becomes 1; a negative number would otherwise turn into a huge
// unsigned index.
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
  // The position in the list is the filter number, so the order must match kData, kText and
  // kSaveSetup.
  static const std::vector<FileFilter> filters = {
      {"Measuring data   (*.els)", "*.els"},
      {"Text file data      (*.txt)", "*.txt"},
      {"Experiment setup (*.$el)", "*.$el"},
  };
  return filters;
}

const std::vector<FileFilter>& figureFilters() {
  // The order must match the cases of figureExtension.
  static const std::vector<FileFilter> filters = {
      {"SVG drawing (*.svg)", "*.svg"},
      {"PNG image (*.png)", "*.png"},
      {"PDF document (*.pdf)", "*.pdf"},
  };
  return filters;
}

std::string_view figureExtension(int filterIndex) {
  switch (filterIndex) {
    case 2:
      return "png";
    case 3:
      return "pdf";
    default:
      return "svg";
  }
}

bool hasFigureExtension(std::string_view path) {
  // Only the part after the last slash counts: "/a/.png" leaves ".png", which has no name before
  // the extension, and gives false.
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (std::string_view extension : {".svg", ".png", ".pdf"}) {
    if (name.size() > extension.size() &&
        std::equal(
            extension.begin(), extension.end(), name.end() - extension.size(),
            [](char e, char c) { return std::tolower(static_cast<unsigned char>(c)) == e; })) {
      return true;
    }
  }
  return false;
}

FileChoice FileDialogs::choice(const FileDialogResult& result) {
  FileChoice chosen;
  chosen.accepted = result.accepted;
  chosen.filterIndex = result.filterIndex;
  chosen.directory = platform_.system().currentDirectory();
  if (result.accepted) {
    // A result without a path has its title joined to the current directory: "/data" and "a.els"
    // give "/data/a.els". After Cancel the path stays empty.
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
    // For "/a.els" the slash is at 0 and the text before it is empty, so the root is named
    // outright.
    platform_.system().setCurrentDirectory(slash == 0 ? "/" : path.substr(0, slash));
  }
  FileDialogResult result;
  result.accepted = true;
  result.path = path;
  // Without a slash, npos + 1 wraps to 0 and the whole path is taken as the name.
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
  // choice() stored the folder the dialog ended in; the next dialog is to start from the earlier
  // one.
  chosen.directory = current;
  return chosen;
}

FileDialogs::FigureChoice FileDialogs::chooseFigure(const std::string& offeredName,
                                                    const std::string& directory) {
  FileDialogRequest request;
  request.filters = figureFilters();
  request.filterIndex = static_cast<int>(figureFilterIndex_);
  request.fileName = offeredName + "." + std::string(figureExtension(request.filterIndex));
  request.initialDirectory = figureDirectory_.empty() ? directory : figureDirectory_;
  request.confirmOverwrite = true;
  SystemServices& system = platform_.system();
  const std::string current = system.currentDirectory();
  const FileDialogResult result = platform_.saveFileDialog(request);
  figureFilterIndex_ = filterIndexOf(result);
  FigureChoice chosen{choice(result), false};
  if (result.accepted) {
    // Read before the directory is put back below; after Cancel the folder of the previous figure
    // stays.
    figureDirectory_ = system.currentDirectory();
    // With the PNG filter "plot.v2" becomes "plot.v2.png", while "plot.svg" keeps its name
    // although the filter differs.
    if (!hasFigureExtension(chosen.file.path)) {
      chosen.file.path += "." + std::string(figureExtension(chosen.file.filterIndex));
      chosen.extensionAdded = true;
    }
  }
  if (system.currentDirectory() != current) system.setCurrentDirectory(current);
  chosen.file.directory = current;
  return chosen;
}

FileChoice FileDialogs::chooseToSave(const Settings& settings) {
  FileDialogRequest request = dialogRequest(settings, saveFilters(), saveFilterIndex_);
  request.confirmOverwrite = true;
  const FileDialogResult result = platform_.saveFileDialog(request);
  const std::uint32_t index = filterIndexOf(result);
  // Only the remembered number changes, 3 to 1; the choice returned still carries 3, so this save
  // writes a set-up.
  saveFilterIndex_ = index == file_filter::kSaveSetup ? file_filter::kData : index;
  return choice(result);
}

// The figure dialog keeps its filter and folder.
void FileDialogs::reset() {
  openFilterIndex_ = 1;
  saveFilterIndex_ = 1;
}

}  // namespace tarnivex
