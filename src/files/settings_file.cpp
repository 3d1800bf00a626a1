/*
 * Connects the settings record to its file by handing the path, the wording for messages and the
 * encode or decode step to the shared file helpers. Loading looks in the current directory, while
 * saving goes to the start-up directory.
 */
#include "files/settings_file.h"

#include <utility>

#include "files/file_path.h"
#include "files/stored_record_file.h"

namespace tarnivex {

SettingsLoad loadSettings(const SystemServices& system) {
  const StoredRecordFile file{"settings file", kSettingsSize, "a settings record",
                              "The default settings are used."};
  // The defaults are built before the file is read and come back only when no record could be
  // decoded.
  StoredRecordLoad<Settings> load =
      loadStoredRecord(joinPath(system.currentDirectory(), kSettingsFileName), file,
                       defaultSettings(), decodeSettings);
  return {std::move(load.record), std::move(load.problem)};
}

std::string settingsFilePath(const SystemServices& system) {
  return joinPath(system.startupDirectory(), kSettingsFileName);
}

WriteResult writeSettings(const Settings& settings, const SystemServices& system, FileSync sync) {
  return saveFileBytes("settings file", settingsFilePath(system), encodeSettings(settings), sync);
}

}  // namespace tarnivex
