#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnivex::rodeostat {

// The device's voltage ranges, numbered 0 to 3 as the DAC module's ranges:
// the output spans -fullScale .. +fullScale.
struct VoltRange {
  std::string_view device;  // the device's name of the range
  std::string_view name;    // the module's
  double fullScale;         // volts
};
inline constexpr std::array<VoltRange, 4> kVoltRanges{{
    {"1V", "+/-1 V", 1.0},
    {"2V", "+/-2 V", 2.0},
    {"5V", "+/-5 V", 5.0},
    {"10V", "+/-10 V", 10.0},
}};

// DAC codes are 16-bit offset binary on the widest range, so a code means
// one voltage whichever range is selected: 0 is -10 V, 32768 is 0 V.
inline constexpr double kDacCodeFullScale = 10.0;

// The highest potential the device puts out.
inline constexpr double kPotentialLimit = 10.0;

// A current range of a variant, numbered 0 to 3 as the KIVO module's
// ranges. Its scale is amperes per volt of measured signal: the range's
// full-scale current gives 1 V.
struct CurrRange {
  std::string_view device;
  std::string_view name;
  double fullScale;  // amperes
};
enum class Variant { MicroAmp, NanoAmp };
inline constexpr std::array<CurrRange, 4> kMicroAmpRanges{{
    {"1uA", "1 uA", 1e-6},
    {"10uA", "10 uA", 1e-5},
    {"100uA", "100 uA", 1e-4},
    {"1000uA", "1000 uA", 1e-3},
}};
inline constexpr std::array<CurrRange, 4> kNanoAmpRanges{{
    {"60nA", "60 nA", 6e-8},
    {"100nA", "100 nA", 1e-7},
    {"1uA", "1 uA", 1e-6},
    {"10uA", "10 uA", 1e-5},
}};
inline constexpr const std::array<CurrRange, 4>& currRangesOf(Variant variant) {
  return variant == Variant::NanoAmp ? kNanoAmpRanges : kMicroAmpRanges;
}

// ADC inputs: the reference electrode's potential on 1, the current signal
// on 2.
inline constexpr std::uint8_t kReferenceInput = 1;
inline constexpr std::uint8_t kCurrentInput = 2;

// ADC measuring ranges: the range value passed with the input picks the
// narrowest that holds it. Readings are 16-bit offset binary on the range:
// 0 is -fullScale, 32768 is 0 V, 65535 is fullScale less one step.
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
inline constexpr double kAdcZeroCode = 32768.0;

}  // namespace tarnivex::rodeostat
