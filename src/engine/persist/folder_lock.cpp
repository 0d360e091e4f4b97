#include "engine/persist/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/clr/exceptions.h"
#include "engine/persist/file_io.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

[[noreturn]] void ThrowLockError(const std::string& folder, int error) {
  if (error == EWOULDBLOCK) throw IOException("The data folder '" + folder + "' is in use by another process");
  throw IOException("Could not lock the data folder '" + folder + "': " + ErrnoText(error));
}

// 0 when locked, else the error.
int LockExclusive(int fd) {
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

void Close(int& fd) {
  if (fd >= 0) ::close(fd);  // closing the only descriptor drops its lock
  fd = -1;
}

// Whether the path still names the file behind fd: it may have been deleted or replaced since it was opened.
bool StillThere(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

}  // namespace

FolderLock FolderLock::Acquire(const std::string& folder, bool create) {
  FolderLock lock;
  // The folder itself is locked first: a lock file can be deleted under a running game, the folder
  // holding its saves cannot.
  lock.folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.folderFd_ < 0) {
    if (!create && errno == ENOENT) return FolderLock();
    ThrowLockError(folder, errno);
  }
  if (const int error = LockExclusive(lock.folderFd_); error == EWOULDBLOCK) {
    ThrowLockError(folder, error);
  } else if (error != 0) {
    Close(lock.folderFd_);  // a file system that cannot lock folders: the lock file alone decides
  }

  const std::string path = PathCombine(folder, kFileName);
  for (int attempt = 0;; ++attempt) {
    lock.fileFd_ = ::open(path.c_str(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lock.fileFd_ < 0) {
      if (!create && errno == ENOENT) return lock;
      ThrowLockError(folder, errno);
    }
    if (const int error = LockExclusive(lock.fileFd_); error != 0) ThrowLockError(folder, error);
    // Locked a file that was deleted or replaced meanwhile: another process may lock the new one.
    if (StillThere(lock.fileFd_, path)) return lock;
    Close(lock.fileFd_);
    if (attempt == 8) ThrowLockError(folder, EAGAIN);
  }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folderFd_(std::exchange(other.folderFd_, -1)), fileFd_(std::exchange(other.fileFd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    folderFd_ = std::exchange(other.folderFd_, -1);
    fileFd_ = std::exchange(other.fileFd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
  Close(fileFd_);
  Close(folderFd_);
}

FolderLock ClaimDataFolder(const std::string& folder, const std::vector<std::string>& savedFiles) {
  FolderLock lock = FolderLock::Acquire(folder);
  RemoveLeftoverTemporaries(folder);
  for (const std::string& name : savedFiles) {
    const std::string path = PathCombine(folder, name);
    try {
      // Read for its exceptions alone; the bytes are dropped.
      ReadFileBytes(path);
    } catch (const InvalidDataException& e) {
      KeepAside(path, e.what());
    } catch (const IOException& e) {
      // Not damage: moving it aside or starting fresh would lose the player's data to a bad mount.
      throw IOException(std::string(e.what()) + "; fix the file's access or move it away, then start again");
    }
  }
  return lock;
}

}  // namespace engine
