#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarnivex::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes (also what a test left without write
// permission). path() is empty when no folder could be made.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes text as the whole file name of the folder.
  void write(const std::string& name, const std::string& text) const;
  // Names of everything in the folder.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

// Makes a folder the process' current directory for the object's life.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& path);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace tarnivex::testing
