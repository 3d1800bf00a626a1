/*
 * Gives a test a scratch directory and a temporary change of working directory, each undone by its
 * object's destructor. The working directory belongs to the whole process, so declare a
 * CurrentDirectory after the TemporaryDirectory it enters: destruction then runs in reverse and
 * steps out before the removal.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarnivex {

// A fresh directory under the system's temporary folder, removed with all it
// holds when the object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnivex-XXXXXX").string();
    // On failure path_ stays empty, which tells the destructor to remove nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }

 private:
  std::string path_;
};

// Makes a directory current for the object's life.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& path)
      : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
  }
  ~CurrentDirectory() {
    // The error_code overload reports failure without throwing, as a destructor must.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace tarnivex
