// Reads outside bytes as an experiment set-up file; an accepted record must
// encode back to the bytes it came from (the reserved last byte as 0). The
// checks of an unattended run go over the same bytes: a record they let pass
// has its values in the run's ranges.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "files/setup_file.h"
#include "files/setup_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<tarnivex::SetupRecord> setup = tarnivex::decodeSetup(bytes);
  const bool runnable = tarnivex::setupRunProblems(bytes).empty();
  if (runnable && (size != tarnivex::kSetupRecordSize || setup->damping < 0 ||
                   setup->damping > 100 || !(setup->period.toLongDouble() > 0.0L))) {
    __builtin_trap();
  }
  if (!setup) {
    if (size >= tarnivex::kSetupRecordSize) __builtin_trap();
    return 0;
  }
  const std::vector<std::uint8_t> again = tarnivex::encodeSetup(*setup);
  constexpr std::size_t fields = tarnivex::kSetupRecordSize - 1;
  if (again.size() != tarnivex::kSetupRecordSize || std::memcmp(again.data(), data, fields) != 0 ||
      again.back() != 0) {
    __builtin_trap();
  }
  // The texts read back stay within their capacity.
  for (const auto& line : setup->description) {
    if (line.view().size() > line.capacity) __builtin_trap();
  }
  return 0;
}
