/*
 * Drives a real Qt main window and checks both what reaches its handler and what shows on its
 * widgets. A fixture builds and shows a window with a menu and an accelerator table for each test;
 * the tests act on it by key, click, menu action, timer or resize and compare the calls a handler
 * recorded. Reactions that arrive through the event loop are waited for by processing events, so a
 * test installs its handler first, then acts, waits and compares. Tests that need other callbacks
 * swap in a handler local to the test body.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "platform/qt/qt_window.h"
#include "qt_test_platform.h"

namespace tarnivex {
namespace {

using qttest::platform;
using qttest::waitFor;

// Keeps the window's reports in order of arrival. A close request is counted and answered with
// allowClose, which starts false, so closing is refused until a test permits it.
struct Recorder : WindowHandler {
  void onCommand(int id) override { commands.push_back(id); }
  void onTimer(int id) override { ticks.push_back(id); }
  bool onCloseRequest() override {
    ++closeRequests;
    return allowClose;
  }
  std::vector<int> commands;
  std::vector<int> ticks;
  int closeRequests = 0;
  bool allowClose = false;
};

// The run of blanks before F2 is part of the item's text, and the menu test expects it back
// unchanged. The separator takes up an index of its own, so the File popup has four entries and
// the separator is at index 2.
MenuDescription testMenu() {
  return {"MENU_1",
          {{"&File",
            {MenuItem::command(101, "&New"), MenuItem::command(102, "&Open              F2"),
             MenuItem::separatorLine(), MenuItem::command(108, "E&xit")}},
           {"&Options",
            {MenuItem::command(401, "&2 electrodes"), MenuItem::command(402, "&3 electrodes"),
             MenuItem::command(403, "&4 electrodes")}}}};
}

// GoogleTest constructs a new fixture for each test, so the window, the menu marks and the
// recorded calls never carry over from one test to the next.
class QtWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = platform().createMainWindow();
    // A second, non-owning pointer to the same window, through which the tests reach the Qt
    // widgets behind it; `window` keeps the ownership.
    qt = static_cast<QtWindow*>(window.get());
    window->setHandler(&recorder);
    window->setMenu(testMenu());
    window->setAccelerators(
        {"MAIN_ACCEL", {{Key::R, 201}, {Key::Escape, 203}, {Key::F2, 102}, {Key::X, 301}}});
    window->show();
    // Showing may need the event loop to finish. If it does not, the fatal assertion in SetUp
    // makes GoogleTest skip the test body, so no test goes on with a hidden window.
    ASSERT_TRUE(waitFor([&] { return qt->topLevel()->isVisible(); }));
  }
  // A handler local to a test body is already destroyed here while the window may still point to
  // it, so the pointer is cleared before the window itself goes.
  void TearDown() override { window->setHandler(nullptr); }

  // Reads the actions afresh on each call, so a removal shows in the next result but not in a list
  // fetched before it. The popup index counts from the left: 0 is File, 1 is Options.
  QList<QAction*> items(int popup) { return qt->menuBar()->actions().at(popup)->menu()->actions(); }

  // Declared before the window because members are destroyed in reverse order: the recorder
  // outlives the window that reports to it.
  Recorder recorder;
  std::unique_ptr<Window> window;
  QtWindow* qt = nullptr;
};

TEST_F(QtWindowTest, MenuShowsTheTextsExactlyAndFollowsCheckEnableAndRemove) {
  const QList<QAction*> popups = qt->menuBar()->actions();
  ASSERT_EQ(popups.size(), 2);
  EXPECT_EQ(popups[0]->text(), "&File");
  EXPECT_EQ(popups[1]->text(), "&Options");
  QList<QAction*> file = items(0);
  ASSERT_EQ(file.size(), 4);
  EXPECT_EQ(file[1]->text(), "&Open              F2");
  EXPECT_TRUE(file[2]->isSeparator());

  EXPECT_TRUE(window->removeMenuItem(403));
  // The second removal finds no item 403 any more and must say so.
  EXPECT_FALSE(window->removeMenuItem(403));
  EXPECT_TRUE(window->checkMenuItem(402, true));
  EXPECT_TRUE(window->enableMenuItem(101, false));
  // With 403 removed, index 0 is item 401 and index 1 is item 402, the checked one.
  QList<QAction*> options = items(1);
  ASSERT_EQ(options.size(), 2);
  EXPECT_FALSE(options[0]->isChecked());
  EXPECT_TRUE(options[1]->isChecked());
  EXPECT_FALSE(items(0)[0]->isEnabled());
  EXPECT_EQ(window->menuItemState(402), (MenuItemState{true, true}));

  // Choosing an item sends its command and changes no check mark.
  options[1]->trigger();
  options[0]->trigger();
  EXPECT_EQ(recorder.commands, (std::vector<int>{402, 401}));
  // Qt toggles a checkable action when it is triggered, which would have cleared the mark of 402.
  // The mark must stay as checkMenuItem set it, because only the program decides about it.
  EXPECT_TRUE(options[1]->isChecked());
  EXPECT_FALSE(options[0]->isChecked());
}

// The three electrode items gone, the Options popup still shows the
// separator above the items below it.
// The title is UTF-8: a file name in it shows as the system's other
// programs show it, a byte that is not UTF-8 as U+FFFD.
TEST_F(QtWindowTest, TheTitleIsShownDecodedAsUtf8) {
  window->setTitle("Tarnivex - [M\xC3\xBCller Zelle.els]");
  EXPECT_EQ(qt->topLevel()->windowTitle(),
            QString::fromUtf8(u8"Tarnivex - [M\u00FCller Zelle.els]"));
  // The program reads back the bytes it set, while Qt holds the decoded text.
  EXPECT_EQ(window->title(), "Tarnivex - [M\xC3\xBCller Zelle.els]");
  // 0xE4 opens a three-byte UTF-8 sequence that 0xFF cannot continue, and 0xFF is never valid, so
  // each of the two bytes becomes a U+FFFD of its own.
  window->setTitle("Tarnivex - [Messung_\xE4\xFF.els]");
  EXPECT_EQ(qt->topLevel()->windowTitle(),
            QString::fromUtf8(u8"Tarnivex - [Messung_\uFFFD\uFFFD.els]"));
}

TEST_F(QtWindowTest, ASeparatorLeftAtTheTopOfAPopupStaysVisible) {
  window->setMenu(
      {"MENU_1",
       {{"&Options",
         {MenuItem::command(401, "&2 electrodes"), MenuItem::command(402, "&3 electrodes"),
          MenuItem::command(403, "&4 electrodes"), MenuItem::separatorLine(),
          MenuItem::command(404, "&Electr off if pause")}}}});
  // Taking away the three commands above it leaves the separator as the first of two entries.
  for (int id : {401, 402, 403}) ASSERT_TRUE(window->removeMenuItem(id));
  QMenu* options = qt->menuBar()->actions().at(0)->menu();
  const QList<QAction*> entries = options->actions();
  ASSERT_EQ(entries.size(), 2);
  ASSERT_TRUE(entries[0]->isSeparator());
  options->popup(QPoint(0, 0));
  ASSERT_TRUE(waitFor([&] { return options->isVisible(); }));
  // By default QMenu collapses a separator at the top of a popup, and the action would still be in
  // the list. Only its geometry in the open popup tells whether it takes up room.
  EXPECT_GT(options->actionGeometry(entries[0]).height(), 0);
  EXPECT_GT(options->actionGeometry(entries[1]).top(), options->actionGeometry(entries[0]).top());
  options->hide();
}

TEST_F(QtWindowTest, PlainKeysSendCommandsAndModifiedKeysDoNothing) {
  QWidget* client = qt->client();
  QTest::keyClick(client, Qt::Key_R);
  QTest::keyClick(client, Qt::Key_Escape);
  QTest::keyClick(client, Qt::Key_F2);
  QTest::keyClick(client, Qt::Key_R, Qt::ShiftModifier);
  QTest::keyClick(client, Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(client, Qt::Key_R, Qt::AltModifier);
  QTest::keyClick(client, Qt::Key_Q);
  // The three plain keys give the ids of the accelerator table in the order pressed. R with Shift,
  // Control or Alt adds nothing, nor does Q, which the table does not hold.
  EXPECT_EQ(recorder.commands, (std::vector<int>{201, 203, 102}));
}

TEST_F(QtWindowTest, ToolBarButtonsAndStaticsSitAtTheirPixelsAndSendCommands) {
  window->addPushButton(201, "R", {0, 0, 30, 20});
  window->addStatic(-1, "", {240, 0, 321, 20}, StaticStyle::BlackFrame);
  window->addStatic(902, "", {250, 1, 315, 19}, StaticStyle::Text);
  EXPECT_TRUE(window->setControlText(902, "100 mV"));
  EXPECT_FALSE(window->setControlText(999, "x"));
  EXPECT_EQ(window->controlText(902), "100 mV");
  auto* button = qobject_cast<QPushButton*>(qt->control(201));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->geometry(), QRect(0, 0, 30, 20));
  // The window takes left, top, right and bottom, while QRect takes a width and a height: 315 -
  // 250 = 65 and 19 - 1 = 18.
  EXPECT_EQ(qt->control(902)->geometry(), QRect(250, 1, 65, 18));
  // A button that took the focus on a click would draw the following keys away from the client
  // area.
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(recorder.commands, (std::vector<int>{201}));
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the event go on to the widget, so counting does not suppress the
    // painting.
    return false;
  }
  int paints = 0;
};

// A text set outside a timer's tick is painted before setControlText
// returns, so that a long operation after it does not hide it; the texts a
// tick sets are painted once the tick has returned to the event loop.
TEST_F(QtWindowTest, TextsShowAtOnceAndThoseATickSetsOnceItReturns) {
  window->addStatic(903, "", {0, 0, 80, 20}, StaticStyle::Text);
  window->addStatic(905, "", {100, 0, 180, 20}, StaticStyle::Text);
  PaintCounter time;
  PaintCounter count;
  qt->control(903)->installEventFilter(&time);
  qt->control(905)->installEventFilter(&count);
  // Lets the first paints of the new controls happen now; left pending, they would blur the exact
  // count that follows.
  QApplication::processEvents();

  const int before = time.paints;
  ASSERT_TRUE(window->setControlText(903, "1.0 s"));
  // No events are processed between the call and this check, so the one added paint must have
  // happened inside setControlText.
  EXPECT_EQ(time.paints, before + 1);

  struct Tick : WindowHandler {
    void onTimer(int) override {
      // Both counters are summed at entry and again after the two texts are set; the difference is
      // what was painted during the tick. It adds up over all ticks and has to stay 0.
      const int entry = time->paints + count->paints;
      ++ticks;
      window->setControlText(903, std::to_string(ticks) + ".5 s");
      window->setControlText(905, std::to_string(ticks));
      paintedInside += time->paints + count->paints - entry;
    }
    Window* window = nullptr;
    PaintCounter* time = nullptr;
    PaintCounter* count = nullptr;
    int ticks = 0;
    int paintedInside = 0;
  } tick;
  tick.window = window.get();
  tick.time = &time;
  tick.count = &count;
  const int countPaints = count.paints;
  window->setHandler(&tick);
  ASSERT_TRUE(window->startTimer(7, 0));
  ASSERT_TRUE(waitFor([&] { return tick.ticks > 0; }));
  window->killTimer(7);
  window->setHandler(&recorder);
  EXPECT_EQ(tick.paintedInside, 0);
  EXPECT_TRUE(waitFor([&] { return count.paints > countPaints; }));
  // More than one tick may have run before the timer was killed, so the texts are compared with
  // the final tick count and not with 1.
  EXPECT_EQ(window->controlText(905), std::to_string(tick.ticks));
  EXPECT_EQ(window->controlText(903), std::to_string(tick.ticks) + ".5 s");
}

// A logic that waits for a few ticks of the main window inside the dialog,
// tries the keys there, and closes.
class WaitingLogic : public DialogLogic {
 public:
  WaitingLogic(Recorder& recorder, QWidget* mainClient)
      : recorder_(recorder), client_(mainClient) {}
  void onInit(DialogControls& c) override { c.startTimer(1, 10); }
  void onTimer(DialogControls& c, int) override {
    // Sent on every tick of the dialog's timer to the main window's client, where R would normally
    // give command 201. The test later expects no command at all.
    QTest::keyClick(client_, Qt::Key_R);
    // The main window's timer fills recorder_.ticks while the dialog is open. If it stood still
    // during a modal dialog, the count would never reach 4 and the dialog would not end.
    if (recorder_.ticks.size() >= 4) {
      ticksInside = recorder_.ticks.size();
      c.endDialog(kIdOk);
    }
  }
  std::size_t ticksInside = 0;

 private:
  Recorder& recorder_;
  QWidget* client_;
};

TEST_F(QtWindowTest, TimersTickWhileAModalDialogIsOpenAndKeysWait) {
  ASSERT_TRUE(window->startTimer(0, 5));
  WaitingLogic logic(recorder, qt->client());
  DialogTemplate dialog{"WAIT", "Wait", 10, 10, 100, 50, {}};
  EXPECT_EQ(platform().runDialog(dialog, logic), kIdOk);
  EXPECT_GE(logic.ticksInside, 4u);
  EXPECT_TRUE(recorder.commands.empty());
  EXPECT_TRUE(window->killTimer(0));
  EXPECT_FALSE(window->killTimer(0));
  const std::size_t ticks = recorder.ticks.size();
  // A condition that never holds turns waitFor into a pause that still processes events: 40 ms
  // would be enough for several ticks of the 5 ms timer if it were still running.
  waitFor([] { return false; }, 40);
  EXPECT_EQ(recorder.ticks.size(), ticks);
}

TEST_F(QtWindowTest, CloseAsksTheHandlerAndEndsOnlyWhenAllowed) {
  // The first close goes through the Qt widget, as from the title bar, and the second through the
  // window's own close(); both must ask the handler.
  qt->topLevel()->close();
  EXPECT_EQ(recorder.closeRequests, 1);
  EXPECT_FALSE(window->isDestroyed());
  EXPECT_TRUE(qt->topLevel()->isVisible());
  recorder.allowClose = true;
  window->close();
  EXPECT_EQ(recorder.closeRequests, 2);
  EXPECT_TRUE(window->isDestroyed());
  EXPECT_FALSE(qt->topLevel()->isVisible());
  // A destroyed window refuses new timers, although the object itself still exists.
  EXPECT_FALSE(window->startTimer(0, 10));
}

TEST_F(QtWindowTest, AClickThatActivatesTheWindowSaysSoBeforeTheClick) {
  struct Activations : Recorder {
    void onActivate(Activation a) override {
      events.push_back(a == Activation::ClickActive ? "click"
                       : a == Activation::Active    ? "active"
                                                    : "inactive");
    }
    void onLeftButtonDown(Point) override { events.push_back("down"); }
    std::vector<std::string> events;
  } seen;
  window->setHandler(&seen);
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(waitFor([&] { return other.isActiveWindow(); }));
  // Drops the events from the loss of activation, so that index 0 is the first event caused by the
  // click.
  seen.events.clear();
  QTest::mouseClick(qt->client(), Qt::LeftButton, {}, QPoint(300, 300));
  ASSERT_GE(seen.events.size(), 2u);
  EXPECT_EQ(seen.events[0], "click");
  EXPECT_EQ(seen.events[1], "down");

  // Activated by the program (or the keyboard) a while later: no click
  // activation.
  waitFor([] { return false; }, 500);
  other.activateWindow();
  ASSERT_TRUE(waitFor([&] { return other.isActiveWindow(); }));
  seen.events.clear();
  qt->topLevel()->activateWindow();
  ASSERT_TRUE(waitFor([&] { return qt->topLevel()->isActiveWindow(); }));
  // A little more event processing gives a late or repeated activation the chance to arrive before
  // the exact counts are checked.
  waitFor([] { return false; }, 20);
  EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "click"), 0);
  EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "active"), 1);
}

TEST_F(QtWindowTest, ADoubleClickComesAsThePressOfItsFirstClickThenTheDoubleClick) {
  struct Clicks : Recorder {
    void onLeftButtonDown(Point p) override { events.push_back({"down", p}); }
    void onLeftDoubleClick(Point p) override { events.push_back({"double", p}); }
    std::vector<std::pair<std::string, Point>> events;
  } clicks;
  window->setHandler(&clicks);
  // Through the window system's queue, as the system delivers the clicks
  // (the application makes the double click of the second press).
  QWindow* top = qt->topLevel()->windowHandle();
  // Qt delivers to the top-level window, whose origin lies above the menu bar, so the client point
  // is mapped first. The handler must get the client point (30, 200) back.
  const QPoint at = qt->client()->mapTo(qt->topLevel(), QPoint(30, 200));
  QTest::mouseDClick(top, Qt::LeftButton, {}, at);
  QTest::mouseDClick(top, Qt::RightButton, {}, at);
  waitFor([] { return false; }, 50);
  // The second press appears only as the double click, not as another "down", and the right
  // button's double click adds nothing.
  const std::vector<std::pair<std::string, Point>> expected = {{"down", {30, 200}},
                                                               {"double", {30, 200}}};
  EXPECT_EQ(clicks.events, expected);
}

TEST_F(QtWindowTest, ResizeReportsTheClientSizeAndRepaints) {
  struct Sizes : Recorder {
    void onSize(Size s) override { sizes.push_back(s); }
    void onPaint(DrawContext&) override { ++paints; }
    std::vector<Size> sizes;
    int paints = 0;
  } sizes;
  window->setHandler(&sizes);
  const QSize top = qt->topLevel()->size();
  // What the window needs in height beyond its client area. If that is 22, for example, a window
  // 422 high leaves the client the 400 expected below.
  const int menuHeight = top.height() - window->clientSize().height;
  qt->topLevel()->resize(640, 400 + menuHeight);
  ASSERT_TRUE(waitFor([&] { return sizes.paints > 0; }));
  ASSERT_FALSE(sizes.sizes.empty());
  // Only the last report counts, since more than one size may be reported on the way.
  EXPECT_EQ(sizes.sizes.back(), (Size{640, 400}));
  EXPECT_EQ(window->clientSize(), (Size{640, 400}));
  EXPECT_EQ(qt->surface().bounds().size(), QSize(640, 400));
}

}  // namespace
}  // namespace tarnivex
