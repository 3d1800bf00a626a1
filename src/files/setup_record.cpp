#include "files/setup_record.h"

#include <cassert>

#include "files/record_io.h"

namespace tarnivex {

namespace {

template <class Io, class Setup>
void transferSetup(Io& io, Setup& s) {
  io.field(s.timeAxis);
  io.field(s.currentAxis);
  io.field(s.potentialText);
  io.field(s.damping);
  io.field(s.period);
  io.field(s.description);
}

}  // namespace

SetupRecord setupFromSettings(const Settings& settings) {
  SetupRecord s;
  s.timeAxis = settings.timeAxis;
  s.currentAxis = settings.currentAxis;
  s.potentialText = settings.potentialText;
  s.damping = settings.damping;
  s.period = settings.period;
  s.description = settings.description;
  return s;
}

void applySetup(const SetupRecord& setup, Settings& settings) {
  settings.timeAxis = setup.timeAxis;
  settings.currentAxis = setup.currentAxis;
  settings.potentialText = setup.potentialText;
  settings.damping = setup.damping;
  settings.period = setup.period;
  settings.description = setup.description;
}

std::vector<std::uint8_t> encodeSetup(const SetupRecord& setup) {
  RecordWriter writer;
  transferSetup(writer, setup);
  writer.out().u8(0);  // reserved
  assert(writer.out().size() == kSetupRecordSize);
  return writer.out().take();
}

std::optional<SetupRecord> decodeSetup(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSetupRecordSize) return std::nullopt;
  RecordReader reader(bytes.first(kSetupRecordSize));
  SetupRecord setup;
  transferSetup(reader, setup);
  return setup;
}

}  // namespace tarnivex
