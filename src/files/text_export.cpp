/*
 * Builds a measurement's text table in memory and then hands it over to be saved in one call.
 * exportTextFile checks the free space, has formatTextExport make the whole text, and passes its
 * bytes to saveFileBytes. The two axes supply both the unit line and the form of the numbers below
 * it.
 */
#include "files/text_export.h"

#include <cstdint>
#include <string_view>

#include "values/value_text.h"

namespace tarnivex {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kTimeFieldWidth = 7;
constexpr std::size_t kCurrentFieldWidth = 9;

void line(std::string& out, std::string_view label, std::string_view text = {}) {
  out += label;
  out += text;
  out += kLineEnd;
}

}  // namespace

std::string formatTextExport(std::span<const MeasuredPoint> points, const Settings& settings,
                             const AxisRange& timeAxis, const AxisRange& currentAxis) {
  std::string out;
  // An estimate that saves reallocations: a row of fields 7 and 9 wide takes 7 + 1 + 9 + 2 = 19
  // bytes, so 24 leaves slack. Longer text just makes the string grow.
  out.reserve(1024 + points.size() * 24);
  const Description& d = settings.description;
  line(out, "Tarnivex");
  line(out, "Date: ", d[0].view());
  line(out, "Time: ", d[1].view());
  line(out, "Name: ", d[2].view());
  line(out, "Operator: ", d[3].view());
  // The entries after the first four carry no label. The header's 17 lines need 10 entries: 1
  // title, 10 description, 3 parameters, 1 blank and 2 column lines.
  for (std::size_t i = 4; i < d.size(); ++i) line(out, d[i].view());
  line(out, "Potential: ", settings.potentialText.view());
  line(out, "Damping:  ", std::to_string(settings.damping));
  line(out, "Period:   ", fixedText(settings.period.toLongDouble(), 1));
  line(out, "");
  line(out, "Time\tCurrent");
  line(out, "[" + timeAxis.unitText + "]\t[" + currentAxis.unitText + "]");
  for (const MeasuredPoint& p : points) {
    appendAxisValueText(out, p.time.toLongDouble(), timeAxis, kTimeFieldWidth);
    out += '\t';
    appendAxisValueText(out, p.current.toLongDouble(), currentAxis, kCurrentFieldWidth);
    out += kLineEnd;
  }
  return out;
}

WriteResult exportTextFile(const std::string& path, std::span<const MeasuredPoint> points,
                           const Settings& settings, const AxisRange& timeAxis,
                           const AxisRange& currentAxis, const SystemServices& system,
                           FileSync sync) {
  const std::uint64_t needed = points.size() + kExportSpaceMargin;
  if (WriteResult space = checkFreeSpace(system, path, needed); !space.ok()) return space;
  const std::string text = formatTextExport(points, settings, timeAxis, currentAxis);
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return saveFileBytes("text file", path, std::span(data, text.size()), sync);
}

}  // namespace tarnivex
