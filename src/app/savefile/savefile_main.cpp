// savefile: inspects and rewrites the progress file and the mission file, told apart by their root record.
// `dump` prints the canonical text dump; `copy` reads a file through the typed records and writes it back
// with our writer.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/progress/progress_records.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/strings.h"
#include "engine/persist/file_io.h"
#include "engine/persist/folder_lock.h"
#include "engine/serial/nrbf/reader.h"
#include "progression/missions/mission_records.h"

namespace {

constexpr std::string_view kUsage =
    "usage: savefile dump FILE        print the canonical text dump of a progress or mission file\n"
    "       savefile copy IN OUT      read IN through the typed records and write it to OUT (refused\n"
    "                                 when a running game owns OUT's data folder)\n"
    "       savefile --help           show this text\n"
    "Errors go to stderr with exit status 2.\n";

std::string ReadAll(const std::string& path) {
  std::optional<std::string> bytes = engine::ReadFileBytes(path, engine::kMaxReadBytes, engine::Links::Follow);
  if (!bytes.has_value()) throw engine::FileNotFoundException("Could not find file '" + path + "'");
  return std::move(bytes).value();
}

// Either file's records, and nothing else: the root record tells which file it is.
const engine::nrbf::Reader& SavedFileReader() {
  static const engine::nrbf::Reader reader = [] {
    engine::nrbf::Schema schema = ProgressSchema();
    AddMissionRecords(schema);
    return engine::nrbf::Reader(std::move(schema));
  }();
  return reader;
}

struct SavedFile {
  std::string dump;
  std::string bytes;  // as our writer writes it
};

SavedFile ReadSavedFile(const std::string& path) {
  const engine::nrbf::Graph graph = SavedFileReader().Read(ReadAll(path));
  const engine::nrbf::Handle root = graph.root();
  if (graph.IsClass(root) && graph.ClassOf(root).name == kMissionRootRecord) {
    const MissionSaveData missions = MissionsFromGraph(graph);
    return {DumpMissions(missions), WriteMissionFile(missions)};
  }
  const engine::Ptr<PlayerProgressData> progress = ProgressFromGraph(graph);
  return {DumpProgress(*progress), WriteProgressFile(*progress)};
}

int Fail(const std::string& message) {
  std::cerr << "savefile: " << engine::EscapeInvalidUtf8(message) << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      std::cout << kUsage;
      return 0;
    }
    if (args.size() == 2 && args[0] == "dump") {
      const std::string text = ReadSavedFile(args[1]).dump;
      std::cout << text << std::flush;
      return std::cout ? 0 : Fail("cannot write to standard output");
    }
    if (args.size() == 3 && args[0] == "copy") {
      const std::string bytes = ReadSavedFile(args[1]).bytes;
      // A running game owns its data folder and would save over the copy (or the copy over its save):
      // hold the folder's lock while writing, and write nothing into a folder in use.
      std::string folder = std::filesystem::path(args[2]).parent_path().string();
      if (folder.empty()) folder = ".";
      const engine::FolderLock lock = engine::FolderLock::Acquire(folder, false);
      engine::WriteFileAtomic(args[2], bytes);
      return 0;
    }
    std::cerr << kUsage;
    return 2;
  } catch (const engine::Exception& e) {
    return Fail(std::string(e.TypeName()) + ": " + e.Message());
  } catch (const std::exception& e) {
    return Fail(std::string("Exception: ") + e.what());
  }
}
