#include "platform/qt/qt_font_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"

namespace tarnivex {
namespace {

struct NamedColor {
  const char* name;
  Color color;
};

// The basic colours a font's text can take.
constexpr std::array<NamedColor, 16> kTextColors{{
    {"Black", rgb(0, 0, 0)},
    {"Maroon", rgb(128, 0, 0)},
    {"Green", rgb(0, 128, 0)},
    {"Olive", rgb(128, 128, 0)},
    {"Navy", rgb(0, 0, 128)},
    {"Purple", rgb(128, 0, 128)},
    {"Teal", rgb(0, 128, 128)},
    {"Gray", rgb(128, 128, 128)},
    {"Silver", rgb(192, 192, 192)},
    {"Red", rgb(255, 0, 0)},
    {"Lime", rgb(0, 255, 0)},
    {"Yellow", rgb(255, 255, 0)},
    {"Blue", rgb(0, 0, 255)},
    {"Fuchsia", rgb(255, 0, 255)},
    {"Aqua", rgb(0, 255, 255)},
    {"White", rgb(255, 255, 255)},
}};

QFont toQFont(const FontDescription& d, int dpi) {
  QFont f = styledQFont(d, QFont());
  if (!d.faceName.empty()) {
    // The chooser is shown on the face that drawing really uses: the one that
    // stands in for a face this machine lacks (not whatever the chooser falls
    // back to), and by that face's own name of the style ("Book", "Regular"),
    // which the chooser lists and otherwise misses.
    const QFontInfo used(f);
    f.setFamilies({used.family()});
    f.setStyleName(used.styleName());
  }
  if (d.height > 0) {
    f.setPointSizeF(d.height * 72.0 / dpi);
  }
  return f;
}

FontDescription fromQFont(const QFont& f, int dpi) {
  FontDescription d;
  d.faceName = fromQString(f.family());
  const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / dpi;
  d.height = static_cast<int>(std::nearbyint(points * dpi / 72.0));
  // Weight and slant of the face chosen, also when it was chosen by its
  // style's name.
  const QFontInfo chosen(f);
  d.weight = static_cast<int>(chosen.weight());
  d.italic = chosen.italic();
  d.underline = f.underline();
  d.strikeOut = f.strikeOut();
  return d;
}

}  // namespace

std::optional<FontChoice> runFontDialog(const FontChoice& initial, QWidget* parent, int screenDpi) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Font"));
  auto* fonts = new QFontDialog(&dialog);
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts->setWindowFlags(Qt::Widget);
  fonts->setCurrentFont(toQFont(initial.font, screenDpi));
  // Esc (or Enter) in the embedded font chooser ends the whole dialog, not
  // the chooser alone.
  QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
  QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);

  auto* colors = new QComboBox(&dialog);
  int selected = 0;
  for (std::size_t i = 0; i < kTextColors.size(); ++i) {
    QPixmap swatch(16, 16);
    swatch.fill(toQColor(kTextColors[i].color));
    colors->addItem(QIcon(swatch), QString::fromLatin1(kTextColors[i].name));
    if (kTextColors[i].color == initial.color) {
      selected = static_cast<int>(i);
    }
  }
  if (selected == 0 && initial.color != kTextColors[0].color) {
    // A colour outside the basic ones stays offered as it is.
    QPixmap swatch(16, 16);
    swatch.fill(toQColor(initial.color));
    colors->addItem(QIcon(swatch), QStringLiteral("Custom"));
    selected = colors->count() - 1;
  }
  colors->setCurrentIndex(selected);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* colorRow = new QHBoxLayout;
  auto* colorLabel = new QLabel(QStringLiteral("&Color:"), &dialog);
  colorLabel->setBuddy(colors);
  colorRow->addWidget(colorLabel);
  colorRow->addWidget(colors);
  colorRow->addStretch();
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(fonts);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);

  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  FontChoice choice;
  choice.font = fromQFont(fonts->currentFont(), screenDpi);
  const int index = colors->currentIndex();
  choice.color = index >= 0 && index < static_cast<int>(kTextColors.size())
                     ? kTextColors[static_cast<std::size_t>(index)].color
                     : initial.color;
  return choice;
}

}  // namespace tarnivex
