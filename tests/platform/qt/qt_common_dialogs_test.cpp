/*
 * Opens the message, colour, font and print dialogs through the platform interface and answers
 * them as a user would. A test first hands whenOpen an action, then makes the call that blocks
 * while the dialog is open; the action runs during that call, notes what is shown and has to close
 * the dialog so that the call returns. What it noted lives in locals captured by reference and is
 * compared afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "qt_test_platform.h"

namespace tarnivex {
namespace {

using qttest::platform;
using qttest::whenOpen;

TEST(QtMessageBox, ShowsTextCaptionIconAndButtonsAndReturnsTheAnswer) {
  // One call and its outcome: the buttons and icon asked for, the icon and button texts Qt should
  // show, the button to press and the answer expected back.
  struct Case {
    MessageButtons buttons;
    MessageIcon icon;
    QMessageBox::Icon shownIcon;
    QStringList shownButtons;
    QString press;
    MessageAnswer answer;
  };
  // Exclamation maps to Qt's Warning and Stop to its Critical. YesNoCancel appears twice so that
  // both No and Cancel are seen to come back as themselves.
  const Case cases[] = {
      {MessageButtons::Ok,
       MessageIcon::Exclamation,
       QMessageBox::Warning,
       {"OK"},
       "OK",
       MessageAnswer::Ok},
      {MessageButtons::YesNoCancel,
       MessageIcon::Exclamation,
       QMessageBox::Warning,
       {"Yes", "No", "Cancel"},
       "No",
       MessageAnswer::No},
      {MessageButtons::YesNoCancel,
       MessageIcon::Question,
       QMessageBox::Question,
       {"Yes", "No", "Cancel"},
       "Cancel",
       MessageAnswer::Cancel},
      {MessageButtons::OkCancel,
       MessageIcon::Stop,
       QMessageBox::Critical,
       {"OK", "Cancel"},
       "OK",
       MessageAnswer::Ok},
      {MessageButtons::YesNo,
       MessageIcon::Information,
       QMessageBox::Information,
       {"Yes", "No"},
       "Yes",
       MessageAnswer::Yes},
  };
  for (const Case& c : cases) {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    // Has to be set up before messageBox is called, since that call does not return until the box
    // is closed.
    whenOpen<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      for (QAbstractButton* b : box->buttons()) {
        // Qt marks the shortcut letter with an ampersand, as in "&Yes"; it is removed so that the
        // plain words compare equal.
        buttons << b->text().remove('&');
      }
      for (QAbstractButton* b : box->buttons()) {
        if (b->text().remove('&') == c.press) {
          b->click();
          return;
        }
      }
      // With no matching button the box is still closed, so the test fails with a message instead
      // of waiting for good.
      ADD_FAILURE() << "no button " << c.press.toStdString();
      box->reject();
    });
    const MessageAnswer answer =
        platform().messageBox("Data not saved. Save the file?", "Tarnivex", c.buttons, c.icon);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(text, "Data not saved. Save the file?");
    EXPECT_EQ(caption, "Tarnivex");
    EXPECT_EQ(icon, c.shownIcon);
    // Both lists are sorted: the test fixes which buttons are there, not the order in which the
    // box returns them.
    std::sort(buttons.begin(), buttons.end());
    QStringList expected = c.shownButtons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
  }
}

// A message names files as UTF-8, a byte that is not UTF-8 as U+FFFD.
TEST(QtMessageBox, ShowsAFileNameInItsTextDecodedAsUtf8) {
  QString text;
  whenOpen<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->accept();
  });
  platform().messageBox("Cannot read \"M\xC3\xBCller Zelle_\xFF.els\".", "Tarnivex",
                        MessageButtons::Ok, MessageIcon::Exclamation);
  EXPECT_EQ(text, QString::fromUtf8(u8"Cannot read \"M\u00FCller Zelle_\uFFFD.els\"."));
}

TEST(QtColorDialog, StartsFromTheColourAndKeepsTheCustomColours) {
  CustomColors custom;
  // All slots start white, so the colour put in slot 3 can be recognised in the dialog.
  custom.fill(kWhite);
  custom[3] = rgb(1, 2, 3);
  QColor initial;
  QColor customShown;
  whenOpen<QColorDialog>([&](QColorDialog* dialog) {
    initial = dialog->currentColor();
    // Qt keeps custom colours for the whole application, not per dialog, so they are read and set
    // through static functions. Slot 5 set here must come back in the caller's array after the
    // dialog closes.
    customShown = QColorDialog::customColor(3);
    QColorDialog::setCustomColor(5, QColor(9, 8, 7));
    dialog->setCurrentColor(QColor(0, 128, 255));
    dialog->accept();
  });
  const std::optional<Color> chosen = platform().chooseColor(rgb(255, 0, 0), custom);
  EXPECT_EQ(chosen, rgb(0, 128, 255));
  EXPECT_EQ(initial, QColor(255, 0, 0));
  EXPECT_EQ(customShown, QColor(1, 2, 3));
  EXPECT_EQ(custom[5], rgb(9, 8, 7));

  // Cancelling gives nullopt and not the starting colour, so a caller can tell it from choosing
  // the same colour again.
  whenOpen<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(platform().chooseColor(rgb(255, 0, 0), custom), std::nullopt);
}

TEST(QtFontDialog, ReturnsTheFontWithItsColour) {
  FontChoice initial;
  initial.font.faceName = "DejaVu Serif";
  initial.font.height = 16;
  initial.color = rgb(128, 0, 0);
  // Waits for a plain QDialog, because the font chooser is a child inside an outer dialog that
  // also holds the colour list.
  whenOpen<QDialog>([](QDialog* dialog) {
    auto* fonts = dialog->findChild<QFontDialog*>();
    // Looks among direct children only; a deeper search could return a combo box that belongs to
    // the font chooser itself.
    auto* colors = dialog->findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (fonts == nullptr || colors == nullptr) {
      ADD_FAILURE() << "font dialog parts missing";
      dialog->reject();
      return;
    }
    // The starting colour 128, 0, 0 must be found in the list by its value and shown under its
    // name.
    EXPECT_EQ(colors->currentText(), "Maroon");
    // The chooser opens on the face's own normal style; the user picks its
    // italic one.
    QFont font = fonts->currentFont();
    EXPECT_FALSE(QFontInfo(font).italic());
    font.setStyleName(QStringLiteral("Italic"));
    fonts->setCurrentFont(font);
    colors->setCurrentIndex(colors->findText("Blue"));
    dialog->accept();
  });
  const std::optional<FontChoice> chosen = platform().chooseFont(initial);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(chosen->font.italic);
  EXPECT_EQ(chosen->color, rgb(0, 0, 255));
  // Height may differ by one, which leaves room for rounding on the way through the Qt font.
  EXPECT_NEAR(chosen->font.height, 16, 1);
}

}  // namespace
}  // namespace tarnivex

namespace tarnivex {
namespace {

// Printing into a file: the dialog shows the offered file, and hands back
// the file chosen and a page in memory; nothing is written to the file.
TEST(QtPrintDialog, OffersTheSelectionAndTheFileAndHandsBackAPageInMemory) {
  // A folder of this run's own: other runs may print at the same time.
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString offered = folder.filePath(QStringLiteral("offered.pdf"));
  const QString pdf = folder.filePath(QStringLiteral("print-test.pdf"));
  bool selectionOffered = false;
  QString shownFile;
  whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
    selectionOffered = dialog->testOption(QAbstractPrintDialog::PrintSelection);
    // As a user on a machine without a printer: print to a PDF file, the
    // selection only.
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    // These are the object names inside Qt's own print dialog. If one is not found, the test fails
    // and rejects the dialog so that choosePrinter can return.
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* selection = dialog->findChild<QRadioButton*>(QStringLiteral("printSelection"));
    if (printers == nullptr || file == nullptr || selection == nullptr) {
      ADD_FAILURE() << "print dialog parts missing";
      dialog->reject();
      return;
    }
    shownFile = file->text();
    // Printing to a PDF file is the last entry of the printer list, after any real printers.
    printers->setCurrentIndex(printers->count() - 1);
    // Setting the index sends no signal when that entry is already current, as on a machine with
    // no printer. Sending it by hand makes the dialog switch to file output in both cases.
    emit printers->currentIndexChanged(printers->count() - 1);
    file->setText(pdf);
    selection->click();
    dialog->accept();
  });
  std::optional<PrintJob> job = platform().choosePrinter(offered.toStdString());
  ASSERT_TRUE(job.has_value());
  EXPECT_TRUE(selectionOffered);
  EXPECT_EQ(shownFile, offered);
  EXPECT_TRUE(job->selectionOnly);
  // A job holds either a printer or a PDF page; choosing the file leaves the printer pointer null.
  EXPECT_EQ(job->printer, nullptr);
  ASSERT_NE(job->pdf, nullptr);
  EXPECT_EQ(job->pdfFile, pdf.toStdString());
  PrinterContext& page = job->pdf->context();
  EXPECT_EQ(page.resolution().y, 300);
  // There are no bytes before the document is drawn. The order is startDocument, drawing, endPage,
  // endDocument, and the finished bytes are fetched after that.
  EXPECT_TRUE(job->pdf->bytes().empty());
  EXPECT_TRUE(page.startDocument("Tarnivex"));
  page.rectangle({100, 100, 400, 400});
  EXPECT_TRUE(page.endPage());
  EXPECT_TRUE(page.endDocument());
  const std::vector<std::uint8_t> bytes = job->pdf->bytes();
  // A PDF file begins with these five characters, which shows that the memory holds a real
  // document.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(0, 5), "%PDF-");
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(QFile::exists(offered));

  // A rejected dialog gives no job at all, even though a file name was offered.
  whenOpen<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(platform().choosePrinter(offered.toStdString()).has_value());
}

}  // namespace
}  // namespace tarnivex
