#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/measurement_header.h"
#include "model/measured_point.h"

namespace tarnivex {

// A run journal holds a measurement while it is recorded, so that a crash
// or a power cut loses at most its newest points. It is a file of our own:
//
//   file header   "TNVXJRNL", version (u16), reserved (u16), CRC-32 of
//                 these 12 bytes (u32)                              16 bytes
//   records       kind (u8), payload length (u32), payload, CRC-32 of kind,
//                 length and payload (u32)
//
// Record kinds: 1, the measurement's header (the 753 bytes of fields a data
// file ends with); a later header record replaces an earlier one. 2, points
// in recording order, 12 bytes each (time and current as 6-byte reals).
// Integers are little-endian. A record torn by a crash fails its length or
// its checksum; reading stops there and keeps every complete record before.
inline constexpr std::uint16_t kJournalVersion = 1;
inline constexpr std::size_t kJournalFileHeaderSize = 16;
inline constexpr std::size_t kJournalRecordOverhead = 9;
inline constexpr std::uint8_t kJournalHeaderRecord = 1;
inline constexpr std::uint8_t kJournalPointsRecord = 2;
inline constexpr std::size_t kJournalPointSize = 12;
// A journal never holds more points than a data file can take, so that what
// is recovered can always be saved.
inline constexpr std::size_t kMaxJournalPoints = 16379;
// The largest journal: the writer never lets a file grow past it and the
// reader reads every byte up to it. A run of the most points, one record
// each, takes about 350 kB; the rest leaves room for more than 80000 changes
// of the description or the set-up during a run (a header record each).
inline constexpr std::size_t kMaxJournalBytes = std::size_t{64} << 20;
static_assert(kMaxJournalBytes >
              kJournalFileHeaderSize + (kJournalRecordOverhead + 753) * 80000 +
                  (kJournalRecordOverhead + kJournalPointSize) * kMaxJournalPoints);

// The CRC-32 of IEEE 802.3 (the one of zip and PNG).
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> encodeJournalFileHeader();
std::vector<std::uint8_t> encodeJournalHeaderRecord(const MeasurementHeader& header);
std::vector<std::uint8_t> encodeJournalPointsRecord(std::span<const MeasuredPoint> points);

struct JournalContents {
  // Set when the journal can be used: the header and the points of every
  // complete record.
  std::optional<MeasurementHeader> header;
  std::vector<MeasuredPoint> points;
  // Bytes after the last complete record were dropped (a torn record).
  bool torn = false;
  // The length of the part read: the file header and every complete record
  // in it. A journal goes on from there.
  std::size_t complete = 0;
  // Why the journal cannot be used, e.g. "it was written by version 7 of
  // the run journal, which this program does not read"; empty when it can.
  std::string problem;
};

JournalContents decodeJournal(std::span<const std::uint8_t> bytes);

}  // namespace tarnivex
