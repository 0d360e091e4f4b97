/*
 * Formats each log entry as a bracketed level and its text, then writes it to an append-mode file
 * held open for the sink's lifetime and, with echo on, to standard error.
 */
#include "app/file_log_sink.h"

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

FileLogSink::FileLogSink(const std::string& path, bool echo) : file_(std::fopen(path.c_str(), "a")), echo_(echo) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(engine::LogLevel level, std::string_view text) {
  // A string_view need not end in a null, so %.*s is given the length, which it takes as an int.
  const int length = static_cast<int>(text.size());
  if (file_) {
    std::fprintf(file_, "[%s] %.*s\n", LevelName(level), length, text.data());
    std::fflush(file_);
  }
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), length, text.data());
}

}  // namespace app
