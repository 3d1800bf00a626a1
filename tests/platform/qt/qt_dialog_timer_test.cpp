// A dialog's own timer on Qt, with the module test dialog as its logic: the
// ticks reach the logic while the dialog is open and end with it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "hardware/module_test_dialog.h"
#include "platform/qt/qt_dialog.h"
#include "qt_test_platform.h"
#include "resources/hardware_dialog_templates.h"
#include "support/scripted_devices.h"

namespace tarnivex {
namespace {

using qttest::platform;
using qttest::waitFor;
using qttest::whenOpen;

// A missing label yields a text of its own, so waits and comparisons fail readably instead of
// using a null pointer.
QString shown(QtDialog* dialog, int id) {
  auto* label = qobject_cast<QLabel*>(dialog->control(id));
  return label == nullptr ? QStringLiteral("<no label>") : label->text();
}

TEST(QtDialogTimerTest, TheModuleTestRefreshesOnItsTimerUntilItCloses) {
  ScriptedDevices devices;
  devices.kivo.fullName = "Rodeostat microAmp: KIVO module on /dev/ttyACM0";
  bool filled = false;
  bool followed = false;
  whenOpen<QDialog>([&](QDialog* open) {
    auto* dialog = dynamic_cast<QtDialog*>(open);
    if (dialog == nullptr) {
      ADD_FAILURE() << "not a template dialog";
      open->reject();
      return;
    }
    // Waits inside the open dialog, where timer ticks can be delivered; the state turns to "OK"
    // once the logic has been ticked.
    filled = waitFor([&] { return shown(dialog, moduletest::kTimerState) == "OK"; }, 5000);
    EXPECT_EQ(shown(dialog, moduletest::kKivoName), "Scripted KIVO");
    // The label shows the short name and the tool tip carries the full one.
    EXPECT_EQ(dialog->control(moduletest::kKivoName)->toolTip(),
              QStringLiteral("Rodeostat microAmp: KIVO module on /dev/ttyACM0"));
    // The device changes while the dialog is open and nothing tells the dialog so; the new state
    // and its reason can appear only because a later tick asks the device again.
    devices.dac.notReadyReason = "port held by minicom (pid 4711)";
    devices.dac.ready = false;
    followed = waitFor([&] { return shown(dialog, moduletest::kDacState) == "not ready"; }, 5000);
    EXPECT_EQ(dialog->control(moduletest::kDacState)->toolTip(),
              QStringLiteral("port held by minicom (pid 4711)"));
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog->control(kIdOk)), Qt::LeftButton);
  });
  showModuleTest(platform(), devices.modules());
  EXPECT_TRUE(filled);
  EXPECT_TRUE(followed);
  // The call count is taken after closing. The condition below never holds, so events run for the
  // full 900 ms, and a surviving timer would add calls to the log.
  const std::size_t calls = devices.log.calls().size();
  waitFor([] { return false; }, 900);
  EXPECT_EQ(devices.log.calls().size(), calls) << "no tick after the dialog closed";
}

}  // namespace
}  // namespace tarnivex
