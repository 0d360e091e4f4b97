/*
 * Reads the text in one pass: each line is cut at its comment, split into fields, and turned into
 * an event or a single error message. Time order is kept over accepted lines only, so a rejected
 * line does not cause errors in later ones.
 */
#include "app/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

constexpr double kMaxTime = 86400.0;

// Runs of spaces and tabs give no empty fields. The views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole field must be used up, so 1e3 fails at the e, which the fixed format does not take.
// The range test turns away -1, and isfinite turns away inf and nan.
bool ParseTime(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0 && out <= kMaxTime;
}

}  // namespace

std::string ScriptError::ToString() const { return "line " + std::to_string(line) + ": " + message; }

InputScript ParseInputScript(std::string_view text) {
  InputScript script;
  double lastTime = 0;
  int lastLine = 0;
  int number = 0;
  std::size_t start = 0;
  // <= lets an empty text, or the empty piece after a final newline, pass through once and end at
  // the break.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Drops the carriage return of a CRLF line, which would otherwise stick to the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> f = Fields(line);
    if (f.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Stays empty for a good line; the chain below reports only the first fault it meets.
    std::ostringstream message;
    if (f.size() != 3) {
      message << "expected 'TIME KEY down|up', found " << f.size() << (f.size() == 1 ? " field" : " fields");
    } else {
      double time = 0;
      const auto key = KeyFromName(f.at(1));
      const bool down = f.at(2) == "down";
      if (!ParseTime(f.at(0), time)) {
        message << "'" << f.at(0) << "' is not a time in seconds (0 to 86400, digits and a point)";
      } else if (!key) {
        message << "unknown key '" << f.at(1) << "' (up down left right space enter escape tab or a letter)";
      } else if (!down && f.at(2) != "up") {
        // Equal times pass and keep their order in the script; a time of 1.5 after 2 is refused.
        message << "the action must be down or up, not '" << f.at(2) << "'";
      } else if (lastLine != 0 && time < lastTime) {
        message << "time " << time << " is before the time " << lastTime << " of line " << lastLine;
      } else {
        script.events.push_back({time, KeyEvent{key.value(), down, false}, number});
        lastTime = time;
        lastLine = number;
      }
    }
    if (const std::string m = message.str(); !m.empty()) script.errors.push_back({number, m});
    if (end == text.size()) break;
  }
  return script;
}

}  // namespace app
