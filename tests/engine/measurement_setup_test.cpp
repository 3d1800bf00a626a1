#include "engine/measurement_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
}  // namespace tarnivex
