#pragma once
// What a front end tells the player about saving: each file whose last save failed, kept until a later
// save of that file succeeds (another file's success clears nothing). Saves fail without stopping play (the caller logs and goes on), so this is how
// the failure reaches the screen.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SaveFailure {
  std::string path;
  std::string reason;
};

void NoteSaveFailure(const std::string& path, const std::string& reason);
void NoteSaveSuccess(const std::string& path);
// The most recent failure of a file not saved since.
std::optional<SaveFailure> LastSaveFailure();
// Every file not saved since its save failed, oldest failure first.
const std::vector<SaveFailure>& SaveFailures();
void ResetSaveNoticeForTests();

}  // namespace engine
