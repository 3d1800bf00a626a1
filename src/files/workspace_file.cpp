/*
 * Keeps settings as an ordered list of key and value texts and mirrors that list in a file of "key
 * = value" lines. Loading decodes each value and puts it in the list through assign(), without
 * writing. set() and setList() change the list first and then write the whole file anew, but only
 * when something differs. text() is the one place that makes the file's content, so it serves both
 * for saving and for detecting a change.
 */
#include "files/workspace_file.h"

#include <algorithm>
#include <span>

#include "devices/key_value_file.h"
#include "files/file_path.h"

namespace tarnivex {

namespace {

constexpr std::string_view kKind = "workspace file";

bool needsEscape(unsigned char c, bool atEnd) {
  // '%' must be escaped because it marks an escape itself, and a line feed because it would end
  // the entry early. Blanks matter only at the ends of a value; inner ones stay readable. Bytes
  // from 0x80 up pass unchanged.
  return c == '%' || c == '#' || c < 0x20 || c == 0x7f || (atEnd && (c == ' ' || c == '\t'));
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string listKey(std::string_view key, std::size_t index) {
  return std::string(key) + "." + std::to_string(index);
}

}  // namespace

std::string encodeWorkspaceValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // As unsigned char, a byte such as 0xE9 gives c >> 4 = 14; as a negative char it would index
    // before kHex.
    const auto c = static_cast<unsigned char>(value[i]);
    // The first and the last byte both count as an end, so " a b%" becomes "%20a b%25".
    if (needsEscape(c, i == 0 || i + 1 == value.size())) {
      text += '%';
      text += kHex[c >> 4];
      text += kHex[c & 0xf];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

std::string decodeWorkspaceValue(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound is tested first, so the two digits are read only when they exist: "100%" and "%4"
    // stay as they are, while "%20" gives 2 * 16 + 0 = 32, a space.
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
        hexDigit(text[i + 2]) >= 0) {
      value += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      // Skips the two digits; the loop's own step passes the '%'. Decoded bytes are not looked at
      // again, so "%2541" gives "%41" and not "A".
      i += 2;
    } else {
      value += text[i];
    }
  }
  return value;
}

WorkspaceFile::WorkspaceFile(std::string path) : path_(std::move(path)) {}

WorkspaceFile::Load WorkspaceFile::load(const SystemServices& system) {
  return loadFile(joinPath(system.startupDirectory(), kWorkspaceFileName));
}

WorkspaceFile::Load WorkspaceFile::loadFile(std::string path) {
  Load result{WorkspaceFile(std::move(path)), std::nullopt};
  // A reference into result, so that the entries assigned below are in the workspace that is
  // returned. The path has been moved from by now and is read from there too.
  WorkspaceFile& workspace = result.workspace;
  const KeyValueFileText file = readKeyValueFile(workspace.path_);
  const auto problem = [&](const std::string& why, std::string_view fallback) {
    return StartupProblem{"The " + std::string(kKind) + " " + quotedFileName(workspace.path_) +
                              " cannot be used: " + why + ".",
                          std::string(fallback)};
  };
  // Tested before ok, since a file that does not exist yet is the normal first start and no
  // problem to report.
  if (file.absent) return result;
  if (!file.ok) {
    result.problem = problem(file.unreadable, "The default workspace settings are used.");
    return result;
  }
  const std::vector<std::string> lines =
      readKeyValueLines(file.text, "no \"=\" between a key and a value",
                        [&](const std::string& key, std::string_view value) -> std::string {
                          if (key.empty()) return "no key before \"=\"";
                          // When a key occurs twice, the later line wins but keeps the earlier
                          // one's place; a later empty value removes the key.
                          workspace.assign(key, decodeWorkspaceValue(value));
                          return {};
                        });
  if (!lines.empty()) {
    std::string why = lines.front();
    // Quotes at most three complaints to keep the message short: with five bad lines it shows
    // three and "and 2 more lines".
    for (std::size_t i = 1; i < lines.size() && i < 3; ++i) why += "; " + lines[i];
    if (lines.size() > 3) why += "; and " + std::to_string(lines.size() - 3) + " more lines";
    result.problem = problem(why,
                             "Its other lines are used; the lines it cannot read are left out "
                             "when it is next written.");
  }
  return result;
}

std::optional<std::string> WorkspaceFile::value(std::string_view key) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [key](const auto& entry) { return entry.first == key; });
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> WorkspaceFile::list(std::string_view key) const {
  std::vector<std::string> values;
  // Numbering starts at 1 and a gap ends the list: with "key.1" and "key.3" only the first is
  // returned.
  for (std::size_t i = 1;; ++i) {
    std::optional<std::string> item = value(listKey(key, i));
    if (!item) return values;
    values.push_back(std::move(*item));
  }
}

// Changes memory only. It keeps two rules of entries_: a key occurs once, and no value is empty.
// An existing key is changed in place, so the file's order stays stable.
void WorkspaceFile::assign(std::string_view key, std::string value) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [key](const auto& entry) { return entry.first == key; });
  if (value.empty()) {
    if (found != entries_.end()) entries_.erase(found);
  } else if (found != entries_.end()) {
    found->second = std::move(value);
  } else {
    entries_.emplace_back(std::string(key), std::move(value));
  }
}

WriteResult WorkspaceFile::set(std::string_view key, std::string value) {
  // A missing key counts as empty, so removing a key that is not there writes nothing.
  if (this->value(key).value_or(std::string()) == value) return {};
  assign(key, std::move(value));
  return write();
}

WriteResult WorkspaceFile::setList(std::string_view key, const std::vector<std::string>& values) {
  // Taken before several entries change, so that one comparison at the end decides on a single
  // write.
  const std::string before = text();
  // Every "key.I" past the new list goes, also one past a gap.
  const std::string prefix = std::string(key) + ".";
  std::erase_if(entries_, [&](const auto& entry) {
    if (!entry.first.starts_with(prefix)) return false;
    const std::string_view index = std::string_view(entry.first).substr(prefix.size());
    // Keys such as "overlay.color" share the prefix but are no list items and stay.
    if (index.empty() ||
        !std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    // An index of more than six digits is dropped unparsed, which keeps std::stoul from throwing
    // on overflow. With 3 values, "key.4" goes because 4 > 3.
    return index.size() > 6 || std::stoul(std::string(index)) > values.size();
  });
  for (std::size_t i = 0; i < values.size(); ++i) assign(listKey(key, i + 1), values[i]);
  if (text() == before) return {};
  return write();
}

std::string WorkspaceFile::text() const {
  std::string text =
      "# Tarnivex workspace: the analysis, overlay and figure settings.\n"
      "# Written by the program whenever one of them changes.\n";
  for (const auto& [key, value] : entries_) {
    text += key + " = " + encodeWorkspaceValue(value) + "\n";
  }
  return text;
}

StartupProblem WorkspaceFile::unusableValue(std::string_view key, std::string_view reason) const {
  return {"The " + std::string(kKind) + " " + quotedFileName(path_) + " cannot be used for " +
              std::string(key) + ": " + std::string(reason) + ".",
          "The default is used."};
}

WriteResult WorkspaceFile::write() const {
  const std::string bytes = text();
  return saveFileBytes(kKind, path_,
                       std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                       FileSync::Durable);
}

}  // namespace tarnivex
