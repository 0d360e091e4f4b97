/*
 * Claims a data folder for one process by holding an exclusive flock on an open descriptor, then
 * tidies and checks the folder under that claim. ClaimDataFolder takes the lock first and returns
 * it, so the claim lasts as long as the caller keeps the object. Moving a lock hands over the
 * descriptor and leaves the source holding nothing.
 */
#include "engine/persist/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/clr/exceptions.h"
#include "engine/persist/file_io.h"

namespace engine {

FolderLock FolderLock::Acquire(const std::string& folder, bool create) {
  const std::string path = PathCombine(folder, kFileName);
  // O_CLOEXEC closes the descriptor in a program started by exec, which would otherwise keep the
  // lock alive. O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
  const int fd = ::open(path.c_str(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (!create && errno == ENOENT) return FolderLock();
    throw IOException("Could not lock the data folder '" + folder + "': " +
                      std::error_code(errno, std::generic_category()).message());
  }
  // From here the descriptor has an owner, so the throws below close it.
  FolderLock lock(fd);
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, because building the message strings may change errno.
    const int error = errno;
    if (error == EWOULDBLOCK) throw IOException("The data folder '" + folder + "' is in use by another process");
    throw IOException("Could not lock the data folder '" + folder + "': " +
                      std::error_code(error, std::generic_category()).message());
  }
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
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
