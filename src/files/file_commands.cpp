#include "files/file_commands.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "app/measurement_window.h"
#include "app/messages.h"
#include "files/file_operations.h"
#include "files/file_path.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

constexpr int kDataFilter = 1;
constexpr int kOpenSetupFilter = 2;
constexpr int kTextFilter = 2;
constexpr int kSaveSetupFilter = 3;

// Every filter appends this to a name typed without an extension, the text
// filter too.
constexpr const char* kDefaultExtension = "els";

FileDialogRequest dialogRequest(const MeasurementWindow& window,
                                const std::vector<FileFilter>& filters, std::uint32_t filterIndex) {
  FileDialogRequest request;
  request.filters = filters;
  request.filterIndex = static_cast<int>(filterIndex);
  request.initialDirectory = window.settings.fileDirectory.str();
  request.defaultExtension = kDefaultExtension;
  return request;
}

// The file the dialog chose, with its directory.
std::string chosenPath(MeasurementWindow& window, const FileDialogResult& result) {
  if (!result.path.empty()) {
    return result.path;
  }
  return joinPath(window.platform().system().currentDirectory(), result.fileTitle);
}

// The next dialog starts where this one ended. A directory too long for the
// settings is not stored cut short: the dialog then starts in the current
// directory, which is the same one.
void rememberDirectory(MeasurementWindow& window) {
  const std::string current = window.platform().system().currentDirectory();
  if (current.size() <= decltype(window.settings.fileDirectory)::maxLength) {
    window.settings.fileDirectory.assign(current);
  } else {
    window.settings.fileDirectory.assign("");
  }
}

// The file chosen with a filter of the Open dialog: a measurement replaces
// the points, a set-up only the parameters.
void openChosenFile(MeasurementWindow& window, int filterIndex, const std::string& path) {
  if (filterIndex == kDataFilter) {
    window.fileName = path;
    loadMeasurement(window);
  } else if (filterIndex == kOpenSetupFilter) {
    readSetup(window, path);
  }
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

void resetMeasurement(MeasurementWindow& window) {
  window.onCommand(command::kStop);
  window.settings.timeAxis.from.assign("0");
  parseTimeAxis(window.settings.timeAxis, window.timeAxis);
  window.points.clear();
  Window& screen = window.window();
  screen.setControlText(control::kTimeField, "");
  screen.setControlText(control::kCurrentField, "");
  screen.setControlText(control::kCountField, "");
  window.dataModified = false;
  window.untitled = true;
  screen.setTitle(kProgramCaption);
}

void newMeasurement(MeasurementWindow& window) {
  if (!window.askToSaveData()) {
    return;
  }
  resetMeasurement(window);
  window.redrawPlot();
}

void openFile(MeasurementWindow& window) {
  if (!window.askToSaveData()) {
    return;
  }
  resetMeasurement(window);
  window.redrawPlot();

  FileDialogRequest request = dialogRequest(window, openFilters(), window.openFilterIndex);
  request.mustExist = true;
  const FileDialogResult result = window.platform().openFileDialog(request);
  window.openFilterIndex = filterIndexOf(result);
  rememberDirectory(window);
  if (!result.accepted) {
    return;
  }
  openChosenFile(window, result.filterIndex, chosenPath(window, result));
}

void openNamedFile(MeasurementWindow& window, const std::string& path) {
  if (!window.askToSaveData()) {
    return;
  }
  resetMeasurement(window);
  window.redrawPlot();

  // As the Open dialog leaves things: the file's folder current, the filter
  // of its kind chosen and remembered.
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    window.platform().system().setCurrentDirectory(slash == 0 ? "/" : path.substr(0, slash));
  }
  const std::string_view name = std::string_view(path).substr(slash + 1);
  const int filterIndex = isSetupFileName(name) ? kOpenSetupFilter : kDataFilter;
  window.openFilterIndex = static_cast<std::uint32_t>(filterIndex);
  rememberDirectory(window);
  openChosenFile(window, filterIndex, path);
}

void saveFile(MeasurementWindow& window) {
  if (window.untitled) {
    saveFileAs(window);
  } else {
    saveMeasurement(window);
  }
}

void saveFileAs(MeasurementWindow& window) {
  FileDialogRequest request = dialogRequest(window, saveFilters(), window.saveFilterIndex);
  request.confirmOverwrite = true;
  const FileDialogResult result = window.platform().saveFileDialog(request);
  // After a set-up file the next Save as starts with the data filter again.
  const std::uint32_t index = filterIndexOf(result);
  window.saveFilterIndex = index == kSaveSetupFilter ? kDataFilter : index;
  rememberDirectory(window);
  if (!result.accepted) {
    return;
  }
  const std::string path = chosenPath(window, result);
  switch (result.filterIndex) {
    case kDataFilter: {
      // A save that fails leaves the measurement with the file it had.
      const std::string kept = window.fileName;
      window.fileName = path;
      if (!saveMeasurement(window)) {
        window.fileName = kept;
      }
      break;
    }
    case kTextFilter:
      exportText(window, path);
      break;
    case kSaveSetupFilter:
      writeSetup(window, path);
      break;
    default:
      break;
  }
}

}  // namespace tarnivex
