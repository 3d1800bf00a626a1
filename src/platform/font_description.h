#pragma once

#include <string>

namespace tarnivex {

// A font as the program stores and asks for it. `height` is the character
// height in pixels of the device the font is used on; 0 means the device's
// default size. `weight` runs from 100 to 900 (400 normal, 700 bold); 0 means
// normal.
struct FontDescription {
  std::string faceName;
  int height = 0;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

}  // namespace tarnivex
