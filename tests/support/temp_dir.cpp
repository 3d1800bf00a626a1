/*
 * Makes scratch folders and switches the working directory for tests; the destructors undo both
 * and ignore file system errors.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>

namespace tarnivex::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnivex-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so `pattern` names a real folder only
  // after success.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Deleting entries needs write and search permission on the folder that holds them, so the
  // owner's rights are added back first.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& text) const {
  std::ofstream(file(name), std::ios::binary) << text;
}

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_)) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

CurrentDirectory::CurrentDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  // previous_ is already saved here. If the switch throws, no destructor runs, and none is needed.
  std::filesystem::current_path(path);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace tarnivex::testing
