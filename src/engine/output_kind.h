#pragma once

#include <cstdint>

namespace tarnivex {

// The files a measurement is written out as besides its data file: the
// text table, the CSV table, the printed page, the analysis of its decay as
// JSON and the figure.
enum class OutputKind : std::uint8_t { Text, Csv, Pdf, Analysis, Figure };

}  // namespace tarnivex
