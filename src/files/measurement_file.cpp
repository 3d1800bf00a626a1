#include "files/measurement_file.h"

#include <algorithm>

#include "platform/file_read.h"

namespace tarnivex {

WriteResult saveMeasurementFile(const std::string& path, std::span<const MeasuredPoint> points,
                                const MeasurementHeader& header, const SystemServices& system,
                                FileSync sync) {
  if (WriteResult space = checkFreeSpace(system, path, kMinFreeSpaceForData); !space.ok())
    return space;
  // The limit is the collection's room, which holds at least every item.
  const auto limit =
      static_cast<std::uint16_t>(std::max<std::size_t>(kPointCollectionLimit, points.size() + 1));
  const auto bytes = encodeMeasurement(points, header, limit);
  if (!bytes) {
    return {WriteOutcome::Failed, "Cannot save the measurement file " + quotedFileName(path) +
                                      ": it would hold " + std::to_string(points.size()) +
                                      " points, more than the " + std::to_string(kMaxStreamPoints) +
                                      " a data file can hold."};
  }
  return saveFileBytes("measurement file", path, *bytes, sync);
}

MeasurementLoad loadMeasurementFile(const std::string& path) {
  auto refuse = [&](const std::string& why) {
    return MeasurementLoad{std::nullopt, "Cannot open the measurement file " +
                                             quotedFileName(path) + ": " + why +
                                             ". Nothing was loaded."};
  };
  // No stream object is longer than the largest data file; what follows it
  // is not read. The records are decoded block by block as they are read,
  // so that a load needs no room for the whole file, only for its points.
  MeasurementDecoder decoder;
  const FileBlocksResult file =
      readFileBlocks(path, kMaxMeasurementFileSize,
                     [&](std::span<const std::uint8_t> block) { decoder.add(block); });
  if (!file.ok) return refuse(file.reason);
  MeasurementDecode decoded = decoder.finish();
  if (!decoded.data) return refuse(decoded.problem);
  return {std::move(decoded.data), {}};
}

}  // namespace tarnivex
