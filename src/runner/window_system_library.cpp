/*
 * Opens the library with the window system outputs and hands out its set of makers once a row of
 * checks has passed. The checks run from the path through the loader to the build, and each relies
 * on the ones before it. A failure gives null makers and the reason; after the library is open, it
 * also closes the handle.
 */
#include "runner/window_system_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/file_result.h"

namespace tarnivex {

namespace {

WindowSystemLoad refused(std::string problem) { return {nullptr, std::move(problem)}; }

}  // namespace

WindowSystemLoad loadWindowSystemMakers(const std::string& directory, std::string_view version) {
  // The empty test comes first because front() needs at least one character.
  if (directory.empty() || directory.front() != '/') {
    return refused("the module directory " + quotedFileName(directory) + " is not absolute");
  }
  const std::string path = directory + "/" + std::string(kWindowSystemLibraryFile);
  const std::string library = "the library " + quotedFileName(path);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return refused(library + (errno == ENOENT ? std::string(" is missing")
                                              : std::string(": ") + std::strerror(errno)));
  }
  if (!S_ISREG(info.st_mode)) return refused(library + " is not a plain file");
  // The path holds a slash, so the loader opens exactly this file and never
  // searches the library path or the current directory for it.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW resolves the library's functions while loading, so one that cannot be found fails
  // here and not in the middle of an output.
  if (handle == nullptr) {
    // The loader's reason names the file first; it is named already.
    const char* error = ::dlerror();
    std::string reason = error != nullptr ? error : "";
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    return refused(library + " does not load" + (reason.empty() ? "" : ": " + reason));
  }
  // problem is a finished string before dlclose runs, so it may quote text that lives in the
  // library, such as programVersion.
  const auto unload = [handle](std::string problem) {
    ::dlclose(handle);
    return refused(std::move(problem));
  };
  void* symbol = ::dlsym(handle, TARNIVEX_WINDOW_SYSTEM_MAKERS_SYMBOL);
  if (symbol == nullptr) {
    return unload(library + " exports no " + std::string(kWindowSystemMakersSymbol));
  }
  const WindowSystemMakers* makers = reinterpret_cast<WindowSystemMakersFn>(symbol)();
  // size is compared before another field is read, since in a set of another size the fields may
  // lie elsewhere.
  if (makers == nullptr || makers->size != sizeof(WindowSystemMakers)) {
    return unload(library + " has another set of makers: it is of another build");
  }
  // version is a string_view, so this compares the characters, not the pointers.
  if (makers->programVersion == nullptr || makers->programVersion != version) {
    return unload(library + " belongs to Tarnivex " +
                  (makers->programVersion != nullptr ? makers->programVersion : "(unknown)") +
                  ", not " + std::string(version));
  }
  if (const std::string_view missing = missingMaker(*makers); !missing.empty()) {
    return unload(library + " lacks " + std::string(missing));
  }
  // Kept loaded: the handle is never closed.
  return {makers, {}};
}

}  // namespace tarnivex
