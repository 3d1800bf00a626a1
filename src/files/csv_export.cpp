#include "files/csv_export.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "values/axis.h"
#include "values/number_text.h"

namespace tarnivex {

namespace {

// The 8-bit text of a record as UTF-8: every byte is a Latin-1 character.
// A control character would end the comment line early, so it becomes a
// space.
std::string utf8FromLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += ' ';
    } else if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

void field(std::string& out, std::string_view name, std::string_view value) {
  out += "# ";
  out += name;
  out += ": ";
  out += value;
  out += '\n';
}

void textField(std::string& out, std::string_view name, std::string_view latin1) {
  field(out, name, utf8FromLatin1(latin1));
}

void axisField(std::string& out, std::string_view name, const AxisTexts& axis) {
  field(out, name, utf8FromLatin1(axis.from.view()) + " to " + utf8FromLatin1(axis.to.view()));
}

// A stored value as the shortest decimal a reader such as pandas (which
// takes the nearest double) brings back to the same 6-byte real, with a
// decimal point whatever the process locale is (the Qt printing system sets
// it from the environment, where it may be a comma).
std::string numberText(const Real6& value) { return shortestNumberText(value); }

}  // namespace

std::string formatCsvExport(std::span<const MeasuredPoint> points, const Settings& settings,
                            const std::optional<InstrumentNames>& instrument) {
  std::string out;
  out.reserve(1024 + points.size() * kCsvBytesPerPoint);
  const Description& d = settings.description;
  textField(out, "date", d[0].view());
  textField(out, "time", d[1].view());
  textField(out, "name", d[2].view());
  textField(out, "operator", d[3].view());
  for (std::size_t i = 4; i < d.size(); ++i) {
    if (!d[i].view().empty()) textField(out, "comments", d[i].view());
  }
  textField(out, "potential", settings.potentialText.view());
  field(out, "damping", std::to_string(settings.damping) + " %");
  field(out, "period", numberText(settings.period) + " s");
  axisField(out, "time axis", settings.timeAxis);
  axisField(out, "current axis", settings.currentAxis);
  if (instrument) {
    textField(out, "TIMERS module", instrument->timers);
    textField(out, "KIVO module", instrument->kivo);
    textField(out, "DAC module", instrument->dac);
    textField(out, "ADC module", instrument->adc);
  }
  out += "time_s,current_A\n";
  // The rows are written straight into the text a block at a time, room
  // for the longest row made first and the rest cut off after.
  constexpr std::size_t kRowCapacity = 2 * kShortestNumberTextCapacity + 2;
  constexpr std::size_t kBlockRows = 256;
  for (std::size_t first = 0; first < points.size(); first += kBlockRows) {
    const std::size_t rows = std::min(kBlockRows, points.size() - first);
    const std::size_t start = out.size();
    out.resize(start + rows * kRowCapacity);
    char* row = out.data() + start;
    for (const MeasuredPoint& p : points.subspan(first, rows)) {
      row = writeShortestNumberText(row, p.time);
      *row++ = ',';
      row = writeShortestNumberText(row, p.current);
      *row++ = '\n';
    }
    out.resize(static_cast<std::size_t>(row - out.data()));
  }
  return out;
}

WriteResult exportCsvFile(const std::string& path, std::span<const MeasuredPoint> points,
                          const Settings& settings,
                          const std::optional<InstrumentNames>& instrument,
                          const SystemServices& system, FileSync sync) {
  const std::uint64_t needed = points.size() * kCsvBytesPerPoint + kCsvSpaceMargin;
  if (WriteResult space = checkFreeSpace(system, path, needed); !space.ok()) {
    return space;
  }
  const std::string text = formatCsvExport(points, settings, instrument);
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return saveFileBytes("CSV file", path, std::span(data, text.size()), sync);
}

}  // namespace tarnivex
