#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/qt/qt_modeless_dialog.h"
#include "platform/qt/qt_window.h"
#include "qt_test_platform.h"

namespace tarnivex {
namespace {

using qttest::platform;
using qttest::waitFor;

DialogTemplate paneTemplate() {
  DialogTemplate d = makeDialog("PANES", "Panes", 0, 0, 120, 90);
  d.controls = {
      makeControl(801, ControlKind::Pane, "", 4, 4, 112, 50),
      makeControl(101, ControlKind::Edit, "", 4, 60, 50, 12),
      makeControl(kIdOk, ControlKind::DefaultPushButton, "&Apply", 60, 60, 40, 14),
  };
  return d;
}

// Paints its pane blue and counts the paints and commands; only Cancel
// ends it.
class PaneLogic : public DialogLogic {
 public:
  void onCommand(DialogControls& controls, int id, ControlNotification n) override {
    if (n != ControlNotification::Clicked) return;
    commands.push_back(id);
    if (id == kIdCancel) controls.endDialog(id);
  }
  void onPaintPane(DialogControls&, int id, DrawContext& dc) override {
    ++paints;
    paneId = id;
    size = dc.deviceSize();
    dc.setBrush({rgb(0, 0, 200), BrushStyle::Solid});
    dc.rectangle({0, 0, size.width, size.height});
  }
  int paints = 0;
  int paneId = 0;
  Size size;
  std::vector<int> commands;
};

TEST(QtModelessDialog, BesideItsOwnerWhereTheScreenHasRoom) {
  const QRect screen(0, 0, 1280, 1024);
  const QSize size(400, 300);
  // Room at the right; none there but at the left; none at either side.
  EXPECT_EQ(besideOwner(QRect(0, 0, 800, 600), size, screen), QPoint(808, 0));
  EXPECT_EQ(besideOwner(QRect(700, 50, 500, 600), size, screen), QPoint(292, 50));
  EXPECT_EQ(besideOwner(QRect(100, 900, 1000, 100), size, screen), QPoint(880, 724));
}

TEST(QtModelessDialog, DoesNotBlockItsOwnerAndPaintsItsPanesOnceWhenIdle) {
  std::unique_ptr<Window> main = platform().createMainWindow();
  main->show();
  PaneLogic logic;
  std::unique_ptr<ModelessDialog> dialog = platform().openModelessDialog(paneTemplate(), logic);
  auto* shown = static_cast<QtModelessDialog*>(dialog.get())->dialog();
  ASSERT_TRUE(waitFor([&] { return shown->isVisible() && logic.paints > 0; }));
  EXPECT_TRUE(dialog->isOpen());
  // Not modal: the main window's keys and timers go on.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(logic.paneId, 801);
  EXPECT_EQ(logic.size, dialog->paneSize(801));
  EXPECT_GT(logic.size.width, 100);

  // Requests before the next idle moment give one repaint.
  const int before = logic.paints;
  dialog->controls().invalidatePane(801);
  dialog->controls().invalidatePane(801);
  ASSERT_TRUE(waitFor([&] { return logic.paints > before; }));
  QTest::qWait(50);
  EXPECT_EQ(logic.paints, before + 1);
  // What the logic drew is on the pane.
  auto* pane = dynamic_cast<DialogPane*>(shown->control(801));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->surface().snapshot().pixelColor(10, 10), QColor(0, 0, 200));

  // The default button and the close box reach the logic; Cancel ends it.
  qobject_cast<QPushButton*>(shown->control(kIdOk))->click();
  shown->close();
  EXPECT_EQ(logic.commands, (std::vector<int>{kIdOk, kIdCancel}));
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_FALSE(shown->isVisible());
  dialog->raise();
  EXPECT_FALSE(shown->isVisible());
  main->destroy();
}

TEST(QtModelessDialog, TextGoesToTheClipboard) {
  ASSERT_TRUE(platform().setClipboardText("D from Cottrell a: 7.63e-6 cm2/s\n\xc2\xb5"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("D from Cottrell a: 7.63e-6 cm2/s\n\xc2\xb5"));
}

}  // namespace
}  // namespace tarnivex
