/*
 * Loads a driver module's shared library and checks its table before an entry point can be had
 * from it. open goes from the path through dlopen and dlsym to the table, and a failed check
 * leaves the reason in problem_ and no table. table_ is set only after the last check, and loaded
 * and entry look at nothing else. Entry points belong to the loaded library, so they may be called
 * only while the object holding its handle lives.
 */
#include "devices/module_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>
#include <utility>

namespace tarnivex {

std::string moduleFileName(std::string_view moduleName) {
  std::string name = "lib";
  for (char c : moduleName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".so";
}

ModuleLibrary::~ModuleLibrary() { close(); }

// The source is left with a null handle, so only one object ever closes the library.
ModuleLibrary::ModuleLibrary(ModuleLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      table_(std::exchange(other.table_, nullptr)),
      problem_(std::move(other.problem_)) {}

ModuleLibrary& ModuleLibrary::operator=(ModuleLibrary&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, nullptr);
    table_ = std::exchange(other.table_, nullptr);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

// Does nothing harmful when repeated or when nothing was loaded. problem_ is kept, so open can set
// the reason first and close afterwards.
void ModuleLibrary::close() {
  table_ = nullptr;
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = nullptr;
}

ModuleLibrary ModuleLibrary::open(const std::string& directory, abi::Module module) {
  const std::string_view moduleName = abi::moduleName(module);
  ModuleLibrary library;
  const std::string label = "module " + std::string(moduleName);
  // The empty case comes first because front() needs at least one character.
  if (directory.empty() || directory.front() != '/') {
    library.problem_ = label + ": the module directory \"" + directory + "\" is not absolute";
    return library;
  }
  const std::string path = directory + "/" + moduleFileName(moduleName);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    library.problem_ = label + ": " + path + " is missing";
    return library;
  }
  // The path holds a slash, so the loader opens exactly this file and never
  // searches the library path or the current directory for it.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    library.problem_ = label + ": " + (error != nullptr ? error : path + " does not load");
    return library;
  }
  // Stored before the checks, so that close() can release the library on each early return below.
  library.handle_ = handle;
  void* symbol = ::dlsym(handle, TARNIVEX_MODULE_TABLE_SYMBOL);
  if (symbol == nullptr) {
    library.problem_ = label + ": " + path + " exports no " TARNIVEX_MODULE_TABLE_SYMBOL;
    library.close();
    return library;
  }
  auto tableFunction = reinterpret_cast<TarnivexModuleTableFn>(symbol);
  const TarnivexModuleTable* table = tableFunction();
  if (table == nullptr || table->abiVersion != TARNIVEX_MODULE_ABI_VERSION) {
    library.problem_ = label + ": " + path + " has another interface version";
    library.close();
    return library;
  }
  // The name field holds 8 bytes; the bound stops the read there even if no zero ends it.
  const std::size_t nameLength = ::strnlen(table->moduleName, sizeof table->moduleName);
  if (std::string_view(table->moduleName, nameLength) != moduleName) {
    library.problem_ =
        label + ": " + path + " is the module " + std::string(table->moduleName, nameLength);
    library.close();
    return library;
  }
  if (table->entries == nullptr) {
    library.problem_ = label + ": " + path + " has no entry points";
    library.close();
    return library;
  }
  // All missing required operations are gathered before giving up, so one message names them all.
  // With an entryCount of 36 the last index is 35, so KivoPotentialLimit at ordinal 36 counts as
  // missing.
  std::string missing;
  for (const abi::OperationInfo& operation : abi::operationsOf(module)) {
    const bool present =
        operation.ordinal < table->entryCount && table->entries[operation.ordinal] != nullptr;
    if (operation.required && !present) {
      missing += (missing.empty() ? " " : ", ") + std::to_string(operation.ordinal) + " (" +
                 std::string(operation.name) + ")";
    }
  }
  if (!missing.empty()) {
    library.problem_ = label + ": " + path + " lacks the ordinals" + missing;
    library.close();
    return library;
  }
  library.table_ = table;
  return library;
}

// Null also comes back for an optional operation the module leaves out, so a caller must test the
// result before calling it.
TarnivexEntry ModuleLibrary::entry(unsigned ordinal) const {
  if (table_ == nullptr || ordinal >= table_->entryCount) return nullptr;
  return table_->entries[ordinal];
}

}  // namespace tarnivex
