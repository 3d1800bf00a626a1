#include "platform/displayed_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnivex {
namespace {

// A name is shown as UTF-8; each byte that does not belong to a well-formed
// UTF-8 sequence shows as one U+FFFD, whatever follows it.
TEST(DisplayedName, ShowsUtf8AsItIsAndEachStrayByteAsAReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"run1.els", "run1.els"},
      {"M\xC3\xBCller Zelle.els", "M\xC3\xBCller Zelle.els"},              // ü in UTF-8
      {"M\xFCller Zelle.els", "M" + r + "ller Zelle.els"},                 // ü in Latin-1
      {"Messung_\xE4\xFF.els", "Messung_" + r + r + ".els"},               // a cut sequence, 0xFF
      {"\xE2\x82\xAC \xF0\x9F\x94\xAC", "\xE2\x82\xAC \xF0\x9F\x94\xAC"},  // 3- and 4-byte forms
      {"\xC0\xAF", r + r},                                                 // overlong "/"
      {"\xED\xA0\x80", r + r + r},                                         // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},                                 // above U+10FFFF
      {"end\xE2\x82", "end" + r + r},                                      // cut at the end
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(displayedName(c.bytes), c.shown) << c.bytes;
    EXPECT_TRUE(isWellFormedUtf8(displayedName(c.bytes))) << c.bytes;
    EXPECT_EQ(isWellFormedUtf8(c.bytes), c.bytes == c.shown) << c.bytes;
  }
}

}  // namespace
}  // namespace tarnivex
