#pragma once

#include <optional>
#include <span>
#include <string>

#include "files/file_result.h"
#include "files/settings.h"
#include "model/measured_point.h"
#include "platform/system_services.h"

namespace tarnivex {

// The names the four driver modules of the instrument give themselves.
struct InstrumentNames {
  std::string timers;
  std::string kivo;
  std::string dac;
  std::string adc;
};

// The free-space estimate of a CSV file: 40 bytes per point and this margin.
inline constexpr std::uint64_t kCsvBytesPerPoint = 40;
inline constexpr std::uint64_t kCsvSpaceMargin = 2000;

// The measurement as CSV for data tools: UTF-8, the description and the
// set-up as "# name: value" lines (the texts of settings converted from
// their 8-bit Latin-1 to UTF-8), the instrument's module names when known,
// then the header "time_s,current_A" and one row per point in seconds and
// amperes. Every number (the period too) is the shortest decimal that, read
// back as the nearest double and stored as a 6-byte real, gives the same
// bytes ("0.986", "8.66000381731e-07"), in fixed form from 1e-4 to below
// 1e14 and d.ddde+NN outside, as printf's %g with 14 digits. Lines end in
// LF.
std::string formatCsvExport(std::span<const MeasuredPoint> points, const Settings& settings,
                            const std::optional<InstrumentNames>& instrument);

// Writes the CSV to path: the free-space check first (DiskFull), then a safe
// replace (Failed with the reason; the old file stays).
WriteResult exportCsvFile(const std::string& path, std::span<const MeasuredPoint> points,
                          const Settings& settings,
                          const std::optional<InstrumentNames>& instrument,
                          const SystemServices& system, FileSync sync = FileSync::Durable);

}  // namespace tarnivex
