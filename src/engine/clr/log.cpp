/*
 * Sends log text to one process-wide sink, reached through a raw pointer that starts at a sink
 * printing to standard error. The Debug calls pass through a file-local Write, which checks the
 * text as UTF-8 before the current sink sees it. A guarded call that throws a standard exception
 * joins the same path through LogException, which first turns the exception into one line of text.
 */
#include "engine/clr/log.h"

#include <cstdio>

#include "engine/clr/exceptions.h"
#include "engine/clr/strings.h"

namespace engine {
namespace {

class StderrSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    // A string_view need not end in a zero byte, so the length goes in as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
};

StderrSink defaultSink;
LogSink* currentSink = &defaultSink;

}  // namespace

void CapturingLogSink::Write(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

bool CapturingLogSink::Contains(std::string_view fragment, LogLevel level) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool CapturingLogSink::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int CapturingLogSink::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

namespace {

// Messages may quote bytes from damaged files: every sink gets valid UTF-8.
void Write(LogLevel level, std::string_view text) {
  // Valid text is passed on without a copy; the first bad byte makes the whole message go through
  // the escaper once.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ValidUtf8SequenceLength(text.substr(i));
    if (length == 0) {
      currentSink->Write(level, EscapeInvalidUtf8(text));
      return;
    }
    i += length;
  }
  currentSink->Write(level, text);
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::LogException(const std::exception& e) { Write(LogLevel::Exception, DescribeException(e)); }

// The sink is not owned: it must outlive its use here, or be replaced before it is destroyed.
void Debug::SetSink(LogSink* sink) { currentSink = sink ? sink : &defaultSink; }
LogSink* Debug::Sink() { return currentSink; }

std::string DescribeException(const std::exception& e) {
  // The pointer form of dynamic_cast yields null for a foreign type instead of throwing, so
  // std::out_of_range falls through to the plain "Exception: " prefix.
  if (auto* known = dynamic_cast<const Exception*>(&e)) return std::string(known->TypeName()) + ": " + known->what();
  return std::string("Exception: ") + e.what();
}

bool Guarded(const std::function<void()>& fn) { return GuardedCall(fn); }

}  // namespace engine
