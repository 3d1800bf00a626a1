// The simulated instrument through the bound modules, driven by the real
// acquisition on the real clock.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "devices/bound_modules.h"
#include "engine/acquisition.h"
#include "files/file_test_support.h"
#include "support/temp_dir.h"

namespace tarnivex {
namespace {

// The acquisition's view with nothing to show.
class NoView final : public AcquisitionView {
 public:
  void setStatusText(int, std::string_view) override {}
  void enableCalibration(bool) override {}
  void startRunTimer(std::int32_t) override {}
  void stopRunTimer() override {}
  void showMessage(int code) override { messages.push_back(code); }
  void explainRefusal(std::string_view) override {}
  void reportProblem(std::string_view) override {}
  void beginLiveCurve() override {}
  void plotLivePoint(const MeasuredPoint&) override {}
  void endLiveCurve() override {}
  std::vector<int> messages;
};

TEST(SimulatedModules, ARunOnTheDefaultSetUpDecaysInsideTheAxis) {
  testing::TempDir dir;
  // An instrument of this test's own: a running program does not hold it.
  std::ofstream(dir.path() + "/tarnivex-sim.conf") << "instrument = m" << ::getpid() << "\n";
  testing::CurrentDirectory startedHere(dir.path());
  const std::unique_ptr<BoundModules> bound = BoundModules::bind(TARNIVEX_MODULE_DIR);
  testing::ScriptedSystemServices system(dir.path(), dir.path());
  // 100 mV, current axis -1 to 1 uA, period 1 s, damping 50 %: a window of
  // 200 ms; the cell is disconnected during a pause.
  MeasurementSetup setup(defaultSettings());
  Measurement measurement;
  const CalibrationTable calibration = defaultCalibration();
  NoView view;
  Acquisition acquisition(bound->modules(), system, setup, measurement, calibration, view);

  acquisition.run();
  ASSERT_EQ(acquisition.state(), RunState::Measuring) << view.messages.size();
  ASSERT_EQ(acquisition.averagingWindow(), 200);
  // The first two samples of a run with the default period.
  bound->modules().timers.timerWait(Real6::of(800.0L));
  acquisition.tick();
  bound->modules().timers.timerWait(Real6::of(800.0L));
  acquisition.tick();
  ASSERT_EQ(measurement.points().size(), 2u);
  const long double early = measurement.points()[0].current.toLongDouble();
  const long double later = measurement.points()[1].current.toLongDouble();
  EXPECT_GT(early, later + 0.1e-6L);
  EXPECT_GT(later, 0.1e-6L);
  EXPECT_LT(early, 1e-6L);
  EXPECT_GE(
      measurement.points()[1].time.toLongDouble() - measurement.points()[0].time.toLongDouble(),
      1.0L);

  // A pause switches the electrodes off: no current flows, nothing is
  // recorded.
  acquisition.pause();
  acquisition.tick();
  EXPECT_LT(std::fabs(acquisition.measuredCurrent().toLongDouble()), 0.01e-6L);
  EXPECT_EQ(measurement.points().size(), 2u);
  acquisition.stop();
  EXPECT_TRUE(view.messages.empty());
}

// The simulator reads its own configuration; one it cannot use is handed
// to the program through the potentiostat module, whole path and reason.
TEST(SimulatedModules, AConfigurationThatIsANamedPipeIsHandedBackThroughKivo) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() + "/tarnivex-sim.conf").c_str(), 0600), 0);
  testing::CurrentDirectory startedHere(dir.path());
  const std::unique_ptr<BoundModules> bound = BoundModules::bind(TARNIVEX_MODULE_DIR);
  EXPECT_EQ(bound->kivo().kivoConfigProblem(),
            "The simulator's configuration file \"" + dir.path() +
                "/tarnivex-sim.conf\" cannot be used: it is a named pipe, not a file.");
  // It runs with its defaults all the same.
  EXPECT_TRUE(bound->kivo().kivoSupportsElectrodes(4));
}

}  // namespace
}  // namespace tarnivex
