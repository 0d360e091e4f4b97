#pragma once
// What a front end tells the player about saving: the last save that failed, kept until a later save of
// the same file succeeds. Saves fail without stopping play (the caller logs and goes on), so this is how
// the failure reaches the screen.
#include <optional>
#include <string>

namespace engine {

struct SaveFailure {
  std::string path;
  std::string reason;
};

void NoteSaveFailure(const std::string& path, const std::string& reason);
void NoteSaveSuccess(const std::string& path);
std::optional<SaveFailure> LastSaveFailure();
void ResetSaveNoticeForTests();

}  // namespace engine
