/*
 * Runs template dialogs, file dialogs and the help window on real Qt widgets. For template dialogs
 * a DialogLogic object does the checking: runDialog builds the controls, calls onInit, passes user
 * actions to onCommand and returns the value given to endDialog. Because the call blocks, the
 * user's part is played from timers started in onInit, or, for file dialogs, from actions handed
 * to whenOpen beforehand. The file dialog tests also watch the process's current directory, which
 * a successful choice changes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_help_viewer.h"
#include "qt_test_platform.h"

namespace tarnivex {
namespace {

using qttest::platform;
using qttest::waitFor;
using qttest::whenOpen;

// The file name field of an open file dialog; without one the test fails
// and the dialog is rejected.
QLineEdit* fileNameField(QFileDialog* dialog) {
  // Finds the field by the object name it has in Qt's own file dialog; a native system dialog
  // would have no such child.
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (name == nullptr) {
    ADD_FAILURE() << "no file name field";
    dialog->reject();
  }
  return name;
}

// Positions and sizes are in dialog units, so the pixels depend on the font. The drop-down list's
// height of 40 is not its closed height, which is checked separately. Ids 105 and 106 are
// consecutive because checkRadioButton takes a group as a first and last id.
DialogTemplate potentialTemplate() {
  return {"POTENTIAL",
          "Potential",
          18,
          18,
          111,
          63,
          {{kNoId, ControlKind::Text, "Electrode potential", 7, 7, 62, 8},
           {101, ControlKind::Edit, "", 12, 33, 45, 12, false},
           {104, ControlKind::DropDownList, "", 12, 48, 45, 40},
           {105, ControlKind::RadioButton, "Zero", 60, 5, 30, 12},
           {106, ControlKind::RadioButton, "Range", 60, 17, 30, 12},
           {kIdOk, ControlKind::DefaultPushButton, "&OK", 72, 23, 32, 14},
           {kIdCancel, ControlKind::PushButton, "&Cancel", 72, 40, 32, 14}}};
}

// Checks the dialog as built, then acts as the user from a timer.
class GeometryLogic : public DialogLogic {
 public:
  void onInit(DialogControls& c) override {
    auto& dialog = dynamic_cast<QtDialog&>(c);
    // The units of the font, widened for the edit field's number.
    const DialogBaseUnits base = QtDialog::baseUnits(dialog.font(), potentialTemplate());
    // Fitting the edit fields may widen the horizontal unit but leaves the vertical one alone.
    EXPECT_GE(base.width, QtDialog::baseUnits(dialog.font()).width);
    EXPECT_EQ(base.height, QtDialog::baseUnits(dialog.font()).height);
    EXPECT_GT(base.width, 3);
    EXPECT_GT(base.height, 8);
    // Expected sizes come from converted edges, with the position included. Converting width and
    // height alone could be one pixel off through rounding.
    const Rect frame = dialogRectToPixels(18, 18, 111, 63, base);
    EXPECT_EQ(dialog.size(), QSize(frame.width(), frame.height()));
    const Rect edit = dialogRectToPixels(12, 33, 45, 12, base);
    EXPECT_EQ(dialog.control(101)->geometry(),
              QRect(edit.left, edit.top, edit.width(), edit.height()));
    const Rect ok = dialogRectToPixels(72, 23, 32, 14, base);
    EXPECT_EQ(dialog.control(kIdOk)->geometry(), QRect(ok.left, ok.top, ok.width(), ok.height()));
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.control(kIdOk))->isDefault());
    // A closed drop-down list keeps its natural height.
    EXPECT_LT(dialog.control(104)->height(), dialogYToPixels(40, base));
    EXPECT_EQ(dialog.caption(), "Potential");

    c.setText(101, "100 mV");
    c.addListItem(104, "1 V");
    c.addListItem(104, "10 V");
    // Adding items selects none of them; -1 means no selection.
    EXPECT_EQ(c.selectedListItem(104), -1);
    c.selectListItem(104, 1);
    // The arguments are the first id, the last id and the one to check. Checking 106 and then 105
    // shows that the second call clears the first choice.
    c.checkRadioButton(105, 106, 106);
    c.checkRadioButton(105, 106, 105);
    EXPECT_TRUE(c.isChecked(105));
    EXPECT_FALSE(c.isChecked(106));
    // Qt ignores an attempt to uncheck the chosen button of an exclusive group, so this shows that
    // the dialog can still leave the group with no choice.
    c.setChecked(105, false);
    EXPECT_FALSE(c.isChecked(105));
    // The typing has to wait until onInit has returned and the dialog handles events. Passing the
    // dialog as context cancels the timer if the dialog is destroyed first.
    QTimer::singleShot(50, &dialog, [&dialog] {
      auto* edit = qobject_cast<QLineEdit*>(dialog.control(101));
      // Clearing by program is not reported as a change. The seven reports counted at the end
      // match the seven characters of "-250 mV" typed next.
      edit->clear();
      QTest::keyClicks(edit, "-250 mV");
      QTest::mouseClick(qobject_cast<QPushButton*>(dialog.control(kIdOk)), Qt::LeftButton);
    });
  }
  void onCommand(DialogControls& c, int id, ControlNotification n) override {
    // Focus moves are left out, since clicking from field to button would add ids and upset the
    // count of typed changes.
    if (n != ControlNotification::FocusIn && n != ControlNotification::FocusOut) {
      seen.push_back(id);
    }
    if (id == kIdOk) {
      // Values are read while the dialog is still open, before the base class handles OK and ends
      // it.
      text = c.text(101);
      list = c.selectedListItem(104);
    }
    DialogLogic::onCommand(c, id, n);
  }
  std::vector<int> seen;
  std::string text;
  // Starts at -2, which is neither an index nor the -1 for no selection, so a run that never
  // reached OK is recognised.
  int list = -2;
};

TEST(QtDialogTest, ControlsArePlacedInDialogUnitsAndReportTheirCommands) {
  GeometryLogic logic;
  EXPECT_EQ(platform().runDialog(potentialTemplate(), logic), kIdOk);
  EXPECT_EQ(logic.text, "-250 mV");
  EXPECT_EQ(logic.list, 1);
  ASSERT_FALSE(logic.seen.empty());
  EXPECT_EQ(logic.seen.back(), kIdOk);
  // Typing reported each change; the program's own setText did not.
  EXPECT_EQ(std::count(logic.seen.begin(), logic.seen.end(), 101), 7);
}

// Escape arrives as a click on Cancel and closes nothing by itself: this logic does not call the
// base handler, so the dialog stays open until endDialog(5) at 80 ms. Had Escape closed it, the
// result would not be 5.
TEST(QtDialogTest, EscapeAsksTheLogicAndASetUpThatEndsSkipsTheDialog) {
  struct Refusing : DialogLogic {
    void onInit(DialogControls& c) override {
      QTimer::singleShot(
          30, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
      QTimer::singleShot(80, [&c] { c.endDialog(5); });
    }
    void onCommand(DialogControls&, int id, ControlNotification n) override {
      if (n == ControlNotification::Clicked) {
        ids.push_back(id);
      }
    }
    std::vector<int> ids;
  } refusing;
  EXPECT_EQ(platform().runDialog(potentialTemplate(), refusing), 5);
  EXPECT_EQ(refusing.ids, (std::vector<int>{kIdCancel}));

  // Ending the dialog inside onInit must make runDialog return at once with that value; nothing
  // else here would ever close it.
  struct Immediate : DialogLogic {
    void onInit(DialogControls& c) override { c.endDialog(9); }
  } immediate;
  EXPECT_EQ(platform().runDialog(potentialTemplate(), immediate), 9);
}

// A one-line text is widened beyond its template size when the font needs more room. Here 20 units
// are five average characters, as one is 4 units wide, for a text of 22 characters.
TEST(QtDialogTest, OneLineTextsShowTheirWholeText) {
  struct Check : DialogLogic {
    void onInit(DialogControls& c) override {
      auto& dialog = dynamic_cast<QtDialog&>(c);
      auto* label = qobject_cast<QLabel*>(dialog.control(103));
      ASSERT_NE(label, nullptr);
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
      EXPECT_FALSE(label->wordWrap());
      // The widened label must still end inside the dialog, or its last letters would be cut off.
      EXPECT_LE(label->geometry().right(), dialog.width());
      c.endDialog(kIdOk);
    }
  } check;
  const DialogTemplate narrow{"NARROW",
                              "Narrow",
                              0,
                              0,
                              40,
                              30,
                              {{103, ControlKind::Text, "Measurement system and", 8, 8, 20, 8}}};
  EXPECT_EQ(platform().runDialog(narrow, check), kIdOk);
}

TEST(QtFileDialogTest, ShowsTheProgramsFilterTextsAndReportsTheChosenFilter) {
  QTemporaryDir dir;
  // The file has to exist because the request sets mustExist; its content does not matter.
  QFile setup(dir.filePath("cell.$el"));
  ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
  setup.close();
  // An accepted choice changes the directory of the whole process, so the old one is kept and
  // restored at the end for other tests.
  const QString before = QDir::currentPath();

  FileDialogRequest request;
  request.filters = {{"Measuring data   (*.els)", "*.els"},
                     {"Text file data      (*.txt)", "*.txt"},
                     {"Experiment setup (*.$el)", "*.$el"}};
  // Filter indexes count from 1 in requests and results, while the combo box counts from 0: entry
  // 2 chosen below is reported as 3.
  request.filterIndex = 1;
  request.initialDirectory = dir.path().toStdString();
  request.defaultExtension = "els";
  request.mustExist = true;

  QStringList shown;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types == nullptr) {
      ADD_FAILURE() << "no file type list";
      dialog->reject();
      return;
    }
    for (int i = 0; i < types->count(); ++i) {
      shown << types->itemText(i);
    }
    types->setCurrentIndex(2);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, and the dialog applies
    // the filter on that signal.
    emit types->activated(2);
    QLineEdit* name = fileNameField(dialog);
    if (name == nullptr) {
      return;
    }
    name->setText(dir.filePath("cell.$el"));
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own checks still run.
    static_cast<QDialog*>(dialog)->accept();
  });
  const FileDialogResult result = platform().openFileDialog(request);
  EXPECT_EQ(shown, (QStringList{"Measuring data   (*.els)", "Text file data      (*.txt)",
                                "Experiment setup (*.$el)"}));
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.filterIndex, 3);
  EXPECT_EQ(result.fileTitle, "cell.$el");
  // Compared in canonical form, since the temporary folder may be reached through a symbolic link.
  EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());

  // Save: a name without an extension gets the default one; cancelling
  // reports the filter shown and leaves the directory alone.
  request.mustExist = false;
  // Filter 2 is for *.txt, yet "run1" becomes "run1.els": the extension added is the request's
  // default, not the filter's.
  request.filterIndex = 2;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    QLineEdit* name = fileNameField(dialog);
    if (name == nullptr) {
      return;
    }
    name->setText("run1");
    static_cast<QDialog*>(dialog)->accept();
  });
  const FileDialogResult saved = platform().saveFileDialog(request);
  EXPECT_TRUE(saved.accepted);
  EXPECT_EQ(saved.fileTitle, "run1.els");
  EXPECT_EQ(saved.filterIndex, 2);

  whenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  const FileDialogResult cancelled = platform().saveFileDialog(request);
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_EQ(cancelled.filterIndex, 2);
  QDir::setCurrent(before);
}

// The dialog sees a name that is not UTF-8 with U+FFFD in place of its
// bytes; handing that back would name another file, so it is refused with
// a message and the dialog stays for another choice.
TEST(QtFileDialogTest, ANameThatIsNotUtf8IsRefusedNeverReplaced) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  // The two bytes after the underscore are not valid UTF-8, so the dialog lists the name with two
  // U+FFFD characters.
  const std::string bytes = folder + "/Messung_\xE4\xFF.els";
  QFile file(QString::fromStdString(folder + "/placeholder"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // A QString cannot carry these raw bytes, so the file is made under a plain name and renamed
  // through the C library, which takes bytes as they are.
  ASSERT_EQ(std::rename((folder + "/placeholder").c_str(), bytes.c_str()), 0);
  const QString before = QDir::currentPath();

  FileDialogRequest request;
  request.filters = {{"Measuring data   (*.els)", "*.els"}};
  request.initialDirectory = folder;
  QString refusal;
  int dialogs = 0;
  whenOpen<QFileDialog>([&](QFileDialog* dialog) {
    ++dialogs;
    QLineEdit* name = fileNameField(dialog);
    if (name == nullptr) return;
    // As the dialog lists it.
    name->setText(QString::fromUtf8(u8"Messung_\uFFFD\uFFFD.els"));
    // Each step is set up before the action that leads to it: the message box before the file
    // dialog is accepted, and the second file dialog before the message box is closed. In the
    // other order a dialog could open with nobody to answer it.
    whenOpen<QMessageBox>([&](QMessageBox* box) {
      refusal = box->text();
      whenOpen<QFileDialog>([&](QFileDialog* again) {
        ++dialogs;
        again->reject();
      });
      box->accept();
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  const FileDialogResult result = platform().saveFileDialog(request);
  EXPECT_FALSE(result.accepted);
  // Two dialogs: the first choice that was refused, and the one shown again, which is cancelled.
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(
      refusal.startsWith(QString::fromUtf8(u8"The file \"") + dir.path() +
                         QString::fromUtf8(u8"/Messung_\uFFFD\uFFFD.els\" cannot be chosen")))
      << refusal.toStdString();
  EXPECT_EQ(QDir::currentPath(), before);
  // Nothing was made under the name the dialog showed.
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QString::fromUtf8(u8"/Messung_\uFFFD\uFFFD.els")));
}

TEST(QtHelpTest, OpensTheDocumentAtItsIndexAndFollowsLinks) {
  static const HelpDocumentPage pages[] = {
      {"index.html", "Contents", "<h1>Contents</h1><p><a href=\"run.html\">Running</a></p>"},
      {"run.html", "Running", "<h1>Running a measurement</h1>"}};
  const HelpDocument document{"TARNIVEX.HLP", "Tarnivex Help", "index.html", pages};
  // Returns without waiting for the window to close, so the test can look for it among the
  // top-level widgets afterwards. Hidden help windows are passed over.
  platform().showHelp(document);
  HelpWindow* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* h = dynamic_cast<HelpWindow*>(w); h != nullptr && h->isVisible()) {
      help = h;
    }
  }
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), "Tarnivex Help");
  EXPECT_TRUE(help->browser()->toPlainText().contains("Contents"));
  // Setting the source stands for a click on the link; the page is found by name in the document's
  // table, not on disk.
  help->browser()->setSource(QUrl("run.html"));
  EXPECT_TRUE(help->browser()->toPlainText().contains("Running a measurement"));
  help->close();
}

}  // namespace
}  // namespace tarnivex
