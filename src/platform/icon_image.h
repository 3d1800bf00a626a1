#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarnivex {

// A small picture for the window icon and dialog icon controls: width x
// height pixels, row by row from the top, each 0xAARRGGBB (alpha 0 is fully
// transparent).
struct IconImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool isValid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

}  // namespace tarnivex
