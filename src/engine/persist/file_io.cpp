/*
 * Saves go to a newly named sibling file that is synced and renamed over the target, and reads
 * check the opened descriptor before taking a byte from it. WriteFileAtomic wraps one such save
 * and passes its outcome to the save notice. KeepAside renames what stands in the way or cannot be
 * used; OpenForAppend calls it directly, while ReadFileBytes throws InvalidDataException and
 * leaves that step to its caller. Temporary names carry the process id, which
 * RemoveLeftoverTemporaries parses back to find dead writers. The test settings and the list of
 * kept files are plain globals with no lock.
 */
#include "engine/persist/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/clr/date_time.h"
#include "engine/clr/entropy.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/persist/save_notice.h"

namespace engine {
namespace {

WriteFault pendingFault = WriteFault::None;
std::optional<DateTime> keepAsideTime;
// Empty means that no read fault is set; otherwise the fault stays for each read of this path,
// unlike pendingFault, which one write uses up.
std::string readFaultPath;
int readFaultError = 0;
std::vector<std::string> keptAside;
// Shared by TemporaryPathFor and RemoveLeftoverTemporaries: the cleanup recognises only names
// built with the same mark.
constexpr std::string_view kTemporaryMark = ".tmp-";

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

[[noreturn]] void ThrowIO(const std::string& action, const std::string& path, int error) {
  throw IOException("Could not " + action + " '" + path + "': " + ErrnoText(error));
}

// "saves/prefs.json" gives "saves", "prefs.json" gives "." and "/prefs.json" gives "/", so the
// result is never empty and SyncFolder can open it.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Uses lstat, so a link whose target is missing still counts as taken.
bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Lowercase digits only, and empty text is refused, so a temporary's name that ends in a bare dash
// does not match.
bool IsHex(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Closes the descriptor and removes the temporary file unless Release() was called.
class TempFile {
 public:
  // The path must name a file the caller has just created, since the destructor deletes it.
  explicit TempFile(std::string path) : path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    Close();
    if (!released_) ::unlink(path_.c_str());
  }
  int fd = -1;
  // Forgets the descriptor even when close fails, because its number may be reused and must not be
  // closed twice. The result is returned because some file systems report a failed write only
  // here.
  int Close() {
    if (fd < 0) return 0;
    int rc = ::close(fd);
    fd = -1;
    return rc;
  }
  void Release() { released_ = true; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool released_ = false;
};

// One write may take only part of the bytes: if 4 of 10 are taken, the next call starts at offset
// 4 with 6 left. The path serves only the error message, which names the target and not the
// temporary.
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIO("write", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Syncing the file saves its content, but the new name lives in the folder, so the folder needs
// its own sync to survive a power loss.
void SyncFolder(const std::string& folder, const std::string& path) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowIO("write", path, errno);
  int rc = ::fsync(fd);
  // Kept now because the close below may change errno.
  int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename itself has already happened.
  if (rc != 0 && error != EINVAL && error != ENOTSUP) ThrowIO("write", path, error);
}

std::string Stamp(const DateTime& now) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return text;
}

// Renames without replacing anything. False when target is taken.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  // The kernel checks and renames in one step, so no file can appear at the target in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) ThrowIO("keep aside", from, errno);
  // The file system cannot refuse to replace, so check first.
  if (PathExists(to)) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowIO("keep aside", from, errno);
  return true;
}

void WriteFileAtomicOnce(const std::string& path, std::string_view bytes) {
  // Taken and cleared before anything can throw, so the fault never reaches a second write.
  WriteFault fault = pendingFault;
  pendingFault = WriteFault::None;

  // A new file under a new name, never an old one and never through a link: EEXIST only when a name
  // was taken after all, and then another is drawn.
  std::string tempPath;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    tempPath = TemporaryPathFor(path);
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is tried again, at most nine names in all; any other error ends the loop
    // at once.
    if (fd < 0 && (errno != EEXIST || attempt == 8)) ThrowIO("write", path, errno);
  }
  TempFile temp(tempPath);
  temp.fd = fd;
  if (fault == WriteFault::BeforeWrite) ThrowIO("write", path, EIO);
  WriteAll(temp.fd, bytes, path);
  // Must come before the rename: otherwise a power loss could leave the final name on content that
  // never reached the disk.
  if (::fsync(temp.fd) != 0) ThrowIO("write", path, errno);
  if (temp.Close() != 0) ThrowIO("write", path, errno);
  if (fault == WriteFault::AfterWrite) ThrowIO("write", path, EIO);
  if (::rename(temp.path().c_str(), path.c_str()) != 0) ThrowIO("write", path, errno);
  // After the rename the temporary name is gone, so the destructor has nothing left to remove.
  temp.Release();
  SyncFolder(FolderOf(path), path);
}

}  // namespace

// ReadFileBytes, OpenForAppend and CreateRealFolder compare these texts word for word, so a
// changed wording must be changed there too.
std::string OddFile(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  return "it is not a regular file";
}

void SetWriteFaultForTests(WriteFault fault) { pendingFault = fault; }

void SetReadFaultForTests(const std::string& path, int error) {
  readFaultPath = path;
  readFaultError = error;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
  try {
    WriteFileAtomicOnce(path, bytes);
  } catch (const IOException& e) {
    // The notice matches paths as plain text, so a failure clears only when the same spelling of
    // the path is saved later.
    NoteSaveFailure(path, e.what());
    throw;
  }
  NoteSaveSuccess(path);
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes, Links links) {
  if (!readFaultPath.empty() && path == readFaultPath) ThrowIO("read", path, readFaultError);
  // Non-blocking, so a named pipe in the file's place cannot hang the caller before fstat sees it.
  const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return std::nullopt;
    // ELOOP can also come from links in the parent folders, so the path itself is looked at before
    // the link is blamed.
    if (error == ELOOP && links == Links::Refuse && OddFile(path) == "it is a symbolic link")
      throw InvalidDataException("'" + path + "' is a symbolic link");
    ThrowIO("read", path, error);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file that is
  // read below.
  if (::fstat(fd, &info) != 0) ThrowIO("read", path, errno);
  if (!S_ISREG(info.st_mode)) throw InvalidDataException("'" + path + "' is not a regular file");
  auto tooLarge = [&] {
    return InvalidDataException("'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes");
  };
  // Comes before the reserve, so a huge file is refused without allocating for it. A file of
  // exactly maxBytes passes.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) throw tooLarge();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIO("read", path, errno);
    }
    if (n == 0) break;
    // The file may grow while it is read: the limit holds for what is read, not only for its size.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) throw tooLarge();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

// Follows links, unlike OddFile: a link to a regular file exists here but is odd there.
bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowIO("delete", path, errno);
}

// "data" or "data/" with "prefs.json" gives "data/prefs.json"; "/tmp/x" as b drops a altogether.
std::string PathCombine(const std::string& a, const std::string& b) {
  if (a.empty() || (!b.empty() && b.front() == '/')) return b;
  if (b.empty()) return a;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

void CreateDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) throw IOException("Could not create folder '" + path + "': " + error.message());
  // Follows links, so a link to a folder is accepted here, while CreateRealFolder refuses one.
  if (!std::filesystem::is_directory(path, error))
    throw IOException("Could not create folder '" + path + "': " + ErrnoText(ENOTDIR));
}

void CreateRealFolder(const std::string& path) {
  // Tries to create first and looks only after EEXIST, which leaves no gap between a check and the
  // creation.
  if (::mkdir(path.c_str(), 0755) == 0) return;
  const int error = errno;
  if (error != EEXIST) throw IOException("Could not create folder '" + path + "': " + ErrnoText(error));
  if (const std::string odd = OddFile(path); odd != "it is a folder")
    throw IOException("Could not create folder '" + path + "': " + (odd.empty() ? "a file is in the way" : odd));
}

int OpenForAppend(const std::string& path) {
  // Non-blocking, so a named pipe in the file's place fails at once instead of waiting for a reader.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // Two rounds at most: the first may move an odd file aside, and a second failure is thrown.
  for (int attempt = 0;; ++attempt) {
    int error = 0;
    const int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0) {
      error = errno;
    } else {
      struct stat info {};
      // F_SETFL replaces the status flags as a whole: this drops O_NONBLOCK for later writes, and
      // O_APPEND must be named again to stay.
      if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fcntl(fd, F_SETFL, O_APPEND) == 0) return fd;
      error = S_ISREG(info.st_mode) ? errno : EINVAL;
      ::close(fd);
    }
    const std::string odd = OddFile(path);
    // A folder is refused rather than moved: it may hold anything of the player's.
    if (odd.empty() || odd == "it is a folder" || attempt > 0) ThrowIO("write", path, error);
    KeepAside(path, odd);
  }
}

std::string KeepAside(const std::string& path, const std::string& reason) {
  // The wall clock, not the game's: a headless run's fixed date would name every kept file alike.
  const DateTime now = keepAsideTime.value_or(DateTime::WallClockNow());
  const std::string base = path + ".corrupt-" + Stamp(now);
  std::string target = base;
  // Tries the plain stamped name, then "-2", "-3" and so on. RenameNoReplace returns false only
  // for a taken name and throws on other failures, so the loop cannot spin on an error.
  for (int n = 2; !RenameNoReplace(path, target); ++n) target = base + "-" + std::to_string(n);
  Debug::LogError("Kept unreadable file '" + path + "' aside as '" + target + "': " + reason);
  keptAside.push_back(target);
  return target;
}

const std::vector<std::string>& KeptAside() { return keptAside; }

void SetKeepAsideTimeForTests(std::optional<DateTime> now) {
  keepAsideTime = now;
  keptAside.clear();
}

std::string TemporaryPathFor(const std::string& path) {
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + EntropyHex(8);
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return removed;
  while (const dirent* entry = ::readdir(dir)) {
    // Points into the directory entry, which the next readdir may overwrite, so names that are
    // kept are copied.
    const std::string_view name(entry->d_name);
    // Searches from the end, since the saved file's own name may contain the mark. In
    // "prefs.json.tmp-4321-0f3a" the mark is at 10, the hex part is "0f3a" and the process id is
    // 4321.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) continue;
    std::string_view digits = name.substr(mark + kTemporaryMark.size());
    // "<pid>-<random hex>", or "<pid>" alone as older versions named them.
    if (const std::size_t dash = digits.find('-'); dash != std::string_view::npos) {
      if (!IsHex(digits.substr(dash + 1))) continue;
      digits = digits.substr(0, dash);
    }
    // Nine digits at most, so the number fits and the conversion cannot throw.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    // Signal 0 below delivers nothing and only tests for the process. A refusal such as EPERM
    // means that it exists, so ESRCH alone lets the file go.
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    // Only a process that is gone: a live one (even another program's) may be writing it now.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string full = PathCombine(folder, std::string(name));
    struct stat info {};
    // Links and folders stay even when their names match the pattern.
    if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(full.c_str()) == 0) removed.emplace_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : removed)
    Debug::Log("Removed '" + PathCombine(folder, name) + "', left by a save that was cut off");
  return removed;
}

}  // namespace engine
