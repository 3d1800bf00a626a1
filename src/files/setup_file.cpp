/*
 * Saves set-up records to files and loads them in two degrees of strictness. The plain load takes
 * whatever values a whole record holds, while the load for a run also has the exact length, the
 * text ends, the number ranges and the axis and potential texts checked. Those checks collect
 * their findings as phrases such as "its damping is ...", which the run load joins into one
 * message. Both loads report failure by an empty setup with a message and throw nothing of their
 * own.
 */
#include "files/setup_file.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "files/settings.h"
#include "platform/file_read.h"
#include "values/number_text.h"
#include "values/value_text.h"

namespace tarnivex {

WriteResult saveSetupFile(const std::string& path, const SetupRecord& setup,
                          const SystemServices& system, FileSync sync) {
  // Checked before the file is replaced, so too little space ends the save with the old file still
  // in place.
  if (WriteResult space = checkFreeSpace(system, path, kMinFreeSpaceForSetup); !space.ok())
    return space;
  return saveFileBytes("set-up file", path, encodeSetup(setup), sync);
}

SetupLoad loadSetupFile(const std::string& path) {
  auto refuse = [&](const std::string& why) {
    return SetupLoad{std::nullopt, "Cannot open the set-up file " + quotedFileName(path) + ": " +
                                       why + ". Nothing was loaded."};
  };
  // The limit makes a longer file load by its first record, with the rest ignored;
  // loadSetupFileToRun refuses such a file.
  const FileReadResult file = readFileStart(path, kSetupRecordSize);
  if (!file.ok) return refuse(file.reason);
  std::optional<SetupRecord> setup = decodeSetup(file.bytes);
  if (!setup) {
    return refuse(tooShortReason(file.bytes.size(), kSetupRecordSize, "a set-up record"));
  }
  return {std::move(setup), {}};
}

namespace {

// Damping in percent that a run takes.
constexpr std::int16_t kLowestDamping = 0;
constexpr std::int16_t kHighestDamping = 100;

// Offsets of the record's fields, for messages.
constexpr std::size_t kPotentialOffset = 84;
// Must follow the order in transferSetup: the potential's 21 bytes end at 105, then 2 bytes of
// damping and 6 of period lead to 113.
constexpr std::size_t kDescriptionOffset = 113;

// A record text as UTF-8 for a message: each byte a Latin-1 character, a
// control character as \xNN.
std::string shownText(std::string_view latin1) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    // Latin-1 has a second range of control characters, 0x80 to 0x9F, so these are escaped as
    // well: the byte 0x9F is shown as \x9F.
    if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0)) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else if (byte < 0x80) {
      out += c;
    } else {
      // Characters from 0xA0 up take two bytes in UTF-8, the top two bits in the first and the low
      // six in the second: 0xB5 becomes 0xC2 0xB5.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out + "\"";
}

// A text that takes up its whole field leaves no room for the zero, so a description line of 63
// characters passes and one of 64 does not.
template <std::size_t Capacity>
bool terminated(const FixedText<Capacity>& text) {
  return text.length() < Capacity;
}

// Whether each text of the record ends within its field; a problem for
// each that does not, with its bytes in the record.
template <std::size_t Capacity>
bool checkTerminated(const FixedText<Capacity>& text, std::string_view name, std::size_t offset,
                     std::vector<std::string>& problems) {
  if (terminated(text)) return true;
  problems.push_back("its " + std::string(name) + " (bytes " + std::to_string(offset) + " to " +
                     std::to_string(offset + Capacity - 1) + ") has no terminating zero");
  return false;
}

// Goes on after a problem, so that one message can name them all. The order is text ends, damping,
// period, then the parsed texts.
std::vector<std::string> runProblems(const SetupRecord& setup) {
  std::vector<std::string> problems;
  const std::size_t axisText = Text21::capacity;
  // Every text is checked; an axis or potential is parsed only when its
  // texts end in their fields.
  bool timeAxis = checkTerminated(setup.timeAxis.from, "time axis start", 0, problems);
  // The check stands to the left of && so that it runs, and can report the end text, even when the
  // start text has already failed.
  timeAxis = checkTerminated(setup.timeAxis.to, "time axis end", axisText, problems) && timeAxis;
  bool currentAxis =
      checkTerminated(setup.currentAxis.from, "current axis start", 2 * axisText, problems);
  currentAxis = checkTerminated(setup.currentAxis.to, "current axis end", 3 * axisText, problems) &&
                currentAxis;
  const bool potential =
      checkTerminated(setup.potentialText, "potential", kPotentialOffset, problems);
  for (std::size_t i = 0; i < setup.description.size(); ++i) {
    checkTerminated(setup.description[i], "description line " + std::to_string(i + 1),
                    kDescriptionOffset + i * DescriptionLine::capacity, problems);
  }
  if (setup.damping < kLowestDamping || setup.damping > kHighestDamping) {
    problems.push_back("its damping is " + std::to_string(setup.damping) +
                       " %, not from 0 to 100 %");
  }
  // The bounds as a 6-byte real holds them, so a period of 0.05 s passes.
  const long double period = setup.period.toLongDouble();
  if (period < roundToReal6(kShortestPeriod) || period > roundToReal6(kLongestPeriod)) {
    problems.push_back("its period is " + shortestNumberText(setup.period) +
                       " s, not from 0.05 to 100 s");
  }
  // Only whether the texts parse matters here; the range itself is not used afterwards, so both
  // axes can share the variable.
  AxisRange range;
  if (timeAxis && !parseTimeAxis(setup.timeAxis, range)) {
    problems.push_back("its time axis from " + shownText(setup.timeAxis.from.view()) + " to " +
                       shownText(setup.timeAxis.to.view()) + " is not a valid time axis");
  }
  if (currentAxis && !parseCurrentAxis(setup.currentAxis, range)) {
    problems.push_back("its current axis from " + shownText(setup.currentAxis.from.view()) +
                       " to " + shownText(setup.currentAxis.to.view()) +
                       " is not a valid current axis");
  }
  long double volts = 0;
  if (potential && !parsePotential(setup.potentialText.view(), volts)) {
    problems.push_back("its potential " + shownText(setup.potentialText.view()) +
                       " is not a valid potential");
  }
  return problems;
}

}  // namespace

// A short input gives just the one problem, as there is no whole record to judge. A long one is
// reported and its first 754 bytes are still checked, so its other problems appear too.
std::vector<std::string> setupRunProblems(std::span<const std::uint8_t> bytes) {
  const std::optional<SetupRecord> setup = decodeSetup(bytes);
  if (!setup) return {tooShortReason(bytes.size(), kSetupRecordSize, "a set-up record")};
  std::vector<std::string> problems;
  if (bytes.size() > kSetupRecordSize) {
    problems.push_back("it is longer than the " + std::to_string(kSetupRecordSize) +
                       " bytes of one set-up record");
  }
  for (std::string& problem : runProblems(*setup)) problems.push_back(std::move(problem));
  return problems;
}

SetupLoad loadSetupFileToRun(const std::string& path) {
  const std::string file = "the set-up file " + quotedFileName(path);
  // One byte more than a record tells a longer file.
  const FileReadResult read = readFileStart(path, kSetupRecordSize + 1);
  if (!read.ok) return {std::nullopt, "Cannot open " + file + ": " + read.reason + "."};
  const std::vector<std::string> problems = setupRunProblems(read.bytes);
  // An empty list means the bytes hold a whole record, since too few bytes would have given a
  // problem, so decoding them again here yields a record.
  if (problems.empty()) return {decodeSetup(read.bytes), {}};
  std::string message = "Cannot run " + file + ": ";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    if (i > 0) message += "; ";
    message += problems[i];
  }
  return {std::nullopt, message + "."};
}

}  // namespace tarnivex
