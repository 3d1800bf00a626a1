#include "files/file_operations.h"

#include <filesystem>
#include <string_view>

#include "app/measurement_window.h"
#include "app/messages.h"
#include "files/measurement_file.h"
#include "files/setup_file.h"
#include "files/text_export.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

// What the state field shows while a file is written or read.
constexpr std::string_view kSavingText = "   Saving";
constexpr std::string_view kLoadingText = "  Loading";
constexpr std::string_view kWritingSetupText = " Writting";
constexpr std::string_view kReadingSetupText = " Reading";
constexpr std::string_view kExportingText = "  Writting";

// The state field keeps at most this many characters when its text is put
// back after a write.
constexpr std::size_t kStateTextLength = 20;

std::string stateText(MeasurementWindow& window) {
  std::string text = window.window().controlText(control::kStateField).value_or("");
  if (text.size() > kStateTextLength) {
    text.resize(kStateTextLength);
  }
  return text;
}

void setState(MeasurementWindow& window, std::string_view text) {
  window.window().setControlText(control::kStateField, text);
}

void report(MeasurementWindow& window, const std::string& text) {
  window.platform().messageBox(text, kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
}

// Message 4 for a write the free-space check refuses; the reason otherwise.
void reportWrite(MeasurementWindow& window, const WriteResult& result) {
  if (result.outcome == WriteOutcome::DiskFull) {
    window.showMessage(message::kFullDisk);
  } else {
    report(window, result.message);
  }
}

// Message 4, before anything is shown or changed, when the disk the file at
// path goes to has less than needed bytes free.
bool hasRoomFor(MeasurementWindow& window, const std::string& path, std::uint64_t needed) {
  if (checkFreeSpace(window.platform().system(), path, needed).ok()) return true;
  window.showMessage(message::kFullDisk);
  return false;
}

// The axes and the potential again from the texts in the settings; a text
// that does not parse leaves its value as it was.
void parseParameters(MeasurementWindow& window) {
  parseTimeAxis(window.settings.timeAxis, window.timeAxis);
  parseCurrentAxis(window.settings.currentAxis, window.currentAxis);
  long double volts = 0;
  if (parsePotential(window.settings.potentialText.view(), volts)) {
    window.potential = Real6::of(volts);
  }
  window.window().setControlText(control::kPotentialField, window.settings.potentialText.view());
}

}  // namespace

std::string measurementTitle(const std::string& path) {
  return "Tarnivex - [" + std::filesystem::path(path).filename().string() + "]";
}

bool saveMeasurement(MeasurementWindow& window) {
  if (!hasRoomFor(window, window.fileName, kMinFreeSpaceForData)) return false;
  SystemServices& system = window.platform().system();
  const std::string keptState = stateText(window);
  const std::string keptTitle = window.window().title();
  setState(window, kSavingText);
  window.window().setTitle(measurementTitle(window.fileName));

  const WriteResult result = saveMeasurementFile(window.fileName, window.points,
                                                 headerFromSettings(window.settings), system);
  setState(window, keptState);
  if (result.ok()) {
    window.untitled = false;
    window.dataModified = false;
  } else {
    // Still unsaved: the title names the file the measurement was in before.
    window.window().setTitle(keptTitle);
    reportWrite(window, result);
  }
  window.redrawPlot();
  return result.ok();
}

bool loadMeasurement(MeasurementWindow& window) {
  setState(window, kLoadingText);
  MeasurementLoad loaded = loadMeasurementFile(window.fileName);
  if (loaded.ok()) {
    window.onCommand(command::kStop);
    window.points = std::move(loaded.data->points);
    window.points.reserve(MeasurementWindow::kPointRoom);
    applyHeader(loaded.data->header, window.settings);
    window.window().setTitle(measurementTitle(window.fileName));
    parseParameters(window);
    window.untitled = false;
  }
  setState(window, "");
  window.dataModified = false;
  if (!loaded.ok()) {
    report(window, loaded.message);
  }
  window.redrawPlot();
  return loaded.ok();
}

bool writeSetup(MeasurementWindow& window, const std::string& path) {
  if (!hasRoomFor(window, path, kMinFreeSpaceForSetup)) return false;
  SystemServices& system = window.platform().system();
  setState(window, kWritingSetupText);
  const WriteResult result = saveSetupFile(path, setupFromSettings(window.settings), system);
  setState(window, "");
  if (!result.ok()) {
    reportWrite(window, result);
  }
  window.redrawPlot();
  return result.ok();
}

bool readSetup(MeasurementWindow& window, const std::string& path) {
  setState(window, kReadingSetupText);
  const SetupLoad loaded = loadSetupFile(path);
  if (loaded.ok()) {
    applySetup(*loaded.setup, window.settings);
  }
  setState(window, "");
  if (loaded.ok()) {
    parseParameters(window);
  } else {
    report(window, loaded.message);
  }
  window.redrawPlot();
  return loaded.ok();
}

bool exportText(MeasurementWindow& window, const std::string& path) {
  if (!hasRoomFor(window, path, window.points.size() + kExportSpaceMargin)) return false;
  SystemServices& system = window.platform().system();
  const std::string keptState = stateText(window);
  setState(window, kExportingText);
  const WriteResult result = exportTextFile(path, window.points, window.settings, window.timeAxis,
                                            window.currentAxis, system);
  setState(window, keptState);
  if (!result.ok()) {
    reportWrite(window, result);
  }
  window.redrawPlot();
  return result.ok();
}

}  // namespace tarnivex
