#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "files/file_result.h"
#include "files/settings.h"
#include "model/measured_point.h"
#include "platform/system_services.h"
#include "values/axis.h"

namespace tarnivex {

// The free-space estimate of an export: a byte per point and this margin.
inline constexpr std::uint64_t kExportSpaceMargin = 1000;

// The text table of a measurement: 17 lines of description, parameters and
// column header, then one line per point (time and current in the display
// units of the two axes, separated by a tab); every line ends in CR LF. The
// texts of settings are written as stored.
std::string formatTextExport(std::span<const MeasuredPoint> points, const Settings& settings,
                             const AxisRange& timeAxis, const AxisRange& currentAxis);

// Writes the text table to path: the free-space check first (number of
// points plus 1000 bytes, else DiskFull), then a safe replace (Failed with
// the reason; the old file stays).
WriteResult exportTextFile(const std::string& path, std::span<const MeasuredPoint> points,
                           const Settings& settings, const AxisRange& timeAxis,
                           const AxisRange& currentAxis, const SystemServices& system,
                           FileSync sync = FileSync::Durable);

}  // namespace tarnivex
