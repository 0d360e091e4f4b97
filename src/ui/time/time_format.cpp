#include "ui/time/time_format.h"

#include <cstdio>

#include "engine/clr/date_time.h"

std::string TimeFormat::Format(float seconds) {
  const engine::TimeSpan span = engine::TimeSpan::FromSeconds(seconds);
  // Total minutes, not the minutes part: an hour's run reads 62:05.00, never 2:05.00.
  const long long minutes = span.Ticks() / engine::TimeSpan::TicksPerMinute;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d.%02d", minutes, span.Seconds(), span.Milliseconds() / 10);
  return text;
}
