/*
 * Checks the CSV export: comment lines from the settings, a column header, then one row for each
 * point. The formatter is tested as text first, then by its numbers, which must be as short as
 * possible and still read back as the same 6-byte real. A slow reference search supplies the
 * expected digits for thousands of rows. Further tests show that the process locale does not reach
 * the numbers and that a refused export leaves the directory empty.
 */
#include "files/csv_export.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "files/file_test_support.h"
#include "support/reference_number_text.h"

namespace tarnivex {
namespace {

using testing::ScriptedSystemServices;
using testing::TempDir;

// Rounds both values to 6-byte reals, as a measured point stores them; expectations therefore
// compare with the stored value, not with the literal.
MeasuredPoint point(long double time, long double current) {
  return {Real6::of(time), Real6::of(current)};
}

TEST(CsvExport, DescriptionAndSetUpAsUtf8CommentsThenTheColumns) {
  Settings settings = defaultSettings();
  settings.description[0].assign("2026.12.22");
  settings.description[1].assign("6:03:13");
  // Latin-1 texts: u with diaeresis and the micro sign; a tab would split
  // the comment line's text.
  settings.description[2].assign("M\xFCller\tcell");
  settings.description[3].assign("Ann");
  settings.description[5].assign("second comment");
  // The literal is split because A is a hex digit: written in one piece, the escape would run on
  // and take it in.
  settings.currentAxis.to.assign(
      "1 \xB5"
      "A");
  settings.period = Real6::of(0.05L);
  const InstrumentNames names{"Sim timer", "Sim KIVO", "Sim DAC", "Sim ADC"};
  const std::vector<MeasuredPoint> points = {point(0.986L, 8.6765e-7L), point(1.986L, -2.5e-9L)};

  // Each Latin-1 byte above 0x7F becomes two in UTF-8: FC turns into C3 BC, B5 into C2 B5. The
  // axis unit is written once, after the upper end.
  EXPECT_EQ(formatCsvExport(points, settings, names),
            "# date: 2026.12.22\n"
            "# time: 6:03:13\n"
            "# name: M\xC3\xBCller cell\n"
            "# operator: Ann\n"
            "# comments: second comment\n"
            "# potential: 100 mV\n"
            "# damping: 50 %\n"
            "# period: 0.05 s\n"
            "# time axis: 0 to 100 s\n"
            "# current axis: -1 to 1 \xC2\xB5"
            "A\n"
            "# TIMERS module: Sim timer\n"
            "# KIVO module: Sim KIVO\n"
            "# DAC module: Sim DAC\n"
            "# ADC module: Sim ADC\n"
            "time_s,current_A\n"
            "0.986,8.6765e-07\n"
            "1.986,-2.5e-09\n");
  // A conversion does not know the instrument: no module lines.
  EXPECT_EQ(formatCsvExport({}, settings, std::nullopt).find("module"), std::string::npos);
}

// 1/3 has no exact binary form, so it is rounded once when stored; the text must then lead back to
// that stored real. Using -v as the current puts every value through both signs.
TEST(CsvExport, EveryValueReadBackAsADoubleGivesTheSameSixByteReal) {
  const std::vector<long double> values = {0.0L,
                                           1.0L / 3.0L,
                                           -2.0L / 3.0L,
                                           1e-15L,
                                           -9.87654321987e-4L,
                                           123456.789012345L,
                                           Real6::largest(),
                                           Real6::smallest(),
                                           0.1L + 1e-13L};
  std::vector<MeasuredPoint> points;
  for (long double v : values) points.push_back(point(v, -v));
  std::istringstream csv(formatCsvExport(points, defaultSettings(), std::nullopt));

  std::string line;
  // Skips the comment lines and stops once the column header is consumed, so the next line read is
  // the first row. If the header were absent the stream would run out here and the first row check
  // would fail.
  while (std::getline(csv, line) && line != "time_s,current_A") {
  }
  for (const MeasuredPoint& expected : points) {
    ASSERT_TRUE(std::getline(csv, line));
    const std::size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    const double time = std::strtod(line.substr(0, comma).c_str(), nullptr);
    const double current = std::strtod(line.substr(comma + 1).c_str(), nullptr);
    EXPECT_EQ(Real6::of(time), expected.time) << line;
    EXPECT_EQ(Real6::of(current), expected.current) << line;
  }
  // Nothing may follow the last point, not even an empty line.
  EXPECT_FALSE(std::getline(csv, line)) << line;
}

// The shortest digits in the form printf's %g with 14 digits chooses: fixed
// from 1e-4 to below 1e14, the exponent with a sign and two digits or more
// outside.
TEST(CsvExport, EachNumberIsTheShortestTextInTheFormOfBefore) {
  const std::pair<long double, const char*> cases[] = {
      {0.0L, "0"},          {8.6600038173065e-07L, "8.66000381731e-07"},
      {100.0L, "100"},      {123456.789L, "123456.789"},
      {0.0001L, "0.0001"},  {-0.00012L, "-0.00012"},
      {0.00001L, "1e-05"},  {1.5e13L, "15000000000000"},
      {1e14L, "1e+14"},     {-3e-39L, "-3e-39"},
      {1.7e38L, "1.7e+38"},
  };
  for (const auto& [value, text] : cases) {
    const std::string csv =
        formatCsvExport(std::vector{point(1.0L, value)}, defaultSettings(), std::nullopt);
    // The only row starts with its time, 1, so the last "\n1," marks it, and skipping those 3
    // characters leaves the current. The text is taken up to its end, which also proves that a
    // single newline closes the file.
    EXPECT_EQ(csv.substr(csv.rfind("\n1,") + 3), std::string(text) + "\n")
        << static_cast<double>(value);
  }
}

// A run as measured (a decaying current with noise, times every 0.1 s) and
// random reals of every size: the rows are those the slow search writes.
TEST(CsvExport, TheRowsOfARunAreTheDigitsOfTheSearchThatParsesBack) {
  std::mt19937_64 random(27);
  std::normal_distribution<double> noise(0.0, 0.01);
  std::vector<MeasuredPoint> points;
  for (int k = 0; k < 4000; ++k) {
    const long double t = 0.1L * k;
    points.push_back(point(t, 1e-6L * std::exp(-t / 40.0L) * (1.0L + noise(random))));
  }
  for (int k = 0; k < 4000; ++k) {
    // A 53-bit integer scaled by 2^-180 to 2^59: the result stays below 2^112, about 5e33, and so
    // within the range of a 6-byte real.
    const auto magnitude = std::ldexp(static_cast<long double>(random() >> 11),
                                      static_cast<int>(random() % 240) - 180);
    // Adding 1 keeps the divisor from being zero and the current within -1 to 1; odd rows are
    // negative.
    points.push_back(point(magnitude, (k % 2 != 0 ? -1 : 1) / (magnitude + 1.0L)));
  }
  const Settings settings = defaultSettings();
  // An export without points yields just the comments and the column header, so the comparison
  // below turns on the rows alone.
  std::string expected = formatCsvExport({}, settings, std::nullopt);
  for (const MeasuredPoint& p : points) {
    expected += testing::referenceShortestNumberText(p.time) + "," +
                testing::referenceShortestNumberText(p.current) + "\n";
  }
  EXPECT_EQ(formatCsvExport(points, settings, std::nullopt), expected);
}

// Switches LC_NUMERIC to a locale whose decimal separator is a comma, as the
// Qt printing system does from the environment, and back to the one before.
class CommaLocale {
 public:
  // The name is copied at once, since a later setlocale call may overwrite the string that the
  // query returns.
  CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8"}) {
      // An installed locale is accepted only if its separator really is a comma; the name alone
      // does not prove it.
      if (std::setlocale(LC_NUMERIC, name) != nullptr &&
          std::string(std::localeconv()->decimal_point) == ",") {
        active_ = true;
        return;
      }
    }
    // The last locale tried may have been installed but without a comma, so the earlier one is put
    // back here too.
    std::setlocale(LC_NUMERIC, before_.c_str());
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  // A copy would restore the locale a second time, at the end of its own life.
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string before_;
  bool active_ = false;
};

TEST(CsvExport, TheNumbersAreTheSameUnderACommaDecimalLocale) {
  Settings settings = defaultSettings();
  settings.period = Real6::of(0.05L);
  // The last two are the smallest 6-byte reals, whose texts need the most
  // digits.
  const std::vector<MeasuredPoint> points = {point(0.986L, 8.6765e-7L), point(1.986L, -2.5e-9L),
                                             point(Real6::smallest(), -Real6::smallest())};
  const std::string inC = formatCsvExport(points, settings, std::nullopt);
  ASSERT_NE(inC.find("# period: 0.05 s\n"), std::string::npos) << inC;

  // Made after the reference text, which must come from the locale before the switch. The
  // destructor puts that locale back on every way out, the skip included.
  const CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(formatCsvExport(points, settings, std::nullopt), inC);
}

TEST(CsvExport, RefusedForLackOfSpaceWritesNothing) {
  TempDir dir;
  ScriptedSystemServices system(dir.path(), dir.path());
  // One byte less than a single point needs: the fixed margin plus the space reckoned for one row.
  system.free = kCsvSpaceMargin + kCsvBytesPerPoint - 1;
  const std::vector<MeasuredPoint> points = {point(1, 1e-7L)};
  const WriteResult result =
      exportCsvFile(dir.file("run.csv"), points, defaultSettings(), std::nullopt, system);
  EXPECT_EQ(result.outcome, WriteOutcome::DiskFull);
  // The whole directory is checked, so a temporary file left behind would fail the test as well.
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace tarnivex
