// The operations both programs take from the session: the save that tells
// the journal, and the outputs, which ask the modules only what they show.
#include "engine/measurement_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "files/measurement_header.h"
#include "support/scripted_devices.h"
#include "support/scripted_system_services.h"

namespace tarnivex {
namespace {

// Swallows what the acquisition side reports. The session needs such a view to be built, but these
// tests judge the journal, the files and the file view.
class SilentAcquisitionView final : public AcquisitionView {
 public:
  void setStatusText(int, std::string_view) override {}
  void enableCalibration(bool) override {}
  void startRunTimer(std::int32_t) override {}
  void stopRunTimer() override {}
  void showMessage(int) override {}
  void explainRefusal(std::string_view) override {}
  void reportProblem(std::string_view) override {}
  void beginLiveCurve() override {}
  void plotLivePoint(const MeasuredPoint&) override {}
  void endLiveCurve() override {}
};

// Keeps what a file operation reports.
class RecordingFileView final : public FileView {
 public:
  std::string stateText() override { return {}; }
  void setStateText(std::string_view) override {}
  std::string title() override { return title_; }
  void setTitle(std::string_view title) override { title_ = title; }
  // Message codes and free texts share one list, so an empty list means that neither kind of
  // report came in.
  void showMessage(int code) override { problems.push_back("message " + std::to_string(code)); }
  void reportProblem(const std::string& text) override { problems.push_back(text); }
  void redrawPlot() override {}

  std::vector<std::string> problems;

 private:
  std::string title_;
};

// Asks the real file system. Any failure of stat counts as absent, so a path in a missing
// directory gives false as well.
bool exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

class MeasurementSessionTest : public ::testing::Test {
 protected:
  // exists() looks at the disk, so the services must work on real files. The flag is set after the
  // members are built but before a test body runs.
  MeasurementSessionTest() { system.useRealFiles = true; }

  // Points a run left in the journal and in memory, not saved yet.
  void measured(const std::vector<MeasuredPoint>& points) {
    // An empty optional from startRun is taken as success. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    ASSERT_FALSE(session.journal()
                     .startRun(system.dateTime, headerFromSettings(session.setup().settings()))
                     .has_value());
    for (const MeasuredPoint& point : points) session.journal().record(point);
    // The same points go into memory as into the journal. The measurement then counts as modified
    // and untitled, which is the state the save test starts from.
    session.measurement().recovered(points);
  }

  ScriptedDevices devices;
  DeviceModules modules = devices.modules();
  testing::ScriptedSystemServices system;
  SilentAcquisitionView acquisitionView;
  RecordingFileView view;
  // Must stay below the members it is built from: they are initialised in order of declaration,
  // and the session takes the modules, the services and the acquisition view declared above.
  MeasurementSession session{modules, system, acquisitionView, {}, {}, system.current};
};

// Saves twice, first to a path that fails and then to a good one. Data, title and journal may
// change only with the second save.
TEST_F(MeasurementSessionTest, TheJournalGoesOnlyOnceTheDataFileIsWritten) {
  measured({{Real6::of(0.5L), Real6::of(1e-7L)}, {Real6::of(1.0L), Real6::of(2e-7L)}});
  const std::string journal = session.journal().path();
  ASSERT_TRUE(exists(journal));

  // Nothing creates the directory "missing", so the file cannot be written there.
  const std::string nowhere = system.current + "/missing/run.els";
  EXPECT_FALSE(session.save(view, nowhere));
  EXPECT_EQ(view.problems.size(), 1u);
  EXPECT_TRUE(session.measurement().dataModified());
  EXPECT_TRUE(session.measurement().untitled());
  EXPECT_TRUE(session.journal().active()) << "the points are still at risk";
  EXPECT_TRUE(exists(journal));

  const std::string file = system.current + "/run.els";
  EXPECT_TRUE(session.save(view, file));
  EXPECT_FALSE(session.measurement().dataModified());
  EXPECT_EQ(session.measurement().fileName(), file);
  // The title shows the file name without its directory, whereas fileName() keeps the full path.
  EXPECT_EQ(view.title(), "Tarnivex - [run.els]");
  EXPECT_FALSE(session.journal().active());
  EXPECT_FALSE(exists(journal));
  EXPECT_TRUE(exists(file));
}

TEST_F(MeasurementSessionTest, OnlyTheCsvTableAsksTheModulesTheirNames) {
  measured({{Real6::of(0.5L), Real6::of(1e-7L)}});
  // Filters the log anew at each call, so the same lambda serves before and after the CSV output.
  const auto nameCalls = [this] {
    return devices.log.only(
        {"TimerModuleName", "KivoModuleName", "DacModuleName", "AdcModuleName"});
  };
  // The source has to return a reference and there is no printer to refer to. It records the
  // failure first and then aborts, since it cannot return.
  const PdfPrinterSource noPrinter = []() -> PdfFilePrinter& {
    ADD_FAILURE() << "no PDF asked for";
    std::abort();
  };
  // Drops the calls made while the session was built and the points were recorded.
  devices.log.clear();
  EXPECT_TRUE(session.writeOutput(OutputKind::Text, system.current + "/run.txt", view, noPrinter));
  EXPECT_TRUE(nameCalls().empty());
  EXPECT_TRUE(session.writeOutput(OutputKind::Csv, system.current + "/run.csv", view, noPrinter));
  // The log was not emptied after the text output, but that output had asked for no names, so
  // these four calls belong to the CSV table. Their order counts too.
  EXPECT_EQ(nameCalls(), (std::vector<std::string>{"TimerModuleName", "KivoModuleName",
                                                   "DacModuleName", "AdcModuleName"}));
  EXPECT_TRUE(view.problems.empty());
}

}  // namespace
}  // namespace tarnivex
