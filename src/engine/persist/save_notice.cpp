/*
 * Holds the list of failed saves in memory, which WriteFileAtomic updates after each save and
 * readers get by copy or reference.
 */
#include "engine/persist/save_notice.h"

#include <algorithm>

namespace engine {
namespace {
// Oldest failure first; one entry per file.
std::vector<SaveFailure>& failures() {
  static std::vector<SaveFailure> list;
  return list;
}

void Forget(const std::string& path) {
  std::erase_if(failures(), [&](const SaveFailure& f) { return f.path == path; });
}
}  // namespace

void NoteSaveFailure(const std::string& path, const std::string& reason) {
  // Dropping the old entry first moves a file that fails again to the end, where LastSaveFailure
  // looks.
  Forget(path);
  failures().push_back(SaveFailure{path, reason});
}

void NoteSaveSuccess(const std::string& path) { Forget(path); }

std::optional<SaveFailure> LastSaveFailure() {
  if (failures().empty()) return std::nullopt;
  return failures().back();
}

const std::vector<SaveFailure>& SaveFailures() { return failures(); }

void ResetSaveNoticeForTests() { failures().clear(); }

}  // namespace engine
