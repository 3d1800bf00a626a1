#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/color.h"
#include "values/axis.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// One line of the measurement description: 63 characters and a terminator.
using DescriptionLine = FixedText<64>;
// The ten description lines: 0 date, 1 time, 2 name, 3 operator, 4..9 comments.
using Description = std::array<DescriptionLine, 10>;

// A colour value: red in the lowest byte, then green, then blue, top byte 0.
using ColorValue = Color;

// The 50-byte font description of the printed texts, as the record stores it.
struct FontRecord {
  std::int16_t height = 0;
  std::int16_t width = 0;
  std::int16_t escapement = 0;
  std::int16_t orientation = 0;
  std::int16_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  FixedText<32> faceName;
  friend bool operator==(const FontRecord&, const FontRecord&) = default;
};

// The page layout of the printout (the last 82 bytes of Settings), handed to
// the page set-up dialog and back as one piece.
struct PageLayout {
  Real6 frameWidth;   // cm
  Real6 frameHeight;  // cm
  Real6 marginLeft;   // cm
  Real6 marginTop;    // cm
  FontRecord printFont;
  ColorValue printFontColor = 0;
  ColorValue printLineColor = 0;
  friend bool operator==(const PageLayout&, const PageLayout&) = default;
};

// Everything the program remembers between runs; stored whole as the
// 979-byte settings file. Every member starts as zero bytes; defaultSettings()
// gives the program's defaults.
struct Settings {
  std::int16_t damping = 0;  // percent
  Real6 period;              // seconds
  Description description;
  AxisTexts timeAxis;
  AxisTexts currentAxis;
  Text21 potentialText;
  std::uint8_t electrodes = 0;           // 2, 3 or 4
  std::uint8_t electrodeOffIfPause = 0;  // 0 or 1
  std::uint8_t stopIfMaxTime = 0;        // 0 or 1
  std::uint8_t adcInput = 0;
  ColorValue lineColor = 0;
  ColorValue backgroundColor = 0;
  std::array<ColorValue, 16> customColors{};
  FixedText<68> fileDirectory;
  PageLayout pageLayout;
  friend bool operator==(const Settings&, const Settings&) = default;
};

inline constexpr std::size_t kSettingsSize = 979;

// The periods a run takes, in seconds: from 0.05 to 100.
inline constexpr long double kShortestPeriod = 0.05L;
inline constexpr long double kLongestPeriod = 100.0L;

// The parameters of a measurement that the settings, a data file's header
// and a set-up file each hold: copies them from one to the other; every
// other field of `to` stays as it was.
template <class From, class To>
void copyMeasurementParameters(const From& from, To& to) {
  to.description = from.description;
  to.timeAxis = from.timeAxis;
  to.currentAxis = from.currentAxis;
  to.potentialText = from.potentialText;
  to.damping = from.damping;
  to.period = from.period;
}
inline constexpr std::size_t kPageLayoutOffset = 897;
inline constexpr std::size_t kPageLayoutSize = 82;
inline constexpr std::size_t kFontDescriptionSize = 50;

inline constexpr ColorValue kRed = rgb(255, 0, 0);

// The settings used when there is no settings file.
Settings defaultSettings();

// The 979-byte image of the record.
std::vector<std::uint8_t> encodeSettings(const Settings& settings);
// The record from the first 979 bytes; nullopt when fewer bytes are given.
std::optional<Settings> decodeSettings(std::span<const std::uint8_t> bytes);

}  // namespace tarnivex
