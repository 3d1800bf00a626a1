#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivex {

// The instrument files ("tarnivex-instrument.conf", "tarnivex-sim.conf") are
// lines "key = value"; "#" starts a comment, blank lines are skipped, keys are
// read in any case and white space around key and value does not count.

// The text with the white space at both ends removed.
std::string_view trimmedText(std::string_view text);
// The text in lower case (ASCII letters only).
std::string lowerCaseText(std::string_view text);

// One file as the program reads its instrument files: a plain file only, so
// that a named pipe or a device of that name cannot hold up the start. Such a
// file is a few short lines; anything beyond the first 64 KiB is not read.
struct KeyValueFileText {
  bool ok = false;      // read: text holds it
  bool absent = false;  // nothing of that name
  std::string text;
  // Why something of that name could not be read (a named pipe, a folder, no
  // permission); empty when it was read or is absent.
  std::string unreadable;
};
KeyValueFileText readKeyValueFile(const std::string& path);

// Reads every setting line of text: calls understand(key, value) with the
// key in lower case and both trimmed, which answers an empty text when it
// took the value or says what is wrong with it. Returns one text per line
// that was not understood, "line 3: " and the problem; a line without '='
// gives missingEquals.
std::vector<std::string> readKeyValueLines(
    std::string_view text, std::string_view missingEquals,
    const std::function<std::string(const std::string& key, std::string_view value)>& understand);

// One sentence of at most maxLength bytes saying that a file cannot be used:
// "<what> "<path>" cannot be used: <reason>." with the whole path where it
// fits, else the file's name in the start-up folder, else a shorter reason.
std::string unusableFileSentence(std::string_view what, const std::string& path,
                                 std::string_view fileName, const std::string& reason,
                                 std::size_t maxLength);

}  // namespace tarnivex
