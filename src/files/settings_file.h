#pragma once

#include <string>
#include <string_view>

#include "files/file_result.h"
#include "files/settings.h"
#include "platform/system_services.h"

namespace tarnivex {

inline constexpr std::string_view kSettingsFileName = "tarnivex.ini";

struct SettingsLoad {
  Settings settings;
  // Empty when the file was used or was not there; otherwise why it could not
  // be used, naming the file, and that the defaults are in use.
  std::string message;
};

// The settings from "tarnivex.ini" in the current directory (a plain file
// only; a folder of that name does not count), its first 979 bytes used as
// they are. Without the file: the defaults and no message. A file that is
// there but shorter than the record or unreadable: the defaults and a message.
SettingsLoad loadSettings(const SystemServices& system);

// The settings file in the start-up directory.
std::string settingsFilePath(const SystemServices& system);

// Writes the 979-byte record to the settings file in the start-up directory,
// replacing it safely.
WriteResult writeSettings(const Settings& settings, const SystemServices& system,
                          FileSync sync = FileSync::Durable);

}  // namespace tarnivex
