/*
 * Turns the settings into their fixed 979-byte record and back, and supplies the default values.
 * One list of fields serves both directions: the transfer templates run with a writer over a const
 * record, or with a reader over a record to be filled, so both use the same byte order. The order
 * of the field calls is the file format, so moving, adding or removing one makes existing files
 * read wrongly.
 */
#include "files/settings.h"

#include <cassert>

#include "files/record_io.h"

namespace tarnivex {

namespace {

template <class Io, class Font>
void transferFont(Io& io, Font& f) {
  io.field(f.height);
  io.field(f.width);
  io.field(f.escapement);
  io.field(f.orientation);
  io.field(f.weight);
  io.field(f.italic);
  io.field(f.underline);
  io.field(f.strikeOut);
  io.field(f.charSet);
  io.field(f.outPrecision);
  io.field(f.clipPrecision);
  io.field(f.quality);
  io.field(f.pitchAndFamily);
  io.field(f.faceName);
}

template <class Io, class Layout>
void transferPageLayout(Io& io, Layout& p) {
  io.field(p.frameWidth);
  io.field(p.frameHeight);
  io.field(p.marginLeft);
  io.field(p.marginTop);
  transferFont(io, p.printFont);
  io.field(p.printFontColor);
  io.field(p.printLineColor);
}

// The page layout starts at byte 897: 2 bytes of damping, 6 of period, 640 of description, 42 for
// each axis, 21 of potential, 4 single bytes, 8 for two colours, 64 of custom colours and 68 of
// directory come before it.
template <class Io, class S>
void transferSettings(Io& io, S& s) {
  io.field(s.damping);
  io.field(s.period);
  io.field(s.description);
  io.field(s.timeAxis);
  io.field(s.currentAxis);
  io.field(s.potentialText);
  io.field(s.electrodes);
  io.field(s.electrodeOffIfPause);
  io.field(s.stopIfMaxTime);
  io.field(s.adcInput);
  io.field(s.lineColor);
  io.field(s.backgroundColor);
  io.field(s.customColors);
  io.field(s.fileDirectory);
  transferPageLayout(io, s.pageLayout);
}

}  // namespace

// Fields not set here keep their zero start values, so the description and the file directory are
// empty.
Settings defaultSettings() {
  Settings s;
  s.damping = 50;
  s.period = Real6::of(1.0L);
  s.timeAxis.from.assign("0");
  s.timeAxis.to.assign("100 s");
  s.currentAxis.from.assign("-1");
  s.currentAxis.to.assign("1 uA");
  s.potentialText.assign("100 mV");
  s.electrodes = 2;
  s.electrodeOffIfPause = 1;
  s.stopIfMaxTime = 1;
  s.adcInput = 2;
  s.lineColor = kRed;
  s.backgroundColor = kWhite;
  // Left at zero, the custom colours would all be black.
  s.customColors.fill(kWhite);
  PageLayout& page = s.pageLayout;
  page.frameWidth = Real6::of(16.0L);
  page.frameHeight = Real6::of(24.0L);
  page.marginLeft = Real6::of(2.0L);
  page.marginTop = Real6::of(1.0L);
  page.printFont.height = 12;
  page.printFont.outPrecision = 3;   // stroke precision
  page.printFont.clipPrecision = 2;  // stroke precision
  page.printFont.quality = 2;        // proof quality
  page.printFont.faceName.assign("Times New Roman");
  page.printFontColor = kBlack;
  page.printLineColor = kBlack;
  return s;
}

std::vector<std::uint8_t> encodeSettings(const Settings& settings) {
  RecordWriter writer;
  transferSettings(writer, settings);
  assert(writer.out().size() == kSettingsSize);
  return writer.out().take();
}

std::optional<Settings> decodeSettings(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSettingsSize) return std::nullopt;
  // The size check above must come first, because taking more bytes than the span holds is
  // undefined.
  RecordReader reader(bytes.first(kSettingsSize));
  Settings settings;
  transferSettings(reader, settings);
  return settings;
}

}  // namespace tarnivex
