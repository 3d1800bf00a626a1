#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnivex::sim {

// The simulated instrument's fixed ranges. Every range carries a small
// offset and gain error of its own, as a real instrument's would, so that
// the calibrations correct something real.

// DAC output ranges, numbered 0 to 3, full scale growing with the number.
struct DacRange {
  std::string_view name;
  double fullScale;  // volts; the range puts out -fullScale .. +fullScale
  double offset;     // volts added to every output
  double gainError;  // the output is (1 + gainError) times the wanted value
};
inline constexpr std::array<DacRange, 4> kDacRanges{{
    {"+/-1 V", 1.0, +0.0012, +0.0035},
    {"+/-2.5 V", 2.5, -0.0020, -0.0025},
    {"+/-5 V", 5.0, +0.0035, +0.0020},
    {"+/-10 V", 10.0, -0.0050, -0.0040},
}};

// The highest potential the potentiostat accepts. It lies above the widest
// DAC range's full scale, so every range a run may choose (the one that
// holds 1.1 times the potential: +/-1 V up to 0.909 V, +/-2.5 V up to
// 2.27 V, +/-5 V up to 4.55 V, +/-10 V above) is offered for calibration.
inline constexpr double kPotentialLimit = 12.0;

// DAC codes are 16-bit offset binary on the scale of the widest range, so a
// code means the same voltage whichever range is selected when it is put
// out: code 0 is -10 V, 32768 is 0 V, 65535 is +10 V less one step.
inline constexpr double kDacCodeFullScale = 10.0;

// KIVO current ranges, numbered 0 to 6, by decades. A range's full scale is
// the current that gives 1 V of measured signal (its scale times 1 V); the
// ADC's +/-2 V input leaves 100 % headroom above it.
struct CurrentRange {
  std::string_view name;
  double scale;      // amperes per volt of measured signal
  double offset;     // volts added to the measured signal
  double gainError;  // the signal is (1 + gainError) times current / scale
};
inline constexpr std::array<CurrentRange, 7> kCurrentRanges{{
    {"10 nA", 1e-8, +0.0025, +0.0080},
    {"100 nA", 1e-7, -0.0015, -0.0060},
    {"1 uA", 1e-6, +0.0010, +0.0050},
    {"10 uA", 1e-5, -0.0020, -0.0040},
    {"100 uA", 1e-4, +0.0015, +0.0070},
    {"1 mA", 1e-3, -0.0010, -0.0030},
    {"10 mA", 1e-2, +0.0005, +0.0060},
}};

// ADC inputs 0 to 3; the cell current signal is wired to input 2.
struct AdcInput {
  std::string_view name;
  double offset;  // volts the unconnected input reads
};
inline constexpr std::array<AdcInput, 4> kAdcInputs{{
    {"Ch 0", +0.00031},
    {"Ch 1", -0.00022},
    {"Ch 2 current", 0.0},
    {"Ch 3", +0.00012},
}};
inline constexpr std::uint8_t kCurrentSignalInput = 2;

// ADC measuring ranges: the range value passed with the input picks the
// narrowest range that holds it (2.0 gives +/-2 V).
struct AdcRange {
  std::string_view text;
  double fullScale;  // volts
};
inline constexpr std::array<AdcRange, 5> kAdcRanges{{
    {"+/-0.5 V", 0.5},
    {"+/-1 V", 1.0},
    {"+/-2 V", 2.0},
    {"+/-5 V", 5.0},
    {"+/-10 V", 10.0},
}};

// Readings are 16-bit offset binary: 0 is -fullScale, 32768 is 0 V, 65535
// is fullScale less one step.
inline constexpr double kAdcZeroCode = 32768.0;

}  // namespace tarnivex::sim
