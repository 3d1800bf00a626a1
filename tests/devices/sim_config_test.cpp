/*
 * These tests pin down how the simulator's settings are read. loadSimConfig looks for
 * tarnivex-sim.conf in a folder, and parseSimConfig takes the text directly; both give a
 * SimConfigResult. Its config can be used even after a failure, its problems holds complaints
 * about single lines, and its unreadable says why the file as a whole could not be used. Most
 * cases check one rule from several sides: a refused value changes nothing and is reported, while
 * the remaining settings still count.
 */
#include "devices/sim/sim_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <string>

#include "devices/module_abi.h"
#include "support/temp_dir.h"

namespace tarnivex::sim {
namespace {

TEST(SimConfig, DefaultsWithoutAFile) {
  testing::TempDir dir;
  const SimConfigResult result = loadSimConfig(dir.path());
  EXPECT_TRUE(result.problems.empty());
  EXPECT_EQ(result.config.load, Load::Cell);
  EXPECT_EQ(result.config.resistorOhms, 0.0);
  EXPECT_TRUE(result.config.supportsElectrodes(2));
  EXPECT_TRUE(result.config.supportsElectrodes(3));
  EXPECT_TRUE(result.config.supportsElectrodes(4));
  EXPECT_EQ(result.config.instrument, "default");
}

// Whatever stands under the file's name, the start goes on with the defaults
// at once: a named pipe without a writer, a device, a folder.
TEST(SimConfig, SomethingElseThanAPlainFileIsReportedAndIgnored) {
  // Each case puts something other than a plain file under the configuration's name and gives the
  // exact reason expected in unreadable.
  struct Case {
    const char* what;
    // Returns void because ASSERT_EQ needs that. A failed ASSERT_EQ leaves only the lambda, so the
    // test itself still goes on to loadSimConfig.
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  // The device is reached through a link and yet reported as a device, so links are followed; only
  // a link whose target is missing is reported as a link.
  const Case cases[] = {
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "it is a named pipe, not a file"},
      {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "it is a device, not a file"},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "it is a folder, not a file"},
      {"dangling link",
       [](const std::string& p) { std::filesystem::create_symlink("/mnt/gone/sim.conf", p); },
       "it is a symbolic link to \"/mnt/gone/sim.conf\", which does not exist"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    // A folder whose path is longer than " in the start-up folder".
    const std::string folder = dir.file("measurements-of-the-week");
    // The short sentence replaces the folder and its slash by 23 characters. This name alone has
    // 24, so with its slash the whole-path sentence is at least two characters longer.
    std::filesystem::create_directory(folder);
    const std::string file = folder + "/tarnivex-sim.conf";
    c.make(file);
    // Opening a pipe for reading would normally wait for a writer, and /dev/zero never ends, so a
    // loader that simply opened and read would hang here.
    const SimConfigResult result = loadSimConfig(folder);
    // No line was read, so no line can be at fault; the reason belongs in unreadable alone.
    EXPECT_TRUE(result.problems.empty()) << c.what;
    EXPECT_EQ(result.config.load, Load::Cell) << c.what;
    EXPECT_TRUE(result.config.supportsElectrodes(4)) << c.what;
    EXPECT_EQ(result.unreadable, c.reason) << c.what;
    // What the KIVO module hands to the program: the whole path while it
    // fits in a module's text, else the name in the start-up folder.
    const std::string whole =
        "The simulator's configuration file \"" + file + "\" cannot be used: " + c.reason + ".";
    EXPECT_EQ(unusableConfigSentence(result, TARNIVEX_TEXT_MAX_LENGTH), whole);
    const std::string named =
        std::string(
            "The simulator's configuration file \"tarnivex-sim.conf\" in the start-up "
            "folder cannot be used: ") +
        c.reason + ".";
    // Without this the next check would prove nothing: if the whole path also fitted into
    // named.size(), the function would rightly return it.
    ASSERT_LT(named.size(), whole.size());
    // The limit is exactly the sentence's length, so a text that just fits must be accepted.
    EXPECT_EQ(unusableConfigSentence(result, named.size()), named);
  }
  // Nothing of that name: the defaults, and nothing to say.
  testing::TempDir empty;
  EXPECT_EQ(loadSimConfig(empty.path()).unreadable, "");
}

TEST(SimConfig, ReadsEverySetting) {
  testing::TempDir dir;
  // Covers a comment line, a comment after a value, a key with a capital letter, and a space
  // before the multiplier, where 10 k means 10000 ohms. The electrode list replaces the default
  // one, so 4 is no longer supported.
  dir.write("tarnivex-sim.conf",
            "# test instrument\n"
            "load = resistor   # for the current calibration\n"
            "Resistor = 10 k\n"
            "electrodes = 2, 3\n"
            "instrument = bench-2\n");
  const SimConfigResult result = loadSimConfig(dir.path());
  EXPECT_TRUE(result.problems.empty());
  EXPECT_EQ(result.config.load, Load::Resistor);
  EXPECT_DOUBLE_EQ(result.config.resistorOhms, 10e3);
  EXPECT_TRUE(result.config.supportsElectrodes(3));
  EXPECT_FALSE(result.config.supportsElectrodes(4));
  EXPECT_EQ(result.config.instrument, "bench-2");
}

TEST(SimConfig, ValuesAcceptedAndRefused) {
  struct Case {
    const char* line;
    bool accepted;
  };
  // Each line is parsed alone, so one refusal cannot hide another. 1e400 is refused because it
  // exceeds what a double can hold. Units are fixed for each key: radius takes cm but not mm, and
  // formal_potential takes mV but not V. A formal potential may be zero or negative, unlike a
  // resistor or an area.
  for (const Case& c : {Case{"load = open", true},
                        Case{"load = CELL", true},
                        Case{"load = short", false},
                        Case{"resistor = matched", true},
                        Case{"resistor = 1M", true},
                        Case{"resistor = 470 ohm", true},
                        Case{"resistor = 2.2 kohm", true},
                        Case{"resistor = 1 G", true},
                        Case{"resistor = 0", false},
                        Case{"resistor = -5k", false},
                        Case{"resistor = 1e400", false},
                        Case{"resistor = ten", false},
                        Case{"resistor = 5 V", false},
                        Case{"resistor = 0x10", false},
                        Case{"resistor = +5k", true},
                        Case{"electrodes = 4", true},
                        Case{"electrodes = 5", false},
                        Case{"electrodes =", false},
                        Case{"instrument = a.b_c-1", true},
                        Case{"instrument = a/b", false},
                        Case{"instrument = 12345678901234567", false},
                        Case{"electrons = 2", true},
                        Case{"electrons = 0", false},
                        Case{"electrons = 11", false},
                        Case{"electrons = 1.5", false},
                        Case{"area = 0.0707 cm2", true},
                        Case{"area = 0.0707", true},
                        Case{"area = 7 mm2", false},
                        Case{"area = 0", false},
                        Case{"concentration = 2.5 mM", true},
                        Case{"concentration = -1", false},
                        Case{"diffusion = 7.6e-6 cm2/s", true},
                        Case{"diffusion = nan", false},
                        Case{"diffusion = 1e400", false},
                        Case{"radius = 0.005 cm", true},
                        Case{"radius = 5 mm", false},
                        Case{"formal_potential = -250 mV", true},
                        Case{"formal_potential = 0", true},
                        Case{"formal_potential = 0.2 V", false},
                        Case{"formal_potential = inf", false},
                        Case{"colour = red", false},
                        Case{"load cell", false}}) {
    const SimConfigResult result = parseSimConfig(c.line);
    EXPECT_EQ(result.problems.empty(), c.accepted) << c.line;
  }
  EXPECT_DOUBLE_EQ(parseSimConfig("resistor = 2.2 kohm").config.resistorOhms, 2200.0);
  EXPECT_DOUBLE_EQ(parseSimConfig("resistor = 1M").config.resistorOhms, 1e6);
}

TEST(SimConfig, ReadsTheCellAndAnElectrodeWithoutARadiusIsPlanar) {
  // The defaults: a sphere of r = 0.0251 cm.
  const CellChemistry defaults = parseSimConfig("").config.cell;
  EXPECT_EQ(defaults.electrons, 1u);
  EXPECT_EQ(defaults.concentrationMm, 1.0);
  EXPECT_EQ(defaults.diffusionCm2PerS, 1.0e-5);
  // Stops the test before the next line dereferences an empty optional.
  ASSERT_TRUE(defaults.radiusCm.has_value());
  EXPECT_NEAR(*defaults.radiusCm, 0.02507, 1e-5);
  EXPECT_EQ(defaults.formalPotential, 0.150);

  // The formal potential is written in millivolts but kept in volts, so -250 mV becomes -0.25.
  const SimConfigResult result = parseSimConfig(
      "electrons = 2\narea = 0.0707 cm2\nconcentration = 1.5 mM\ndiffusion = 7.6e-6 cm2/s\n"
      "radius = 0.005 cm\nformal_potential = -250 mV\n");
  ASSERT_TRUE(result.problems.empty()) << result.problems.front();
  const CellChemistry& cell = result.config.cell;
  EXPECT_EQ(cell.electrons, 2u);
  EXPECT_EQ(cell.areaCm2, 0.0707);
  EXPECT_EQ(cell.concentrationMm, 1.5);
  EXPECT_EQ(cell.diffusionCm2PerS, 7.6e-6);
  EXPECT_EQ(cell.radiusCm, 0.005);
  EXPECT_EQ(cell.formalPotential, -0.25);

  // A file that describes its electrode without a radius: planar, the
  // rest as by default.
  const CellChemistry planar = parseSimConfig("area = 0.0707\n").config.cell;
  EXPECT_FALSE(planar.radiusCm.has_value());
  EXPECT_EQ(planar.diffusionCm2PerS, 1.0e-5);
  // The formal potential alone, or a refused value, leaves the electrode
  // as it is.
  EXPECT_EQ(parseSimConfig("formal_potential = 100\n").config.cell.radiusCm, defaults.radiusCm);
  EXPECT_EQ(parseSimConfig("area = none\n").config.cell.radiusCm, defaults.radiusCm);
}

// The program runs under the user's locale (the windowing layer sets it), so
// a decimal point must read alike where the locale writes a comma.
TEST(SimConfig, ResistorValuesReadAlikeInEveryLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"}) {
    // A locale that is not installed is skipped; "C" always exists, so at least one pass runs.
    if (std::setlocale(LC_NUMERIC, locale) == nullptr) continue;
    // A parser that follows a comma locale would stop at the point and read 1 instead of 1.5.
    const SimConfigResult result = parseSimConfig("resistor = 1.5k");
    EXPECT_TRUE(result.problems.empty()) << locale;
    EXPECT_DOUBLE_EQ(result.config.resistorOhms, 1500.0) << locale;
  }
  // The locale belongs to the whole process, so it must be put back for later tests. The loop uses
  // EXPECT rather than ASSERT, so a failed check still reaches this line.
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(SimConfig, ABadLineKeepsTheDefaultAndNamesItsLine) {
  const SimConfigResult result = parseSimConfig("load = resistor\nresistor = lots\nload = ?\n");
  ASSERT_EQ(result.problems.size(), 2u);
  // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
  // Lines are counted from 1.
  EXPECT_EQ(result.problems[0].rfind("line 2: ", 0), 0u);
  EXPECT_EQ(result.problems[1].rfind("line 3: ", 0), 0u);
  EXPECT_EQ(result.config.load, Load::Resistor);
  EXPECT_EQ(result.config.resistorOhms, 0.0);
}

}  // namespace
}  // namespace tarnivex::sim
