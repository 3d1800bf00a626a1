/*
 * Writes calibration tables into a real temporary folder and checks the bytes on disk and what
 * loading returns. A second set of services with a missing folder makes a write fail while the old
 * file stays in view.
 */
#include "calibration/calibration_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::ScriptedSystemServices;
using testing::TempDir;
using testing::writeBytes;

class CalibrationFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedSystemServices system{dir.path(), dir.path()};
  std::string file() const { return dir.file("kivo.cal"); }

  // Touches zeros, gains and reserved arrays at different indexes, so swapped arrays or shifted
  // elements would show.
  static CalibrationTable calibrated() {
    CalibrationTable t = defaultCalibration();
    t.potentialZero[1] = Real6::of(0.0125L);
    t.potentialGain[7] = Real6::of(1.002L);
    t.currentZero[3] = Real6::of(-0.0004L);
    t.currentGain[0] = Real6::of(0.998L);
    t.reservedZero1[2] = Real6::of(42.0L);
    t.reservedGain2[5] = Real6::of(-3.0L);
    return t;
  }
};

TEST_F(CalibrationFileTest, WrittenTableReadsBackIdentical) {
  const WriteResult result = writeCalibration(calibrated(), system);
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(readBytes(file()).size(), kCalibrationTableSize);
  const CalibrationLoad load = loadCalibration(system);
  EXPECT_EQ(load.table, calibrated());
  EXPECT_EQ(load.problem, std::nullopt);
  // The single entry is kivo.cal itself: a finished write leaves no helper file beside it.
  EXPECT_EQ(dir.entries().size(), 1U);
}

TEST_F(CalibrationFileTest, AFailedWriteKeepsTheOldFile) {
  writeBytes(file(), encodeCalibration(calibrated()));
  // The write goes to a folder that does not exist, while the file compared below lies in dir.
  ScriptedSystemServices elsewhere(dir.file("no-such-folder"), dir.path());
  const WriteResult result = writeCalibration(defaultCalibration(), elsewhere);
  EXPECT_EQ(result.outcome, WriteOutcome::Failed);
  EXPECT_NE(result.message.find("kivo.cal"), std::string::npos) << result.message;
  EXPECT_EQ(readBytes(file()), encodeCalibration(calibrated()));
}

}  // namespace
}  // namespace tarnivex
