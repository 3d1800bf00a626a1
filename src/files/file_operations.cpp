#include "files/file_operations.h"

#include <string_view>

#include "files/measurement_header.h"
#include "files/setup_record.h"
#include "files/text_export.h"
#include "platform/displayed_name.h"
#include "resources/program_messages.h"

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

std::string stateText(FileView& view) {
  std::string text = view.stateText();
  if (text.size() > kStateTextLength) {
    text.resize(kStateTextLength);
  }
  return text;
}

// Message 4 for a write the free-space check refuses; the reason otherwise.
void reportWrite(FileView& view, const WriteResult& result) {
  if (result.outcome == WriteOutcome::DiskFull) {
    view.showMessage(message::kFullDisk);
  } else {
    view.reportProblem(result.message);
  }
}

// Message 4, before anything is shown or changed, when the disk the file at
// path goes to has less than needed bytes free.
bool hasRoomFor(FileView& view, const SystemServices& system, const std::string& path,
                std::uint64_t needed) {
  if (checkFreeSpace(system, path, needed).ok()) return true;
  view.showMessage(message::kFullDisk);
  return false;
}

}  // namespace

bool saveMeasurement(FileView& view, Measurement& measurement, const std::string& path,
                     const Settings& settings, const SystemServices& system) {
  if (!hasRoomFor(view, system, path, kMinFreeSpaceForData)) return false;
  const std::string keptState = stateText(view);
  const std::string keptTitle = view.title();
  view.setStateText(kSavingText);
  view.setTitle(measurementTitle(path));

  const WriteResult result =
      saveMeasurementFile(path, measurement.points(), headerFromSettings(settings), system);
  view.setStateText(keptState);
  if (result.ok()) {
    measurement.saved(path);
  } else {
    // Still unsaved: the title names the file the measurement was in before.
    view.setTitle(keptTitle);
    reportWrite(view, result);
  }
  view.redrawPlot();
  return result.ok();
}

bool writeSetup(FileView& view, const std::string& path, const Settings& settings,
                const SystemServices& system) {
  if (!hasRoomFor(view, system, path, kMinFreeSpaceForSetup)) return false;
  view.setStateText(kWritingSetupText);
  const WriteResult result = saveSetupFile(path, setupFromSettings(settings), system);
  view.setStateText("");
  if (!result.ok()) {
    reportWrite(view, result);
  }
  view.redrawPlot();
  return result.ok();
}

bool exportText(FileView& view, const std::string& path, const Measurement& measurement,
                const Settings& settings, const AxisRange& timeAxis, const AxisRange& currentAxis,
                const SystemServices& system, FileSync sync) {
  const std::uint64_t needed = measurement.points().size() + kExportSpaceMargin;
  if (!hasRoomFor(view, system, path, needed)) return false;
  const std::string keptState = stateText(view);
  view.setStateText(kExportingText);
  const WriteResult result =
      exportTextFile(path, measurement.points(), settings, timeAxis, currentAxis, system, sync);
  view.setStateText(keptState);
  if (!result.ok()) {
    reportWrite(view, result);
  }
  view.redrawPlot();
  return result.ok();
}

MeasurementLoad readMeasurementFile(FileView& view, const std::string& path) {
  view.setStateText(kLoadingText);
  return loadMeasurementFile(path);
}

SetupLoad readSetupFile(FileView& view, const std::string& path) {
  view.setStateText(kReadingSetupText);
  return loadSetupFile(path);
}

void finishRead(FileView& view, const std::string& problem) {
  view.setStateText("");
  if (!problem.empty()) {
    view.reportProblem(problem);
  }
  view.redrawPlot();
}

}  // namespace tarnivex
