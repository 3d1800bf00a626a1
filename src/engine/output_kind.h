#pragma once

#include <cstdint>

namespace tarnivex {

// The files a measurement is written out as besides its data file.
enum class OutputKind : std::uint8_t { Text, Csv, Pdf, Figure };

}  // namespace tarnivex
