/*
 * Compares the text form of a run character for character with what is expected: a head built from
 * the settings, then one tab-separated line per point in the units of the two axes. Each test
 * parses the axis texts of its settings through axesOf and passes the ranges on with those same
 * settings, so head and table agree on the units. The table of a long run is compared with a
 * separate reference rounding. The last test goes through exportTextFile with a scripted amount of
 * free space and compares the file with the formatter's own text.
 */
#include "files/text_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "files/file_test_support.h"
#include "support/reference_number_text.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::ScriptedSystemServices;
using testing::TempDir;

struct ParsedAxes {
  AxisRange time;
  AxisRange current;
};

// A text that does not parse fails the test but does not stop it: the ASSERT macros need a
// function returning void, so the caller goes on with whatever range it got.
ParsedAxes axesOf(const Settings& s) {
  ParsedAxes axes;
  EXPECT_TRUE(parseTimeAxis(s.timeAxis, axes.time));
  EXPECT_TRUE(parseCurrentAxis(s.currentAxis, axes.current));
  return axes;
}

// The six bare line ends are description[4] to description[9], which have no label and keep their
// line even when empty. Every line ends in CR LF, the last one too, so point lines can be appended
// directly.
const char* const kDefaultHead =
    "Tarnivex\r\n"
    "Date: \r\n"
    "Time: \r\n"
    "Name: \r\n"
    "Operator: \r\n"
    "\r\n\r\n\r\n\r\n\r\n\r\n"
    "Potential: 100 mV\r\n"
    "Damping:  50\r\n"
    "Period:   1.0\r\n"
    "\r\n"
    "Time\tCurrent\r\n"
    "[s]\t[uA]\r\n";

TEST(TextExport, WithoutPointsTheDefaultsGiveSeventeenLines) {
  const Settings s = defaultSettings();
  const ParsedAxes axes = axesOf(s);
  EXPECT_EQ(formatTextExport({}, s, axes.time, axes.current), kDefaultHead);
}

TEST(TextExport, PointLinesUseTheAxesUnitsDigitsAndWidths) {
  const Settings s = defaultSettings();
  const ParsedAxes axes = axesOf(s);
  // The widths are minimums, 7 for the time and 9 for the current: 12.5 gets three leading blanks,
  // while 123456.7 has eight characters and is written in full. A current of -0.0004 uA rounds to
  // zero and keeps its sign.
  const std::vector<MeasuredPoint> points{
      {Real6::of(12.5L), Real6::of(0.25e-6L)},
      {Real6::of(123456.7L), Real6::of(-0.25e-6L)},
      {Real6::of(0.0L), Real6::of(-123.4567e-6L)},
      {Real6::of(0.01L), Real6::of(-0.0004e-6L)},
  };
  EXPECT_EQ(formatTextExport(points, s, axes.time, axes.current), std::string(kDefaultHead) +
                                                                      "   12.5\t    0.250\r\n"
                                                                      "123456.7\t   -0.250\r\n"
                                                                      "    0.0\t -123.457\r\n"
                                                                      "    0.0\t   -0.000\r\n");
}

// Runs as measured, in each pair of display units of the axes a user types:
// the table is the one written by rounding each value digit by digit.
TEST(TextExport, TheTableOfARunIsTheDigitByDigitRounding) {
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937_64 random(27);
  std::normal_distribution<double> noise(0.0, 0.05);
  std::vector<MeasuredPoint> points;
  for (int k = 0; k < 3000; ++k) {
    // With one decimal, times such as 0.05 and 0.15 lie about halfway between two printed values,
    // where a rounding that is slightly off shows first.
    const long double t = 0.05L * k;
    points.push_back({Real6::of(t), Real6::of(2e-6L * std::exp(-t / 30.0L) * noise(random))});
  }
  // Time and current pairs alternate: the loop below takes entry i for the time and i + 1 for the
  // current, which gives five combinations. A new one needs both entries and a higher loop bound.
  const std::pair<const char*, const char*> axes[] = {
      {"0 s", "100 s"},   {"-1", "1 uA"},   {"0", "2 min"}, {"-50", "50 nA"}, {"0", "1 h"},
      {"-0.5", "0.5 mA"}, {"0", "5000 ms"}, {"-2", "2 A"},  {"0", "999 us"},  {"-10", "10 pA"},
  };
  for (int i = 0; i < 10; i += 2) {
    Settings s = defaultSettings();
    s.timeAxis = {Text21(axes[i].first), Text21(axes[i].second)};
    s.currentAxis = {Text21(axes[i + 1].first), Text21(axes[i + 1].second)};
    const ParsedAxes parsed = axesOf(s);
    // The head comes from the formatter itself, so only the point lines are judged here.
    std::string expected = formatTextExport({}, s, parsed.time, parsed.current);
    for (const MeasuredPoint& p : points) {
      expected += testing::referenceAxisValueText(p.time.toLongDouble(), parsed.time, 7) + "\t" +
                  testing::referenceAxisValueText(p.current.toLongDouble(), parsed.current, 9) +
                  "\r\n";
    }
    EXPECT_EQ(formatTextExport(points, s, parsed.time, parsed.current), expected)
        << axes[i].second << " " << axes[i + 1].second;
  }
}

TEST(TextExport, DescriptionAndParametersAreWrittenAsStored) {
  Settings s = defaultSettings();
  s.description[0].assign("1998.07.04");
  s.description[1].assign("9:05:07");
  s.description[3].assign("J. Doe");
  s.description[5].assign("second comment");
  s.description[9].assign("last");
  s.potentialText.assign("-0.5V");
  s.damping = 7;
  s.period = Real6::of(2.5L);
  // The lower end has no unit of its own; the unit line shows the one given with the upper end,
  // here [min] and [nA].
  s.timeAxis = {Text21("0"), Text21("2 min")};
  s.currentAxis = {Text21("-50"), Text21("50 nA")};
  const ParsedAxes axes = axesOf(s);
  EXPECT_EQ(formatTextExport({}, s, axes.time, axes.current),
            "Tarnivex\r\n"
            "Date: 1998.07.04\r\n"
            "Time: 9:05:07\r\n"
            "Name: \r\n"
            "Operator: J. Doe\r\n"
            "\r\nsecond comment\r\n\r\n\r\n\r\nlast\r\n"
            "Potential: -0.5V\r\n"
            "Damping:  7\r\n"
            "Period:   2.5\r\n"
            "\r\n"
            "Time\tCurrent\r\n"
            "[min]\t[nA]\r\n");
}

TEST(TextExport, TheFreeSpaceCheckCountsPointsPlus1000) {
  TempDir dir;
  ScriptedSystemServices system(dir.path(), dir.path());
  const Settings s = defaultSettings();
  const ParsedAxes axes = axesOf(s);
  const std::vector<MeasuredPoint> points(2);
  const std::string file = dir.file("run.txt");

  // Two points need 2 + 1000 = 1002 free, so 1001 is one too few and 1002 is just enough. The
  // refused export must not leave an empty or partial file behind.
  system.free = 1001;
  WriteResult result = exportTextFile(file, points, s, axes.time, axes.current, system);
  EXPECT_EQ(result.outcome, WriteOutcome::DiskFull);
  EXPECT_EQ(result.message, "Cannot write. Full disk.");
  EXPECT_TRUE(dir.entries().empty());

  system.free = 1002;
  result = exportTextFile(file, points, s, axes.time, axes.current, system);
  ASSERT_TRUE(result.ok()) << result.message;
  const std::vector<std::uint8_t> bytes = readBytes(file);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            formatTextExport(points, s, axes.time, axes.current));
}

}  // namespace
}  // namespace tarnivex
