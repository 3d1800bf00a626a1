#include "engine/measurement_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnivex {
namespace {

// Texts none of which parses: "100" has no unit, "lots" is no number.
const AxisTexts kBadAxis{Text21("0"), Text21("lots")};
const Text21 kBadPotential("100");

struct Change {
  std::string name;
  std::function<void(MeasurementSetup&)> apply;
};

// Every change that parses the texts again, each given texts that do not
// parse: the axes and the potential parsed before stay as they were, while the
// texts themselves are taken as given.
TEST(MeasurementSetupTest, ATextThatDoesNotParseKeepsTheValueParsedBefore) {
  const auto badSettings = [] {
    Settings s = defaultSettings();
    s.timeAxis = kBadAxis;
    s.currentAxis = kBadAxis;
    s.potentialText = kBadPotential;
    return s;
  };
  const Change changes[] = {
      {"replaceSettings", [&](MeasurementSetup& s) { s.replaceSettings(badSettings()); }},
      {"applyHeader",
       [&](MeasurementSetup& s) { s.applyHeader(headerFromSettings(badSettings())); }},
      {"applySetup", [&](MeasurementSetup& s) { s.applySetup(setupFromSettings(badSettings())); }},
      {"setTimeAxisTexts", [](MeasurementSetup& s) { s.setTimeAxisTexts(kBadAxis); }},
      {"setCurrentAxisTexts", [](MeasurementSetup& s) { s.setCurrentAxisTexts(kBadAxis); }},
      {"setPotentialText", [](MeasurementSetup& s) { s.setPotentialText(kBadPotential); }},
  };
  for (const Change& change : changes) {
    Settings good = defaultSettings();
    good.timeAxis = {Text21("10 s"), Text21("2 min")};
    good.currentAxis = {Text21("-5"), Text21("5 nA")};
    good.potentialText = Text21("-250 mV");
    MeasurementSetup setup(good);
    const AxisRange timeAxis = setup.timeAxis();
    const AxisRange currentAxis = setup.currentAxis();
    ASSERT_EQ(timeAxis.to, 120);
    ASSERT_NEAR(currentAxis.to, 5e-9L, 1e-20L);
    const Real6 potential = setup.potential();
    ASSERT_NEAR(potential.toLongDouble(), -0.25L, 1e-12L);

    change.apply(setup);
    EXPECT_EQ(setup.timeAxis(), timeAxis) << change.name;
    EXPECT_EQ(setup.currentAxis(), currentAxis) << change.name;
    EXPECT_EQ(setup.potential(), potential) << change.name;
  }
  MeasurementSetup setup(defaultSettings());
  setup.setPotentialText(kBadPotential);
  EXPECT_EQ(setup.settings().potentialText, kBadPotential);
  setup.setTimeAxisTexts(kBadAxis);
  EXPECT_EQ(setup.settings().timeAxis, kBadAxis);
}

// Records what it hears, in order: "Potential/Overview" for a value,
// "finished" for the end of an edit.
class HeardChanges : public SetupListener {
 public:
  void valueChanged(const SetupChange& change) override {
    static const char* const values[] = {"TimeAxis", "CurrentAxis", "Potential",
                                         "Damping",  "Period",      "Other"};
    static const char* const origins[] = {"Other", "ValueDialog", "Overview"};
    heard.push_back(std::string(values[static_cast<int>(change.value)]) + "/" +
                    origins[static_cast<int>(change.origin)]);
  }
  void editFinished(const MeasurementSetup& setup) override {
    heard.push_back("finished " + std::string(setup.settings().potentialText.view()));
  }
  std::vector<std::string> heard;
};

TEST(MeasurementSetupTest, ListenersHearEachWriteWithTheOriginOfItsEditAndEachOutermostEditsEnd) {
  MeasurementSetup setup(defaultSettings());
  HeardChanges listener;
  setup.addListener(listener);

  // Outside an edit: each write at once, no end of an edit.
  setup.setPotentialText(Text21("200 mV"));
  setup.applySetup(setupFromSettings(defaultSettings()));
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Potential/Other", "Other/Other"}));

  listener.heard.clear();
  {
    const MeasurementSetup::Edit command(setup);
    setup.setDescriptionLine(0, "first line");
    {
      const MeasurementSetup::Edit overview(setup, SetupOrigin::Overview);
      setup.setCurrentAxisTexts(
          setup.settings().currentAxis);  // the value held: heard all the same
      setup.setPotentialText(Text21("300 mV"));
      {
        const MeasurementSetup::Edit dialog(setup, SetupOrigin::ValueDialog);
        setup.setDamping(20);
      }
      setup.setPeriod(Real6::of(2.0L));
    }
    setup.startTimeAxisAtZero();
  }
  EXPECT_EQ(listener.heard,
            (std::vector<std::string>{"Other/Other", "CurrentAxis/Overview", "Potential/Overview",
                                      "Damping/ValueDialog", "Period/Overview", "TimeAxis/Other",
                                      "finished 300 mV"}));

  // An edit that changes nothing still ends once; a copy of the set-up has
  // no listener, and one removed hears nothing more.
  listener.heard.clear();
  { const MeasurementSetup::Edit nothing(setup); }
  MeasurementSetup copy = setup;
  copy.setDamping(30);
  { const MeasurementSetup::Edit onTheCopy(copy); }
  setup.removeListener(listener);
  setup.setDamping(40);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"finished 300 mV"}));
}

}  // namespace
}  // namespace tarnivex
