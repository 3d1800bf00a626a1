/*
 * Checks bytes against the UTF-8 rules and makes names displayable. Both public functions walk the
 * input by the length one shared helper returns; at a zero, one substitutes a replacement
 * character and the other stops with false.
 */
#include "platform/displayed_name.h"

#include <cstddef>

namespace tarnivex {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at text[at], 0 when the byte
// there does not start one (overlong forms, surrogates and code points above
// U+10FFFF are not well-formed).
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The range allowed for the second byte; certain leads narrow it, so E0 80 is refused as
  // overlong and ED A0 as a surrogate.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Checked before any later byte is read, so a sequence cut off at the end stays within the text.
  if (text.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string displayedName(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = sequenceLength(bytes, at);
    if (length == 0) {
      shown += kReplacement;
      // Only one byte is skipped, so E2 82 41 shows two replacements and then "A".
      ++at;
    } else {
      shown += bytes.substr(at, length);
      at += length;
    }
  }
  return shown;
}

bool isWellFormedUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = sequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace tarnivex
