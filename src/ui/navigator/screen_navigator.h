#pragma once
// The scene's one screen stack: exactly one full-screen panel is current. A switch slides the current
// panel out and the next one in, plays a transition sound, carries the shared overlay along, keeps a
// history for Back, reports the change to analytics and runs the shown screen's hook. The player's
// swipes ask it whether input is allowed.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/object/component.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_panel.h"

class ScreenNavigator : public engine::MonoBehaviour {
  ENGINE_OBJECT(ScreenNavigator, engine::MonoBehaviour)

 public:
  using Callback = std::function<void()>;

  // Canvas units: a parked panel waits at (-600, 0); a slide travels 600 along x.
  static constexpr float kSlideDistance = 600.0f;
  static constexpr float kRaisedOverlayY = 85.0f;
  // An immediate show puts a raised overlay here, not where a slide ends.
  static constexpr float kImmediateRaisedOverlayX = 105.0f;

  engine::List<engine::Ref<engine::AudioClip>> fallbackClips;
  float slideTime = 1.0f;
  int slideEase = 0;
  engine::List<engine::Ref<ScreenPanel>> panels;
  // Entry 0 is the shared overlay; the others are only parked at start.
  engine::List<engine::Ref<engine::Component>> overlays;
  // Screens to return to, the top last.
  engine::List<int> history;
  float lastBackTime = -1.0f;
  int current = -1;
  int previous = -1;

  static engine::Ref<ScreenNavigator> Instance() { return instance_; }
  // Survives scene loads: the next scene's navigator starts with the loading curtain already up.
  static bool reopenLoading() { return reopenLoading_; }
  static void set_reopenLoading(bool value) { reopenLoading_ = value; }

  void Awake() override;
  void Start() override;

  void Show(ScreenId screen);
  void Show(int screen) { Show(static_cast<ScreenId>(screen)); }
  // onShown runs when the new panel has finished sliding in.
  void ShowThen(ScreenId screen, Callback onShown);
  void SwitchTo(ScreenId screen, bool forward, bool pushHistory, Callback onShown);
  void ShowImmediate(ScreenId screen, bool pushHistory = true);
  // False when refused: a count below 1, a Back within one slide time of the last accepted one, or fewer
  // history entries than count. Callers that spend or disable something on a Back go on only on true.
  bool Back() { return Back(1, nullptr); }
  bool Back(int count) { return Back(count, nullptr); }
  bool Back(Callback onShown) { return Back(1, std::move(onShown)); }
  bool Back(int count, Callback onShown);
  // Swipes count only on the start screens and the run HUD (0, 1 and 8), never with no screen current.
  bool IsInputBlocked() const;
  // Moves every panel and overlay entry to the parked position and deactivates it.
  void ParkPanels();

  // The per-screen hook both switches run before anything moves.
  static void OnScreenShown(ScreenId screen);

  static void Describe(engine::TypeBuilder<ScreenNavigator>& t);

 private:
  // The button forms: bound by name from scene data.
  void BackFromButton() { Back(); }
  bool IsPanelIndex(int screen) const { return screen >= 0 && screen < panels.Count(); }
  void PlayTransitionSound(const engine::Ref<ScreenPanel>& panel);
  void DeactivatePrevious();

  inline static engine::Ref<ScreenNavigator> instance_;
  inline static bool reopenLoading_ = false;
};
