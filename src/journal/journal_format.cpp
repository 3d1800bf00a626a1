/*
 * Encodes and decodes the run journal, a file header followed by records that each carry their own
 * checksum. sealRecord() frames both record kinds, and decodeJournal() undoes that framing record
 * by record until the bytes end or one does not fit. What was read before that point is kept,
 * along with the offset where it ended.
 */
#include "journal/journal_format.h"

#include <algorithm>
#include <array>

#include "files/measurement_stream.h"
#include "values/byte_io.h"

namespace tarnivex {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'T', 'N', 'V', 'X', 'J', 'R', 'N', 'L'};

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // One step per bit, lowest bit first, so entry n holds the effect of the whole byte n and
    // crc32() can take a byte at a time.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t readU32(std::span<const std::uint8_t> at) {
  // The bytes are widened before shifting, since at[3] << 24 as an int could reach the sign bit.
  // The caller must supply at least four bytes.
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

std::vector<std::uint8_t> sealRecord(std::uint8_t kind, std::span<const std::uint8_t> payload) {
  ByteWriter out;
  out.u8(kind);
  out.u32(static_cast<std::uint32_t>(payload.size()));
  out.raw(payload);
  // Computed before it is appended, so it covers kind, length and payload but not itself.
  out.u32(crc32(out.bytes()));
  return out.take();
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encodeJournalFileHeader() {
  ByteWriter out;
  out.raw(kMagic);
  out.u16(kJournalVersion);
  out.u16(0);
  out.u32(crc32(out.bytes()));
  return out.take();
}

std::vector<std::uint8_t> encodeJournalHeaderRecord(const MeasurementHeader& header) {
  return sealRecord(kJournalHeaderRecord, encodeHeaderFields(header));
}

std::vector<std::uint8_t> encodeJournalPointsRecord(std::span<const MeasuredPoint> points) {
  ByteWriter payload;
  for (const MeasuredPoint& p : points) {
    payload.real(p.time);
    payload.real(p.current);
  }
  return sealRecord(kJournalPointsRecord, payload.bytes());
}

JournalContents decodeJournal(std::span<const std::uint8_t> bytes) {
  JournalContents result;
  // The size is tested first; the comparison and the fixed offsets below rely on those 16 bytes.
  if (bytes.size() < kJournalFileHeaderSize ||
      !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    result.problem = "it is not a run journal";
    return result;
  }
  // Checked before the version, so that a damaged version number is reported as damage and not as
  // another version.
  if (crc32(bytes.first(12)) != readU32(bytes.subspan(12))) {
    result.problem = "its first bytes are damaged";
    return result;
  }
  const auto version = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  if (version != kJournalVersion) {
    result.problem = "it was written by version " + std::to_string(version) +
                     " of the run journal, which this program does not read";
    return result;
  }
  std::optional<MeasurementHeader> header;
  std::size_t at = kJournalFileHeaderSize;
  while (at < bytes.size()) {
    const std::span<const std::uint8_t> rest = bytes.subspan(at);
    if (rest.size() < kJournalRecordOverhead) break;
    const std::uint8_t kind = rest[0];
    const std::uint32_t length = readU32(rest.subspan(1));
    // Subtracting cannot underflow after the check above, and a damaged, huge length is rejected
    // before it is used to slice.
    if (length > rest.size() - kJournalRecordOverhead) break;
    // Kind and length take 5 bytes. A record of one point has length 12, so 17 bytes are sealed,
    // the checksum follows at 17, and the next record starts at 21.
    const std::span<const std::uint8_t> sealed = rest.first(5 + length);
    if (crc32(sealed) != readU32(rest.subspan(5 + length))) break;
    const std::span<const std::uint8_t> payload = sealed.subspan(5);
    if (kind == kJournalHeaderRecord) {
      const std::optional<MeasurementHeader> h = decodeHeaderFields(payload);
      if (!h) break;
      header = h;
    } else if (kind == kJournalPointsRecord) {
      // All conditions are tested before the first point is added, so a rejected record leaves no
      // partial points behind.
      if (!header || payload.size() % kJournalPointSize != 0 ||
          result.points.size() + payload.size() / kJournalPointSize > kMaxJournalPoints) {
        break;
      }
      ByteReader in(payload);
      while (!in.atEnd()) {
        MeasuredPoint p;
        p.time = in.real();
        p.current = in.real();
        result.points.push_back(p);
      }
    } else {
      break;
    }
    // Advances only past an accepted record. Each break above therefore leaves at on the start of
    // the rejected one, which torn and complete depend on.
    at += kJournalRecordOverhead + length;
  }
  result.torn = at < bytes.size();
  result.complete = at;
  if (!header) {
    result.points.clear();
    result.problem = "it holds no measurement header";
    return result;
  }
  result.header = header;
  return result;
}

}  // namespace tarnivex
