#pragma once
// The engine's log (Debug.Log and friends) and the guard every engine-to-game call runs inside.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Where log lines go. Tests install a capturing sink; the real run writes to a file.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line; tests read it back.
class CapturingLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment, LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  // Logs "<TypeName>: <message>" at exception level.
  static void LogException(const std::exception& e);

  // nullptr restores the default sink (standard error).
  static void SetSink(LogSink* sink);
  static LogSink* Sink();
};

// "<TypeName>: <message>" for the class library's types, "Exception: <what>" for other standard ones.
std::string DescribeException(const std::exception& e);

// Runs fn and logs what it throws, so a failing callee never stops the frame. Returns false when it threw.
bool Guarded(const std::function<void()>& fn);

template <class F>
bool GuardedCall(F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("UnknownException");
  }
  return false;
}

}  // namespace engine
