/*
 * Smooths the frame time in Update and draws it as text in OnGUI, unless Start has switched the
 * component off.
 */
#include "entities/debug/frame_time_overlay.h"

#include <cstdio>

#include "engine/loop/time.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/ui/gui.h"
#include "entities/debug/developer_tools.h"

void FrameTimeOverlay::Start() {
  if (!DeveloperTools::enabled) {
    set_enabled(false);
    return;
  }
  // Vertical sync would hold the rate to the display's refresh and hide what a frame really costs.
  engine::QualitySettings::set_vSyncCount(0);
}

// Each frame closes a tenth of the gap: from 0, steady 20 ms frames read 2 ms, then 3.8 ms.
void FrameTimeOverlay::Update() { smoothedDelta += (engine::Time::deltaTime() - smoothedDelta) * 0.1f; }

std::string FrameTimeOverlay::Format(float delta) {
  char text[64];
  // No frame yet reads as no rate rather than an infinite one.
  const float rate = delta > 0.0f ? 1.0f / delta : 0.0f;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(delta * 1000.0f), static_cast<double>(rate));
  return text;
}

void FrameTimeOverlay::OnGUI() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  engine::GUIStyle style;
  style.alignment = engine::TextAnchor::UpperLeft;
  style.fontSize = h / 25;
  style.textColor = engine::Color(1.0f, 1.0f, 0.5f, 1.0f);
  engine::GUI::Label(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h / 50)), Format(smoothedDelta), style);
}
