#include "files/settings_file.h"

#include "files/file_path.h"
#include "platform/file_read.h"

namespace tarnivex {

SettingsLoad loadSettings(const SystemServices& system) {
  const std::string path = joinPath(system.currentDirectory(), kSettingsFileName);
  auto unusable = [&](const std::string& why) {
    return SettingsLoad{defaultSettings(),
                        StartupProblem{"The settings file " + quotedFileName(path) +
                                           " cannot be used: " + why + ".",
                                       "The default settings are used."}};
  };
  const FileReadResult file = readFileStart(path, kSettingsSize);
  if (file.absent) return {defaultSettings(), std::nullopt};
  if (!file.ok) return unusable(file.reason);
  const std::optional<Settings> settings = decodeSettings(file.bytes);
  if (!settings) {
    return unusable(tooShortReason(file.bytes.size(), kSettingsSize, "a settings record"));
  }
  return {*settings, std::nullopt};
}

std::string settingsFilePath(const SystemServices& system) {
  return joinPath(system.startupDirectory(), kSettingsFileName);
}

WriteResult writeSettings(const Settings& settings, const SystemServices& system, FileSync sync) {
  return saveFileBytes("settings file", settingsFilePath(system), encodeSettings(settings), sync);
}

}  // namespace tarnivex
