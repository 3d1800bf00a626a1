#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devices/bound_modules.h"
#include "devices/module_directory.h"
#include "devices/module_library.h"
#include "support/temp_dir.h"

namespace tarnivex {
namespace {

// Calls every operation of the four modules and checks that each answers
// like an absent module: not ready, empty texts, zero numbers and reals.
// Operations without a result must simply return.
void expectAbsent(BoundModules& bound, bool timers, bool kivo, bool dac, bool adc) {
  const Real6 one = Real6::of(1.0L);
  if (timers) {
    TimersModule& t = bound.timers();
    EXPECT_FALSE(t.timerReady());
    EXPECT_EQ(t.timerModuleName(), "");
    EXPECT_EQ(t.timerClock(), 0);
    t.timerWait(Real6::of(10.0L));
    EXPECT_EQ(t.timerAllocate(), 0);
    t.timerClaim(1, "Tarnivex");
  }
  if (kivo) {
    KivoModule& k = bound.kivo();
    EXPECT_FALSE(k.kivoReady());
    EXPECT_EQ(k.kivoModuleName(), "");
    k.kivoClaim("Tarnivex");
    EXPECT_EQ(k.kivoOwner(), "");
    EXPECT_FALSE(k.kivoSupportsElectrodes(2));
    k.kivoSetElectrodes(2);
    k.kivoPrepare();
    k.kivoElectrodesOn();
    k.kivoElectrodesOff();
    k.kivoPreset(one);
    k.kivoSelectCurrentRange(2);
    EXPECT_EQ(k.kivoActiveCurrentRange(), 0);
    EXPECT_EQ(k.kivoActiveRangeScale(), Real6());
    k.kivoReset();
    EXPECT_EQ(k.kivoRangeForCurrent(one), 0);
    EXPECT_EQ(k.kivoRangeTextForCurrent(one), "");
    EXPECT_EQ(k.kivoLowestCurrentRange(), 0);
    EXPECT_EQ(k.kivoHighestCurrentRange(), 0);
    EXPECT_EQ(k.kivoCurrentRangeName(0), "");
    EXPECT_EQ(k.kivoCurrentRangeScale(0), Real6());
    EXPECT_EQ(k.kivoPotentialLimit(), Real6());
  }
  if (dac) {
    DacModule& d = bound.dac();
    EXPECT_FALSE(d.dacReady());
    EXPECT_EQ(d.dacModuleName(), "");
    d.dacClaim("Tarnivex");
    EXPECT_EQ(d.dacOwner(), "");
    EXPECT_EQ(d.dacSelectRangeFor(one), 0);
    d.dacSelectRange(1);
    EXPECT_EQ(d.dacActiveRange(), 0);
    d.dacOutput(one);
    d.dacOutputCode(1234);
    EXPECT_EQ(d.dacCodeFor(one), 0);
    EXPECT_EQ(d.dacRangeFor(one), 0);
    EXPECT_EQ(d.dacRangeTextFor(one), "");
    EXPECT_EQ(d.dacLowestRange(), 0);
    EXPECT_EQ(d.dacHighestRange(), 0);
    EXPECT_EQ(d.dacRangeName(0), "");
    EXPECT_EQ(d.dacRangeFullScale(0), Real6());
  }
  if (adc) {
    AdcModule& a = bound.adc();
    EXPECT_FALSE(a.adcReady());
    EXPECT_EQ(a.adcModuleName(), "");
    a.adcClaim("Tarnivex");
    EXPECT_EQ(a.adcOwner(), "");
    EXPECT_EQ(a.adcLowestInput(), 0);
    EXPECT_EQ(a.adcHighestInput(), 0);
    EXPECT_EQ(a.adcInputName(0), "");
    EXPECT_EQ(a.adcRangeText(2, Real6::of(2.0L)), "");
    a.adcSelectInput(2, Real6::of(2.0L));
    a.adcStart();
    a.adcConvert();
    EXPECT_EQ(a.adcReadRaw(), 0);
    EXPECT_EQ(a.adcReadVolts(), Real6());
    EXPECT_EQ(a.adcRawToVolts(Real6::of(40000.0L)), Real6());
  }
}

TEST(ModuleBinding, BindsTheSimulatedInstrumentByNameAndOrdinal) {
  auto bound = BoundModules::bind(TARNIVEX_MODULE_DIR);
  EXPECT_TRUE(bound->problems().empty());
  DeviceModules m = bound->modules();
  EXPECT_TRUE(m.timers.timerReady());
  EXPECT_TRUE(m.kivo.kivoReady());
  EXPECT_TRUE(m.dac.dacReady());
  EXPECT_TRUE(m.adc.adcReady());
  EXPECT_EQ(m.timers.timerModuleName(), "Sim timer");
  EXPECT_EQ(m.kivo.kivoModuleName(), "Sim KIVO");
  EXPECT_EQ(m.dac.dacModuleName(), "Sim DAC");
  EXPECT_EQ(m.adc.adcModuleName(), "Sim ADC");
  // Arguments and results of every kind cross the boundary intact.
  EXPECT_EQ(m.kivo.kivoCurrentRangeName(2), "1 uA");
  EXPECT_EQ(m.kivo.kivoCurrentRangeScale(2), Real6::of(1e-6L));
  EXPECT_EQ(m.kivo.kivoRangeForCurrent(Real6::of(1e-6L)), 2);
  EXPECT_EQ(m.dac.dacRangeFullScale(1), Real6::of(2.5L));
  EXPECT_EQ(m.dac.dacCodeFor(Real6::of(5.0L)), 32768 + 16384);
  EXPECT_EQ(m.adc.adcRangeText(2, Real6::of(2.0L)), "+/-2 V");
  EXPECT_EQ(m.adc.adcRawToVolts(Real6::of(49152.0L)), Real6::of(1.0L));
}

TEST(ModuleBinding, AMissingDirectoryBindsNothingAndEveryCallIsSafe) {
  auto bound = BoundModules::bind("/nonexistent/tarnivex/modules");
  EXPECT_EQ(bound->problems().size(), 4u);
  expectAbsent(*bound, true, true, true, true);
}

TEST(ModuleBinding, RefusesBrokenLibrariesAndNamesWhatIsWrong) {
  auto bound = BoundModules::bind(TARNIVEX_BROKEN_MODULE_DIR);
  // libtimers.so has no table, libkivo.so only ordinals 1 and 2, libdac.so
  // another interface version, and libadc.so holds the table of KIVO: none
  // of them is bound, and each says why.
  const std::vector<std::string> problems = bound->problems();
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("libtimers.so exports no tarnivexModuleTable"), std::string::npos);
  EXPECT_NE(problems[1].find("libkivo.so lacks the ordinals 3 (KivoClaim), 4 (KivoOwner), 6 "
                             "(KivoSupportsElectrodes)"),
            std::string::npos)
      << problems[1];
  EXPECT_NE(problems[1].find("36 (KivoPotentialLimit)"), std::string::npos) << problems[1];
  EXPECT_EQ(problems[1].find("KivoTryClaim"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("libdac.so has another interface version"), std::string::npos);
  EXPECT_NE(problems[3].find("libadc.so is the module KIVO"), std::string::npos);
  // A module that lacks an operation is not ready and has no name, so
  // nothing runs on a half-present instrument.
  expectAbsent(*bound, true, true, true, true);
}

TEST(ModuleBinding, AModuleWithoutTheOptionalOperationsIsBoundAndSaysSo) {
  auto bound = BoundModules::bind(TARNIVEX_REQUIRED_ONLY_MODULE_DIR);
  EXPECT_EQ(bound->problems().size(), 3u);  // only KIVO is there
  EXPECT_TRUE(bound->kivo().kivoReady());
  EXPECT_EQ(bound->kivo().kivoModuleName(), "KIVO 2");
  EXPECT_EQ(bound->kivo().kivoTryClaim("Tarnivex"), std::nullopt);
  EXPECT_EQ(bound->kivo().kivoLastFault(), "");
}

TEST(ModuleBinding, ALibraryThatDoesNotLoadIsRefused) {
  testing::TempDir dir;
  dir.write("libkivo.so", "this is not a shared library\n");
  std::filesystem::create_directory(dir.file("libdac.so"));
  auto bound = BoundModules::bind(dir.path());
  EXPECT_EQ(bound->problems().size(), 4u);
  expectAbsent(*bound, true, true, true, true);
}

TEST(ModuleBinding, ModulesPlantedInTheCurrentDirectoryAreNotLoaded) {
  // The working directory holds a ready KIVO module, both loose and in a
  // "modules" folder, and a copy of the whole simulated instrument.
  testing::TempDir work;
  testing::TempDir empty;
  std::filesystem::copy_file(std::string(TARNIVEX_RECORDING_MODULE_DIR) + "/libkivo.so",
                             work.file("libkivo.so"));
  std::filesystem::copy(TARNIVEX_MODULE_DIR, work.file("modules"));
  const std::string programDirectory = programModuleDirectory();

  testing::CurrentDirectory inWork(work.path());
  EXPECT_EQ(programModuleDirectory(), programDirectory);
  EXPECT_NE(programModuleDirectory(), work.path());
  EXPECT_NE(programModuleDirectory(), work.file("modules"));

  auto fromEmpty = BoundModules::bind(empty.path());
  EXPECT_FALSE(fromEmpty->kivo().kivoReady());
  EXPECT_EQ(fromEmpty->kivo().kivoModuleName(), "");

  // A relative directory would search the current one: it binds nothing.
  for (const char* relative : {"modules", ".", "./modules", ""}) {
    auto bound = BoundModules::bind(relative);
    EXPECT_EQ(bound->problems().size(), 4u) << relative;
    EXPECT_FALSE(bound->kivo().kivoReady()) << relative;
  }
}

// The module directory that the program at executable reports.
std::string moduleDirectoryOfProgramAt(const std::string& executable) {
  std::string output;
  if (FILE* pipe = ::popen(("'" + executable + "'").c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    ::pclose(pipe);
  }
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

TEST(ModuleBinding, TheProgramDirectoryIsTheModulesFolderBesideTheExecutable) {
  // The same program, copied to a folder with a "modules" folder beside it
  // (a build tree) and to the program folder of an installed tree without
  // one, started from a directory that has its own "modules" folder. The
  // installed program finds the module folder under its own prefix, wherever
  // the tree was put.
  const std::string bin = TARNIVEX_INSTALL_BINDIR;
  testing::TempDir with;
  testing::TempDir without;
  testing::TempDir work;
  std::filesystem::create_directory(with.file("modules"));
  std::filesystem::create_directory(work.file("modules"));
  std::filesystem::create_directories(without.file(bin));
  without.write(bin + "/modules", "a file, not a folder\n");
  std::filesystem::copy_file(TARNIVEX_PRINT_MODULE_DIRECTORY, with.file("tarnivex"));
  std::filesystem::copy_file(TARNIVEX_PRINT_MODULE_DIRECTORY, without.file(bin + "/tarnivex"));

  testing::CurrentDirectory inWork(work.path());
  EXPECT_EQ(moduleDirectoryOfProgramAt(with.file("tarnivex")), with.file("modules"));
  EXPECT_EQ(
      moduleDirectoryOfProgramAt(without.file(bin + "/tarnivex")),
      std::filesystem::path(without.file(TARNIVEX_INSTALL_MODULEDIR)).lexically_normal().string());
  EXPECT_EQ(moduleFileName("TIMERS"), "libtimers.so");

  // Without an absolute path to start from there is no directory at all.
  for (const char* program : {"", "tarnivex", "bin/tarnivex", "./tarnivex"}) {
    EXPECT_EQ(moduleDirectoryFor(program), "") << program;
  }
}

}  // namespace
}  // namespace tarnivex
