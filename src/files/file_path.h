#pragma once

#include <string>
#include <string_view>

namespace tarnivex {

// directory + "/" + name with exactly one separator between them, also when
// the directory is the root or already ends in a separator; name alone when
// there is no directory.
inline std::string joinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty()) return std::string(name);
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace tarnivex
