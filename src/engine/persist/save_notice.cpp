/*
 * Keeps one failed save in a static shared by these functions: a newer failure replaces it, and a
 * success clears it only when the paths match.
 */
#include "engine/persist/save_notice.h"

namespace engine {
namespace {
std::optional<SaveFailure>& last() {
  static std::optional<SaveFailure> failure;
  return failure;
}
}  // namespace

void NoteSaveFailure(const std::string& path, const std::string& reason) { last() = SaveFailure{path, reason}; }

void NoteSaveSuccess(const std::string& path) {
  if (last() && last()->path == path) last().reset();
}

std::optional<SaveFailure> LastSaveFailure() { return last(); }

void ResetSaveNoticeForTests() { last().reset(); }

}  // namespace engine
