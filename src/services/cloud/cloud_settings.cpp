/*
 * Lays the JSON file over a default-built record, so the caller gets a complete record whether the
 * file is absent, partial or broken.
 */
#include "services/cloud/cloud_settings.h"

#include "engine/clr/log.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json_utility.h"

CloudSettings CloudSettings::Load() {
  CloudSettings settings;
  const std::string path = engine::PathCombine(engine::DataFolder::Path(), FileName);
  try {
    const std::optional<std::string> text = engine::ReadFileBytes(path);
    if (text) engine::JsonUtility::FromJsonOverwrite(*text, settings);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[Cloud] the settings in " + path + " cannot be read (" + e.what() +
                            "); using the built-in ones");
    // The overwrite may have set some fields before it threw; a fresh record keeps file and
    // built-in values from mixing.
    settings = CloudSettings();
  }
  return settings;
}
