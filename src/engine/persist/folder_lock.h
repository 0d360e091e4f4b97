#pragma once
// One process owns a data folder at a time: advisory locks on the folder and on a file in it, which the
// system releases when the process ends, however it ends. Two processes saving into one folder would each
// overwrite the other's progress. Deleting the lock file does not free a folder in use.
#include <string>
#include <vector>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = "brindlefox.lock";

  // Takes the folder's lock, creating its lock file when `create` (else a missing lock file is not made,
  // and a missing folder gives a lock that holds nothing). IOException naming the folder when another
  // process holds it.
  static FolderLock Acquire(const std::string& folder, bool create = true);

  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  bool held() const { return folderFd_ >= 0 || fileFd_ >= 0; }
  void Release();

 private:
  int folderFd_ = -1;
  int fileFd_ = -1;
};

// What a start does before anything reads the data folder: takes its lock, removes the temporaries of
// saves that were cut off, and looks at each saved file (names in the folder): a path that is not a regular
// file or is far too large is kept aside (logged) so the game starts with defaults; a file that cannot be
// read (permission, a disk error) stops the start, untouched. Throws IOException with one line naming the
// folder or the file.
FolderLock ClaimDataFolder(const std::string& folder, const std::vector<std::string>& savedFiles);

}  // namespace engine
