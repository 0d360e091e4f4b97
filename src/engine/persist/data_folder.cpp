/*
 * Picks the folder for persistent data, checks that it can be written, and remembers it for the
 * whole process. The choice runs from an explicit flag through environment variables to the user's
 * home. Path() resolves lazily and knows nothing of a flag, so a folder chosen by flag has to
 * reach Set() before the first Path() call. PrepareDataFolder() only reports on the path it is
 * given and leaves the remembered state alone.
 */
#include "engine/persist/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/clr/exceptions.h"
#include "engine/persist/file_io.h"

namespace engine {
namespace {

// A variable set to an empty string counts as unset, so callers fall through to their next choice.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string HomeFolder() {
  if (auto home = Env("HOME")) return home.value();
  // No HOME (a bare service environment): ask the user database.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry yields 0 with `found` null, so both are checked. pw_dir points into
  // `buffer`; the return copies it out in time.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  throw IOException("Cannot find a data folder: HOME is not set; pass --data or set BRINDLEFOX_DATA_DIR");
}

struct State {
  std::optional<std::string> path;
  bool created = false;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::string ResolveDataFolder(const std::optional<std::string>& flag) {
  if (flag.has_value()) {
    if (flag.value().empty()) throw ArgumentException("The data folder flag needs a folder");
    return flag.value();
  }
  if (auto dir = Env("BRINDLEFOX_DATA_DIR")) return dir.value();
  // Relative values are invalid there and are ignored, as other programs do.
  if (auto xdg = Env("XDG_DATA_HOME"); xdg && xdg.value().front() == '/') return PathCombine(xdg.value(), "brindlefox");
  return PathCombine(PathCombine(HomeFolder(), ".local/share"), "brindlefox");
}

// Returns nothing on success, otherwise the reason as a clause for the caller's message.
std::optional<std::string> PrepareDataFolder(const std::string& path) {
  auto because = [](int error) { return std::error_code(error, std::generic_category()).message(); };
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) return std::string("it is not a folder");
  } else if (errno == ENOTDIR) {
    return std::string("it is not a folder: a file stands in its path");
  } else {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return "it cannot be made: " + error.message();
  }
  // Permissions alone do not tell (root, read-only mounts, /proc): only a write does.
  // A name nobody can take beforehand, so a planted file cannot make the folder look unwritable.
  const std::string probe = TemporaryPathFor(PathCombine(path, ".write-test"));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return "it cannot be written: " + because(errno);
  const bool wrote = ::write(fd, "x", 1) == 1;
  // Saved at once, since close and unlink may overwrite errno.
  const int writeError = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) return "it cannot be written: " + because(writeError);
  return std::nullopt;
}

void DataFolder::Set(std::string path) {
  state().path = std::move(path);
  state().created = false;
}

const std::string& DataFolder::Path() {
  State& s = state();
  if (!s.path.has_value()) s.path = ResolveDataFolder(std::nullopt);
  // Set only after creation succeeds, so a throw here leaves the next call to try again.
  if (!s.created) {
    CreateDirectories(s.path.value());
    s.created = true;
  }
  return s.path.value();
}

void DataFolder::ResetForTests() { state() = State{}; }

}  // namespace engine
