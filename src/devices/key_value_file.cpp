/*
 * Turns a small settings file into calls on a function the caller supplies. readKeyValueFile
 * fetches the text, and readKeyValueLines cuts it into lines and hands each key and value to
 * understand, collecting the non-empty answers as problems. Which keys exist is left to
 * understand, and no state is kept between calls. unusableFileSentence words the message for a
 * file that cannot be used.
 */
#include "devices/key_value_file.h"

#include <cctype>

#include "platform/displayed_name.h"
#include "platform/file_read.h"

namespace tarnivex {

std::string_view trimmedText(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  // White space includes '\r', so lines that end in "\r\n" read the same as those that end in
  // "\n".
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

std::string lowerCaseText(std::string_view text) {
  std::string result;
  for (char c : text) result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

KeyValueFileText readKeyValueFile(const std::string& path) {
  const FileReadResult file = readFileStart(path, 64 * 1024);
  KeyValueFileText result;
  result.ok = file.ok;
  // A missing file is told apart first, so that unreadable stays empty for it.
  if (file.absent) {
    result.absent = true;
  } else if (!file.ok) {
    result.unreadable = file.reason;
  } else {
    result.text.assign(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  }
  return result;
}

std::vector<std::string> readKeyValueLines(
    std::string_view text, std::string_view missingEquals,
    const std::function<std::string(const std::string& key, std::string_view value)>& understand) {
  std::vector<std::string> problems;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a '\n'. Then end is npos, and end + 1 would wrap to 0, remove nothing
    // and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank and comment lines count too, so the number matches the line in the file.
    ++number;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    line = trimmedText(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The first '=' splits the line: "a = b=c" gives the key "a" and the value "b=c". An empty key
    // or value still goes to understand.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problems.push_back(where + std::string(missingEquals));
      continue;
    }
    const std::string problem = understand(lowerCaseText(trimmedText(line.substr(0, equals))),
                                           trimmedText(line.substr(equals + 1)));
    if (!problem.empty()) problems.push_back(where + problem);
  }
  return problems;
}

std::string unusableFileSentence(std::string_view what, const std::string& path,
                                 std::string_view fileName, const std::string& reason,
                                 std::size_t maxLength) {
  const auto sentence = [what](const std::string& file, const std::string& why) {
    return std::string(what) + " " + file + " cannot be used: " + why + ".";
  };
  const std::string name = "\"" + std::string(fileName) + "\" in the start-up folder";
  // The candidates run from the most to the least informative, and the first that fits is taken.
  for (const std::string& candidate :
       {sentence("\"" + displayedName(path) + "\"", reason), sentence(name, reason),
        sentence(name, "it is not a readable plain file")}) {
    if (candidate.size() <= maxLength) return candidate;
  }
  return sentence(name, "it is not a readable plain file").substr(0, maxLength);
}

}  // namespace tarnivex
