// Setup, ADC module (501) and Help, Module info (602).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/command_ids.h"
#include "resources/hardware_dialog_templates.h"
#include "support/scripted_dialog.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawOp;
using testing::ScriptedDialog;
namespace m = moduletest;

// A test hands its script to platform.expectDialog before it chooses the menu item. The script
// runs while chooseMenuItem is still at work, so it may capture locals by reference, and checks
// after that call see the state once the dialog has closed.
class HardwareDialogTest : public StartedWindowTest {
 protected:
  // Drops what the start of the window has drawn, so that a test finds only the drawing of its own
  // command.
  HardwareDialogTest() { screen().drawing().clear(); }
  // Claims and output are not the business of either dialog.
  void expectNothingClaimedOrSet() {
    // The log is filtered by name, so calls that merely read a module, such as AdcReady, may
    // occur.
    EXPECT_TRUE(devices.log
                    .only({"AdcClaim", "DacClaim", "KivoClaim", "TimerClaim", "AdcSelectInput",
                           "DacOutput", "DacSelectRange"})
                    .empty());
  }
};

TEST_F(HardwareDialogTest, AdcInputListsTheInputsWithTheCurrentOneSelected) {
  devices.adc.moduleName = "Sixteen-bit converter board";
  // Filled inside the script, because the dialog can no longer be asked once the command has
  // returned.
  std::vector<std::string> items;
  platform.expectDialog("ADC_INPUT", [&](ScriptedDialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Sixteen-bit converte");  // cut to 20
    items = dialog.items(kAdcInputListId);
    EXPECT_EQ(dialog.selectedListItem(kAdcInputListId), 2);  // input 2, the default
    dialog.choose(kAdcInputListId, 3);
    dialog.pressOk();
  });
  ASSERT_TRUE(screen().chooseMenuItem(command::kAdcModule));
  EXPECT_EQ(items, (std::vector<std::string>{"In 0", "In 1", "In 2", "In 3"}));
  EXPECT_EQ(window->setup().settings().adcInput, 3);
  EXPECT_TRUE(screen().drawing().calls.empty()) << "the plot is not redrawn";
  expectNothingClaimedOrSet();

  // Cancel keeps the input even after another item was picked.
  platform.expectDialog("ADC_INPUT", [](ScriptedDialog& dialog) {
    dialog.choose(kAdcInputListId, 0);
    dialog.pressCancel();
  });
  ASSERT_TRUE(screen().chooseMenuItem(command::kAdcModule));
  // 3 differs from the default 2 and from the cancelled pick 0, so neither a reset nor an accepted
  // pick could pass here.
  EXPECT_EQ(window->setup().settings().adcInput, 3);
}

TEST_F(HardwareDialogTest, AdcInputCountsListPositionsFromTheLowestInput) {
  devices.adc.lowestInput = 4;
  devices.adc.inputNames = {"A", "B", "C"};  // inputs 4, 5 and 6
  struct Case {
    std::uint8_t stored;
    // Expected list position, or -1 when no item is selected.
    int selected;
    int chosen;  // -1: OK without picking
    std::uint8_t result;
  };
  // An input the module does not have selects nothing; OK then keeps it.
  const Case cases[] = {{5, 1, 2, 6}, {6, 2, -1, 6}, {2, -1, -1, 2}, {9, -1, 0, 4}};
  // With lowest input 4, a stored 5 selects position 5 - 4 = 1, and picking position 2 stores 4 +
  // 2 = 6. Stored 2 and 9 would be positions -2 and 5, outside the three items, so nothing is
  // selected; picking position 0 then stores 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Set past the dialog, which is how inputs the module does not have get into the settings.
    window->setup().setAdcInput(c.stored);
    platform.expectDialog("ADC_INPUT", [&](ScriptedDialog& dialog) {
      EXPECT_EQ(dialog.items(kAdcInputListId).size(), 3u);
      EXPECT_EQ(dialog.selectedListItem(kAdcInputListId), c.selected);
      if (c.chosen >= 0) {
        dialog.choose(kAdcInputListId, c.chosen);
      }
      dialog.pressOk();
    });
    ASSERT_TRUE(screen().chooseMenuItem(command::kAdcModule));
    EXPECT_EQ(window->setup().settings().adcInput, c.result);
  }
}

TEST_F(HardwareDialogTest, ModuleTestShowsNamesAndStatesFromTheFirstTickOn) {
  // Name and state alternate in the order ADC, DAC, KIVO, timer. The expected lists below follow
  // this order, so both must change together.
  const int fields[] = {m::kAdcName,  m::kAdcState,  m::kDacName,   m::kDacState,
                        m::kKivoName, m::kKivoState, m::kTimerName, m::kTimerState};
  const auto read = [&](const ScriptedDialog& dialog) {
    std::vector<std::string> texts;
    for (int id : fields) {
      texts.push_back(dialog.text(id));
    }
    return texts;
  };
  devices.dac.ready = false;
  devices.timers.moduleName = "A timer module with a long name";
  // Starts as true so that the check after the dialog fails if the script stops before it gets to
  // the assignment.
  bool drawnWhileOpen = true;
  platform.expectDialog("DEVICE_TEST_0", [&](ScriptedDialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Test of modules used");
    // One timer with id 0 and interval 400; tick(0) below fires it by that id.
    EXPECT_EQ(dialog.timers(), (std::map<int, int>{{0, 400}}));
    EXPECT_EQ(read(dialog), std::vector<std::string>(8)) << "empty before the first tick";

    ASSERT_TRUE(dialog.tick(0));
    // The timer module's name is cut to 20 characters, and the last one kept is the blank after
    // "with".
    EXPECT_EQ(read(dialog),
              (std::vector<std::string>{"Scripted ADC", "OK", "Scripted DAC", "not ready",
                                        "Scripted KIVO", "OK", "A timer module with ", "OK"}));
    // This is the whole log, so it also shows that opening the dialog asked no module anything:
    // the first tick makes these eight calls, name before state for each module.
    EXPECT_EQ(
        devices.log.calls(),
        (std::vector<std::string>{"AdcModuleName", "AdcReady", "DacModuleName", "DacReady",
                                  "KivoModuleName", "KivoReady", "TimerModuleName", "TimerReady"}));

    // Modules that come and go show at the next tick.
    devices.dac.ready = true;
    devices.kivo.ready = false;
    // An empty name must clear the field instead of leaving the text of the previous tick.
    devices.kivo.moduleName = "";
    ASSERT_TRUE(dialog.tick(0));
    EXPECT_EQ(read(dialog),
              (std::vector<std::string>{"Scripted ADC", "OK", "Scripted DAC", "OK", "", "not ready",
                                        "A timer module with ", "OK"}));
    // Read before OK, since closing the dialog redraws the plot and would fill the log.
    drawnWhileOpen = !screen().drawing().calls.empty();
    dialog.pressOk();
    EXPECT_TRUE(dialog.timers().empty()) << "the timer ends with the dialog";
  });
  ASSERT_TRUE(screen().chooseMenuItem(command::kModuleInfo));
  EXPECT_FALSE(drawnWhileOpen);
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u) << "redrawn after it closed";
  expectNothingClaimedOrSet();
}

TEST_F(HardwareDialogTest, ModuleTestToolTipsGiveTheWholeNameAndWhyAModuleIsNotReady) {
  devices.kivo.moduleName = "KIVO Rodeostat";
  devices.kivo.fullName = "Rodeostat microAmp, firmware 1.0.3: KIVO module on /dev/ttyACM0";
  devices.kivo.ready = false;
  devices.kivo.notReadyReason = "port held by minicom (pid 4711)";
  devices.dac.ready = false;  // a module without the reason
  platform.expectDialog("DEVICE_TEST_0", [&](ScriptedDialog& dialog) {
    ASSERT_TRUE(dialog.tick(0));
    // The fields keep their texts; what does not fit is in the tool tips.
    EXPECT_EQ(dialog.text(m::kKivoName), "KIVO Rodeostat");
    EXPECT_EQ(dialog.text(m::kKivoState), "not ready");
    // The whole name goes to the tool tip only; the field beside it still shows the short module
    // name.
    EXPECT_EQ(dialog.toolTip(m::kKivoName),
              "Rodeostat microAmp, firmware 1.0.3: KIVO module on /dev/ttyACM0");
    EXPECT_EQ(dialog.toolTip(m::kKivoState), "port held by minicom (pid 4711)");
    // Without a whole name the tip is the name, without a reason there is none.
    EXPECT_EQ(dialog.toolTip(m::kDacName), "Scripted DAC");
    // The DAC is not ready but gives no reason, and the ADC is ready: both leave the tip empty.
    EXPECT_EQ(dialog.toolTip(m::kDacState), "");
    EXPECT_EQ(dialog.toolTip(m::kAdcState), "");

    // Ready again: the reason goes.
    devices.kivo.ready = true;
    // The reason text is still set in the scripted module, so being ready is enough to empty the
    // tip.
    ASSERT_TRUE(dialog.tick(0));
    EXPECT_EQ(dialog.text(m::kKivoState), "OK");
    EXPECT_EQ(dialog.toolTip(m::kKivoState), "");
    dialog.pressOk();
  });
  ASSERT_TRUE(screen().chooseMenuItem(command::kModuleInfo));
}

TEST_F(HardwareDialogTest, ARefusedRunSaysWhyOnStandardErrorBesideItsMessageBox) {
  devices.kivo.ready = false;
  devices.kivo.notReadyReason = "no answer on /dev/ttyACM0";
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(screen().chooseMenuItem(command::kRun));
  // Ends the capture and returns everything written since it began, so the exact comparison below
  // also rules out any further output.
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  // The box keeps its general text; which module refused, and why, goes to standard error only.
  EXPECT_EQ(platform.messageBoxes[0].text, "System not ready");
  EXPECT_EQ(said, "tarnivex: KIVO module not ready: no answer on /dev/ttyACM0\n");
  EXPECT_EQ(window->acquisition().state(), RunState::Stopped);
}

}  // namespace
}  // namespace tarnivex
