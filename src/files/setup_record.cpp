/*
 * Converts measurement parameters between the settings, the set-up record and its 754-byte image.
 * Copying between the two structs goes by field name, so it does not matter that the image keeps
 * its fields in another order than the settings file does.
 */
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
  SetupRecord setup;
  copyMeasurementParameters(settings, setup);
  return setup;
}

void applySetup(const SetupRecord& setup, Settings& settings) {
  copyMeasurementParameters(setup, settings);
}

std::vector<std::uint8_t> encodeSetup(const SetupRecord& setup) {
  RecordWriter writer;
  transferSetup(writer, setup);
  // The fields fill 753 bytes: 105 of axis and potential texts, 2 of damping, 6 of period and 640
  // of description. This byte completes the 754 that decodeSetup requires.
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
