// The edit fields of the program's dialogs, built by the Qt layer from their
// templates: each holds a quarter of its width in characters of a number and
// takes no more characters than the program reads of it, and a field that
// does not scroll refuses what does not fit; what was typed is never moved
// or reordered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_dialog.h"
#include "qt_test_platform.h"
#include "resources/about_dialog.h"
#include "resources/axis_dialog_templates.h"
#include "resources/calibration_dialog_templates.h"
#include "resources/description_dialog_template.h"
#include "resources/hardware_dialog_templates.h"
#include "resources/page_setup_dialog_template.h"
#include "resources/parameter_dialog_templates.h"
#include "resources/parameters_dialog_template.h"

namespace tarnivex {
namespace {

using qttest::platform;
using qttest::whenOpen;

const std::vector<const DialogTemplate*>& everyDialog() {
  static const std::vector<const DialogTemplate*> dialogs{&timeAxisDialogTemplate(),
                                                          &currentAxisDialogTemplate(),
                                                          &potentialCalibrationTemplate(),
                                                          &currentCalibrationTemplate(),
                                                          &adcInputDialogTemplate(),
                                                          &moduleTestDialogTemplate(),
                                                          &potentialDialogTemplate(),
                                                          &dampingDialogTemplate(),
                                                          &periodDialogTemplate(),
                                                          &descriptionDialogTemplate(),
                                                          &pageSetupDialogTemplate(),
                                                          &parametersDialogTemplate(),
                                                          &aboutDialog()};
  return dialogs;
}

// Runs the real dialog of the template and, once it is on the screen, `act`
// on it; then closes it.
void onOpenDialog(const DialogTemplate& dialog, const std::function<void(QtDialog&)>& act) {
  struct Logic : DialogLogic {
    void onInit(DialogControls&) override {}
  } logic;
  whenOpen<QDialog>([&act](QDialog* open) {
    auto* built = dynamic_cast<QtDialog*>(open);
    if (built == nullptr) {
      ADD_FAILURE() << "the open dialog is not the template's";
      open->reject();
      return;
    }
    act(*built);
    built->endDialog(kIdOk);
  });
  EXPECT_EQ(platform().runDialog(dialog, logic), kIdOk) << dialog.name;
}

// Types into the field as the user does, from an empty field.
void typeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->clear();
  QTest::keyClicks(edit, text);
}

QRect cursorRect(QLineEdit* edit) { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

// Whether the whole text shows: with the cursor at its end, the first
// character still lies at the field's left edge.
bool showsWholeText(QLineEdit* edit) {
  edit->end(false);
  edit->repaint();
  const int left = cursorRect(edit).left();
  edit->home(false);
  edit->repaint();
  const int atHome = cursorRect(edit).left();
  edit->end(false);
  edit->repaint();
  const int atEnd = cursorRect(edit).left();
  const int width = edit->fontMetrics().horizontalAdvance(edit->text());
  return left == atEnd && atEnd - atHome >= width - 1 && cursorRect(edit).right() < edit->width();
}

TEST(QtEditFieldsTest, EveryEditFieldOfEveryDialogHoldsAQuarterOfItsWidthInNumberCharacters) {
  const QString numberCharacters = QStringLiteral("0123456789-.");
  int fields = 0;
  for (const DialogTemplate* dialog : everyDialog()) {
    onOpenDialog(*dialog, [&](QtDialog& built) {
      for (const ControlTemplate& c : dialog->controls) {
        if (c.kind != ControlKind::Edit) continue;
        ++fields;
        auto* edit = qobject_cast<QLineEdit*>(built.control(c.id));
        ASSERT_NE(edit, nullptr) << dialog->name << " " << c.id;
        const int characters = c.width / 4;
        const std::string where = dialog->name + " field " + std::to_string(c.id) + " (" +
                                  std::to_string(c.width) + " units, " +
                                  std::to_string(characters) + " characters)";
        for (const QChar character : numberCharacters) {
          const QString text(characters, character);
          typeInto(edit, text);
          EXPECT_EQ(edit->text(), text) << where;
          EXPECT_TRUE(showsWholeText(edit)) << where << ": " << text.toStdString();
        }
        // The characters the program reads of the field are all it takes:
        // typed beyond, the rest is refused and what was typed stays.
        ASSERT_GT(c.textLimit, 0) << where;
        const QString typed(c.textLimit + 3, QLatin1Char('1'));
        typeInto(edit, typed);
        EXPECT_TRUE(typed.startsWith(edit->text())) << where;
        if (c.autoHScroll) {
          EXPECT_EQ(edit->text().size(), c.textLimit) << where;
        } else {
          EXPECT_LE(edit->text().size(), c.textLimit) << where;
        }
      }
    });
  }
  // The dialogs with fields were all there.
  EXPECT_GE(fields, 30);
}

TEST(QtEditFieldsTest, AFullFieldRefusesFurtherCharactersAndKeepsWhatWasTyped) {
  using namespace potential_calibration;
  onOpenDialog(potentialCalibrationTemplate(), [](QtDialog& built) {
    auto* real = qobject_cast<QLineEdit*>(built.control(kRealPotential));
    ASSERT_NE(real, nullptr);
    // A meter's readings fit whole.
    for (const QString& reading : {QStringLiteral("1995.024"), QStringLiteral("-1999.97")}) {
      typeInto(real, reading);
      EXPECT_EQ(real->text(), reading);
    }
    // Typed past the width: what fits stays as typed, the rest is refused.
    const QString typed = QStringLiteral("-2.00012345000000000000");
    typeInto(real, typed);
    const QString kept = real->text();
    EXPECT_GE(kept.size(), 8);
    EXPECT_LT(kept.size(), typed.size());
    EXPECT_TRUE(typed.startsWith(kept)) << kept.toStdString();
    EXPECT_EQ(real->cursorPosition(), kept.size());
    // A character typed into the middle of the full field changes nothing.
    real->setCursorPosition(3);
    QTest::keyClicks(real, QStringLiteral("9"));
    EXPECT_EQ(real->text(), kept);
    EXPECT_EQ(real->cursorPosition(), 3);
    // Room made again takes characters again.
    QTest::keyClick(real, Qt::Key_Backspace);
    QTest::keyClicks(real, QStringLiteral("7"));
    EXPECT_EQ(real->text(), kept.left(2) + "7" + kept.mid(3));
  });
}

}  // namespace
}  // namespace tarnivex
