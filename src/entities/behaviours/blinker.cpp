/*
 * Writes a formatted number and its suffix into the text component found on its own object, once
 * or on a repeating timer.
 */
#include "entities/behaviours/blinker.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/clr/log.h"

void Blinker::Awake() {
  cachedObject = gameObject();
  label = GetComponent<engine::Text>();
}

void Blinker::Start() {
  if (autoRefresh) InvokeRepeating(&Blinker::Refresh, 0.05f, refreshInterval);
  else Refresh();
}

void Blinker::Refresh() {
  // An object without a text component is left alone, and Value is not called.
  if (label == nullptr) return;
  label->text = Format(Value(), numberFormat) + suffix;
}

float Blinker::Value() {
  engine::Debug::LogError("Blinker: this label has no number of its own");
  return -1.0f;
}

std::string Blinker::Format(float value, const std::string& format) {
  char buffer[64];
  std::to_chars_result written{};
  if (format.size() > 1 && (format[0] == 'F' || format[0] == 'f')) {
    // "F2" turns 1.5 into "1.50". The cap of 15 keeps the longest float, 39 digits plus sign,
    // point and decimals, at 56 characters, inside the buffer.
    const int decimals = std::clamp(std::atoi(format.c_str() + 1), 0, 15);
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  } else {
    written = std::to_chars(buffer, buffer + sizeof buffer, value);
  }
  return std::string(buffer, written.ptr);
}
