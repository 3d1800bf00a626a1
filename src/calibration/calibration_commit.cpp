/*
 * Ends a calibration dialog's OK and screens its steps for device faults. On OK the answer decides
 * whether the file is written, and only after that is the working table handed to the owner and
 * the dialog closed. A failed write leaves both as they were.
 */
#include "calibration/calibration_commit.h"

#include <string>

#include "calibration/calibration_file.h"
#include "devices/hardware_session.h"
#include "files/file_path.h"
#include "files/file_result.h"

namespace tarnivex {

namespace {

// Why the file was not written, naming it.
std::string writeFailure(const WriteResult& result, const SystemServices& system) {
  // Other outcomes bring their own message. The disk-full text is built here because it also has
  // to cover free space that could not be determined.
  if (result.outcome != WriteOutcome::DiskFull) return result.message;
  return "Cannot save the calibration file " +
         quotedFileName(joinPath(system.currentDirectory(), kCalibrationFileName)) +
         ": the disk has less than " + std::to_string(kCalibrationTableSize) +
         " bytes free, or its free space cannot be determined. Any earlier file of that name "
         "is unchanged.";
}

WriteResult saveCalibration(const CalibrationTable& table, const SystemServices& system) {
  // The calibration file lives in the current directory.
  WriteResult result = checkFreeSpace(
      system, joinPath(system.currentDirectory(), kCalibrationFileName), kCalibrationTableSize);
  // The write is tried only when the space check passed; otherwise the result of that check is
  // what the caller reports.
  if (result.ok()) result = writeCalibration(table, system);
  return result;
}

}  // namespace

bool commitCalibration(Platform& platform, DialogControls& dialog, const CalibrationTable& working,
                       CalibrationOwner& owner, std::string_view caption) {
  const MessageAnswer answer = platform.messageBox(kSaveCalibrationQuestion, caption,
                                                   MessageButtons::YesNo, MessageIcon::Question);
  // A box closed without an answer decides nothing: the dialog stays open.
  if (answer != MessageAnswer::Yes && answer != MessageAnswer::No) return false;
  if (answer == MessageAnswer::Yes) {
    const WriteResult result = saveCalibration(working, platform.system());
    if (!result.ok()) {
      platform.messageBox(writeFailure(result, platform.system()), caption, MessageButtons::Ok,
                          MessageIcon::Exclamation);
      // Leaving here keeps the owner's table as it was, so the table in use never changes on a
      // failed save.
      return false;
    }
  }
  // Also reached after No: the new table then applies in the program while the file keeps its old
  // contents.
  owner.setCalibration(working);
  dialog.endDialog(kIdOk);
  return true;
}

bool refusedForDeviceFault(Platform& platform, const DeviceModules& modules,
                           std::string_view caption) {
  // An empty text means that no module reports a fault, and the step may go on.
  const std::string fault = deviceFault(modules);
  if (fault.empty()) return false;
  platform.messageBox("The step was not taken: the instrument reported a fault.\n\n" + fault,
                      caption, MessageButtons::Ok, MessageIcon::Exclamation);
  return true;
}

}  // namespace tarnivex
