/*
 * Turns two pictures drawn as text into 32 by 32 pixel images and serves them by name. The painter
 * walks a picture row by row and looks up a colour for each character. Each painted image is kept
 * in a function-local static, so it is painted once, and the references and pointers handed out
 * stay valid until the program ends.
 */
#include "resources/icons.h"

#include <array>
#include <cstdint>

namespace tarnivex {

namespace {

constexpr int kSide = 32;
using Picture = std::array<std::string_view, kSide>;

// One character a pixel; '.' is transparent.
std::uint32_t colorOf(char c) {
  // Values are laid out as 0xAARRGGBB: 'r' gives 0xFFE00000, which is alpha FF and red E0 with no
  // green or blue.
  switch (c) {
    case 'k':
      return 0xFF000000;  // black
    case 'w':
      return 0xFFFFFFFF;  // white
    case 'g':
      return 0xFF808080;  // grey
    case 'r':
      return 0xFFE00000;  // red
    case 'y':
      return 0xFFB08800;  // brass: the reference electrode
    case 'b':
      return 0xFF3070C0;  // surface of the solution
    case 'c':
      return 0xFFA8D0F0;  // solution
    default:
      // The dot ends up here, and so does a mistyped letter, which shows as a hole in the icon
      // rather than as an error.
      return 0x00000000;
  }
}

// Fills the pixels from the top row down and from left to right, so pixel (x, y) is at index y *
// 32 + x and the image holds 32 * 32 = 1024 values.
IconImage paint(std::string_view name, const Picture& rows) {
  IconImage icon;
  icon.name = std::string(name);
  icon.width = kSide;
  icon.height = kSide;
  icon.pixels.reserve(kSide * kSide);
  for (std::string_view row : rows) {
    for (int x = 0; x < kSide; ++x) {
      // A row shorter than 32 characters is padded with transparent pixels and a longer one is
      // cut, so the count stays at 1024 and later rows do not shift.
      icon.pixels.push_back(x < static_cast<int>(row.size()) ? colorOf(row[x]) : 0);
    }
  }
  return icon;
}

// The red trace rises in column 5 from the grey line in row 22 to row 5, then decays towards the
// right edge. One row too many would not compile; one too few would leave an empty, transparent
// row at the bottom.
constexpr Picture kPlot = {
    "................................",  //
    "................................",  //
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrrwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrrwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrrwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrrrwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwrwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwrwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwrrwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwrwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwrrwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwwrwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwwrrwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwwwrrrwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwwwwwrrwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwwwwwwrrrrrwwwwwwwwwwwk..",  //
    "..kwwrwwwwwwwwwwwrrrrrrrrrrrrk..",  //
    "..kwwrwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwrwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kggrgggggggggggggggggggggggk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",  //
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",  //
    "................................",  //
    "................................",  //
};

// The brass pair in columns 15 and 16 stands between two black electrodes. The three end in row
// 23, above five rows of plain solution.
constexpr Picture kCell = {
    "................................",  //
    "..........kk...yy....kk.........",  //
    "..........kk...yy....kk.........",  //
    "..........kk...yy....kk.........",  //
    "..........kk...yy....kk.........",  //
    "..........kk...yy....kk.........",  //
    "..........kk...yy....kk.........",  //
    "..........kk...yy....kk.........",  //
    "....kk....kk...yy....kk...kk....",  //
    ".....k....kk...yy....kk...k.....",  //
    ".....k....kk...yy....kk...k.....",  //
    ".....k....kk...yy....kk...k.....",  //
    ".....k....kk...yy....kk...k.....",  //
    ".....kbbbbkkbbbyybbbbkkbbbk.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccckkcccyycccckkccck.....",  //
    ".....kcccccccccccccccccccck.....",  //
    ".....kcccccccccccccccccccck.....",  //
    ".....kcccccccccccccccccccck.....",  //
    ".....kcccccccccccccccccccck.....",  //
    ".....kcccccccccccccccccccck.....",  //
    ".....kkkkkkkkkkkkkkkkkkkkkk.....",  //
    "................................",  //
    "................................",  //
};

}  // namespace

const IconImage& programIcon() {
  static const IconImage icon = paint("ICON_1", kPlot);
  return icon;
}

const IconImage& cellIcon() {
  static const IconImage icon = paint("ICON_2", kCell);
  return icon;
}

const IconImage* findIcon(std::string_view name) {
  // The first search paints both icons if nothing has asked for them before. The name must match
  // exactly, including letter case.
  for (const IconImage* icon : {&programIcon(), &cellIcon()}) {
    if (icon->name == name) {
      return icon;
    }
  }
  return nullptr;
}

}  // namespace tarnivex
