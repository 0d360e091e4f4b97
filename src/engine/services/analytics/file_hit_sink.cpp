/*
 * Writes a batch as lines at the end of a file, moving the file aside first when the batch would
 * take it past the limit. Send builds the whole batch as one string, so the size check covers all
 * of it and a batch is not split between the old file and the new one. A failure to open or write
 * is logged and returned as false, which leaves the hits with the caller.
 */
#include "engine/services/analytics/file_hit_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/clr/log.h"
#include "engine/persist/file_io.h"

namespace engine {
namespace {

// Writes everything, or false.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal may interrupt a write before any byte went out; that is retried, while a short
    // write just moves the start forward.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileHitSink::FileHitSink(std::string path, std::uintmax_t limitBytes) : path_(std::move(path)), limit_(limitBytes) {}

bool FileHitSink::Send(const std::vector<std::string>& hits) {
  if (hits.empty()) return true;
  std::string batch;
  for (const std::string& hit : hits) batch += hit + "\n";
  int fd = -1;
  try {
    fd = OpenForAppend(path_);
    struct stat info {};
    // An empty file never rolls over, so a batch larger than the limit still gets written. With a
    // limit of 1000, a file of 900 takes a batch of 100 but rolls over for one of 101.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) + batch.size() > limit_) {
      ::close(fd);
      fd = -1;
      // The rename moves the file itself, never a link's target, and replaces whatever stood at ".1".
      if (std::rename(path_.c_str(), (path_ + ".1").c_str()) != 0)
        Debug::LogWarning("FileHitSink: " + path_ + " does not roll over: " + std::strerror(errno));
      // After a failed rename this opens the same file again, and the hits are appended past the
      // limit rather than lost.
      fd = OpenForAppend(path_);
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("FileHitSink: the hits were not written: ") + e.what());
    return false;
  }
  const bool written = WriteAll(fd, batch);
  ::close(fd);
  if (!written) Debug::LogWarning("FileHitSink: the hits were not written to " + path_);
  return written;
}

}  // namespace engine
