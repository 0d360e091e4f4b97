// libFuzzer target: arbitrary bytes as each JSON file the game reads from its data folder. The parser
// either refuses a text with a format error or gives a value that dumps to a text reading back the same;
// a settings file fills its record or fails with an argument error; the preferences file loads or is set
// aside, and what the game then writes (when the disk takes it) reads back. Anything else (another exception, a sanitizer report)
// is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/clr/exceptions.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/persist/player_prefs.h"
#include "engine/persist/save_notice.h"
#include "engine/serial/json.h"
#include "engine/serial/json_utility.h"
#include "services/cloud/cloud_settings.h"

namespace {

void Parser(std::string_view text) {
  engine::json::Value value;
  try {
    value = engine::json::Parse(text);
  } catch (const engine::FormatException&) {
    return;
  }
  const std::string dumped = engine::json::Dump(value);
  if (engine::json::Dump(engine::json::Parse(dumped)) != dumped) std::abort();
}

void Settings(std::string_view text) {
  CloudSettings settings;
  try {
    engine::JsonUtility::FromJsonOverwrite(text, settings);
  } catch (const engine::ArgumentException&) {
  }
}

// A folder of its own per process, emptied before each input, so set-aside files never pile up.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string path = (std::filesystem::temp_directory_path() / ("fuzz-json-" + std::to_string(::getpid()))).string();
    engine::DataFolder::Set(path);
    return path;
  }();
  return folder;
}

void Preferences(std::string_view text) {
  const std::string& folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(engine::PathCombine(folder, engine::PlayerPrefs::FileName()), std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  engine::SetKeepAsideTimeForTests(std::nullopt);  // forgets the files set aside so far
  engine::PlayerPrefs::ReloadFromDisk();
  engine::ResetSaveNoticeForTests();
  engine::PlayerPrefs::SetInt("fuzz", 7);
  if (!engine::SaveFailures().empty()) return;  // the machine's disk, not the reader
  engine::PlayerPrefs::ReloadFromDisk();
  if (engine::PlayerPrefs::GetInt("fuzz", 0) != 7) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Parser(text);
  Settings(text);
  Preferences(text);
  return 0;
}
