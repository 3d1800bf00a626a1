#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_result.h"
#include "files/settings.h"
#include "platform/startup_problem.h"
#include "platform/system_services.h"

namespace tarnivex {

inline constexpr std::string_view kSettingsFileName = "tarnivex.ini";

struct SettingsLoad {
  Settings settings;
  // Set when something of that name is there but could not be used: which
  // file and why, and that the defaults are in use.
  std::optional<StartupProblem> problem;
};

// The settings from "tarnivex.ini" in the current directory, its first 979
// bytes used as they are. Without anything of that name: the defaults and no
// problem. Anything else that is not a readable plain file of a whole record
// (too short, unreadable, a folder, a named pipe, a device, a symbolic link
// that leads nowhere): the defaults and the problem.
SettingsLoad loadSettings(const SystemServices& system);

// The settings file in the start-up directory.
std::string settingsFilePath(const SystemServices& system);

// Writes the 979-byte record to the settings file in the start-up directory,
// replacing it safely.
WriteResult writeSettings(const Settings& settings, const SystemServices& system,
                          FileSync sync = FileSync::Durable);

}  // namespace tarnivex
