#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_result.h"
#include "files/measurement_header.h"
#include "files/measurement_stream.h"
#include "model/measured_point.h"
#include "platform/system_services.h"

namespace tarnivex {

// A data file is not written with fewer bytes free than this on the current
// drive, whatever the number of points.
inline constexpr std::uint64_t kMinFreeSpaceForData = 983;

// Saves points and header as a data file at path: the free-space check first
// (DiskFull), then a safe replace (Failed with the reason; the old file stays).
WriteResult saveMeasurementFile(const std::string& path, std::span<const MeasuredPoint> points,
                                const MeasurementHeader& header, const SystemServices& system,
                                FileSync sync = FileSync::Durable);

struct MeasurementLoad {
  std::optional<MeasurementData> data;
  std::string message;  // when data is empty: why, naming the file
  bool ok() const { return data.has_value(); }
};

// Reads a data file (opened for reading only) and checks all of it; a file
// with anything wrong is refused whole.
MeasurementLoad loadMeasurementFile(const std::string& path);

}  // namespace tarnivex
