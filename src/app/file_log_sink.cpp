/*
 * Appends each log line to a file and, with echo on, repeats it on standard error. The constructor
 * opens the file and the destructor closes it. When the open fails the sink stays usable, because
 * Write tests the file and the echo separately.
 */
#include "app/file_log_sink.h"

#include <unistd.h>

#include "engine/persist/file_io.h"

namespace app {
namespace {
const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info: return "info";
    case engine::LogLevel::Warning: return "warning";
    case engine::LogLevel::Error: return "error";
    case engine::LogLevel::Exception: return "exception";
  }
  return "info";
}
}  // namespace

FileLogSink::FileLogSink(const std::string& path, bool echo) : echo_(echo) {
  // Counted before the open, which may itself add to the kept-aside list; only growth seen
  // afterwards is reported.
  const std::size_t keptBefore = engine::KeptAside().size();
  int fd = -1;
  try {
    fd = engine::OpenForAppend(path);
  } catch (const std::exception& e) {
    if (echo_) std::fprintf(stderr, "[error] the log is not written to a file: %s\n", e.what());
    return;
  }
  file_ = ::fdopen(fd, "a");
  if (!file_) {
    ::close(fd);
    return;
  }
  // The line that kept a link aside went out before this sink could take it.
  if (engine::KeptAside().size() > keptBefore)
    Write(engine::LogLevel::Error, "FileLogSink: something that was no file stood at " + path + "; kept aside as " +
                                       engine::KeptAside().back());
}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(engine::LogLevel level, std::string_view text) {
  // A string_view need not end in a null byte, so the length goes along as the int that %.*s
  // takes.
  const int length = static_cast<int>(text.size());
  if (file_) {
    std::fprintf(file_, "[%s] %.*s\n", LevelName(level), length, text.data());
    std::fflush(file_);
  }
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), length, text.data());
}

}  // namespace app
