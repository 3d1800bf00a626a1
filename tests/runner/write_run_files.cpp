// Writes the files of the current folder that the runner's scripted tests
// run with:
//   write_run_files setup FILE POTENTIAL DAMPING PERIOD_S TIME_TO CURRENT_FROM CURRENT_TO
// a set-up file: the default set-up with these values, e.g.
//   write_run_files setup run.$el "550 mV" 0 0.05 "100 s" "-10 uA" "100 uA";
//   write_run_files calibration RANGE ZERO_V GAIN
// kivo.cal: the neutral table with the zero (volts of signal) and gain of
// one current range.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calibration/calibration_file.h"
#include "files/setup_file.h"
#include "platform/posix_system_services.h"

int main(int argc, char** argv) {
  using namespace tarnivex;
  const std::string what = argc > 1 ? argv[1] : "";
  const PosixSystemServices system;
  WriteResult result;
  if (what == "setup" && argc == 9) {
    SetupRecord setup = setupFromSettings(defaultSettings());
    setup.potentialText.assign(argv[3]);
    setup.damping = static_cast<std::int16_t>(std::atoi(argv[4]));
    setup.period = Real6::of(std::strtold(argv[5], nullptr));
    setup.timeAxis.to.assign(argv[6]);
    setup.currentAxis.from.assign(argv[7]);
    setup.currentAxis.to.assign(argv[8]);
    result = saveSetupFile(argv[2], setup, system, FileSync::Skip);
  } else if (what == "calibration" && argc == 5) {
    CalibrationTable table = defaultCalibration();
    const auto range = static_cast<std::size_t>(std::atoi(argv[2]));
    if (range >= table.currentZero.size()) return 2;
    table.currentZero[range] = Real6::of(std::strtold(argv[3], nullptr));
    table.currentGain[range] = Real6::of(std::strtold(argv[4], nullptr));
    result = writeCalibration(table, system, FileSync::Skip);
  } else {
    std::fprintf(stderr,
                 "usage: %s setup FILE POTENTIAL DAMPING PERIOD_S TIME_TO CURRENT_FROM "
                 "CURRENT_TO\n"
                 "       %s calibration RANGE ZERO_V GAIN\n",
                 argv[0], argv[0]);
    return 2;
  }
  if (!result.ok()) {
    std::fprintf(stderr, "%s\n", result.message.c_str());
    return 1;
  }
  return 0;
}
