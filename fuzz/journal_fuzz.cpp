// Reads outside bytes as a run journal: a refused journal must say why, an
// accepted one must hold a header, no more points than a data file takes, a
// complete part within the bytes, and encode back to records that read the
// same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "journal/journal_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tarnivex::JournalContents read = tarnivex::decodeJournal(std::span(data, size));
  if (!read.header) {
    if (read.problem.empty() || !read.points.empty()) __builtin_trap();
    return 0;
  }
  if (!read.problem.empty() || read.points.size() > tarnivex::kMaxJournalPoints ||
      read.complete > size || read.torn != (read.complete < size)) {
    __builtin_trap();
  }
  std::vector<std::uint8_t> again = tarnivex::encodeJournalFileHeader();
  const auto header = tarnivex::encodeJournalHeaderRecord(*read.header);
  const auto points = tarnivex::encodeJournalPointsRecord(read.points);
  again.insert(again.end(), header.begin(), header.end());
  again.insert(again.end(), points.begin(), points.end());
  const tarnivex::JournalContents back = tarnivex::decodeJournal(again);
  if (!back.header || !(*back.header == *read.header) || back.points != read.points || back.torn) {
    __builtin_trap();
  }
  return 0;
}
