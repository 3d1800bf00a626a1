#pragma once

#include <string>
#include <string_view>

#include "devices/module_abi.h"
#include "devices/module_operations.h"

namespace tarnivex {

// The file that holds a module's library: "KIVO" lives in "libkivo.so".
std::string moduleFileName(std::string_view moduleName);

// One driver-module library, loaded from a given directory and bound by its
// table of entry points. A library that is missing, does not load, exports
// no table, carries another interface version, names another module or
// lacks an operation every module must offer is not loaded: it offers no
// entry point at all. Lacking an optional operation is no fault.
class ModuleLibrary {
 public:
  ModuleLibrary() = default;
  ~ModuleLibrary();
  ModuleLibrary(ModuleLibrary&& other) noexcept;
  ModuleLibrary& operator=(ModuleLibrary&& other) noexcept;
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  // Loads the module from directory, which must be an absolute path: a
  // relative one would make the current directory part of the search, so it
  // loads nothing.
  static ModuleLibrary open(const std::string& directory, abi::Module module);

  bool loaded() const { return table_ != nullptr; }
  // The entry point of an ordinal; null when the module lacks it.
  TarnivexEntry entry(unsigned ordinal) const;
  // Why the library is not loaded, naming the file and, for a library that
  // lacks operations, each missing ordinal (empty when it is loaded).
  const std::string& problem() const { return problem_; }

 private:
  void close();

  void* handle_ = nullptr;
  const TarnivexModuleTable* table_ = nullptr;
  std::string problem_;
};

}  // namespace tarnivex
