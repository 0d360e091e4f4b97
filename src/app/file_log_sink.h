#pragma once
// The real run's log: every line to a file in the data folder (brindlefox.log), flushed as it is written
// so a crash keeps it; with `echo` (--verbose) every line goes to standard error too. The file is never
// opened through a link: one planted in its place is kept aside, and the log says so.
#include <cstdio>
#include <string>

#include "engine/clr/log.h"

namespace app {

class FileLogSink final : public engine::LogSink {
 public:
  // Opens `path` for appending; a file that cannot be opened leaves only the echo.
  FileLogSink(const std::string& path, bool echo);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  void Write(engine::LogLevel level, std::string_view text) override;
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  bool echo_ = false;
};

}  // namespace app
