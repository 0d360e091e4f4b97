/*
 * Moves between screens in two ways: SwitchTo slides the old and new panels with tweens, while
 * ShowImmediate puts each panel in its final place at once. Both report the view, run the screen's
 * hook, settle the overlay, and only at the end push the old screen to the history and set
 * current. Back pops the history and goes through SwitchTo with the direction reversed and no
 * push, so stepping back does not grow the list it reads. Start parks everything first and then
 * builds up the first screen from there.
 */
#include "ui/navigator/screen_navigator.h"

#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/persist/player_prefs.h"
#include "engine/tween/tween.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "services/session/session_tracker.h"
#include "ui/costumes/costume_selection_screen.h"
#include "ui/lists/set_list_view.h"
#include "ui/missions/mission_list_view.h"
#include "ui/offers/boost_offer_panel.h"
#include "ui/offers/revive_offer_panel.h"
#include "ui/prize/prize_draw_panel.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {

const std::string kScreenChangeEvent = "ScreenChange";
const std::string kScreenLeftKey = "from";
const std::string kScreenShownKey = "to";

void ReportScreenView(ScreenId screen) {
  if (auto tracker = AnalyticsTracker::Instance(); tracker != nullptr) tracker->LogScreen(ScreenIdName(screen));
}

// The hook of one screen: its component's operation, or a log line when the scene has none.
template <class T>
void CallHook(ScreenId screen, void (T::*operation)()) {
  Ref<T> target = engine::Object::FindObjectOfType<T>();
  if (target == nullptr) {
    // Only logged, so the screen still opens when its hook has no target.
    engine::Debug::Log("ScreenNavigator: no " + T::StaticType().name + " in the scene for screen " +
                       ScreenIdName(screen));
    return;
  }
  ((*target).*operation)();
}

// The set list lives on its own panel, still parked when the screen is asked for: it is found by the
// instance it set when it woke.
void BuildSetList(ScreenId screen) {
  if (Ref<SetListView> list = SetListView::Instance(); list != nullptr) list->Build();
  else CallHook(screen, &SetListView::Build);
}

// An offer's panel is parked when its screen is asked for: it is found by the instance it set when it woke.
template <class Panel>
void ShowOffer(ScreenId screen) {
  if (Ref<Panel> panel = Panel::Instance(); panel != nullptr) panel->Show();
  else CallHook(screen, &Panel::Show);
}

Ref<engine::GameObject> ObjectOf(const Ref<engine::Component>& component) { return component->gameObject(); }

}  // namespace

void ScreenNavigator::Awake() { instance_ = Ref<ScreenNavigator>(this); }

void ScreenNavigator::Start() {
  ParkPanels();
  // The flag is cleared after the call because showing Loading sets it again through
  // OnScreenShown. Cleared first, it would stay true and the next scene would open with the
  // curtain up as well.
  if (reopenLoading_) {
    ShowImmediate(ScreenId::Loading, true);
    reopenLoading_ = false;
  }
  ScreenId first = ScreenId::Main;
  if (GameConstants::inTutorial) {
    first = ScreenId::FirstRunStart;
  } else {
    Ref<SessionTracker> tracker = SessionTracker::Instance();
    // Without a tracker the prompt is skipped, and an absent games count reads 0, which fails the
    // test for 6.
    if (tracker != nullptr && !tracker->RatingPostponed() && !tracker->RatingDismissed() &&
        tracker->LaunchCount() >= 3 && engine::PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0) >= 6) {
      // The prompt slides in over the start screen, and Back returns to it.
      ShowImmediate(ScreenId::Main, true);
      first = ScreenId::Rating;
    }
  }
  // What slides out depends on the steps above: the loading curtain, the main screen under the
  // rating prompt, or nothing while current is still -1.
  SwitchTo(first, true, true, nullptr);
}

void ScreenNavigator::Show(ScreenId screen) { SwitchTo(screen, true, true, nullptr); }

void ScreenNavigator::ShowThen(ScreenId screen, Callback onShown) { SwitchTo(screen, true, true, std::move(onShown)); }

void ScreenNavigator::SwitchTo(ScreenId screenId, bool forward, bool pushHistory, Callback onShown) {
  const int screen = static_cast<int>(screenId);
  // A request for the screen already current is dropped whole: no hook, no report, and onShown is
  // not called.
  if (screen == current) return;
  // The side the old panel leaves by. Forward gives 1: the old panel goes to x = 600 and the new
  // one enters from -600. Back gives -1 and mirrors both.
  const float d = forward ? 1.0f : -1.0f;
  ReportScreenView(screenId);
  // The screen number must index a filled entry of panels, as the panel is used from here on.
  Ref<ScreenPanel> panel = panels[screen];
  PlayTransitionSound(panel);
  // A hook that reads current here still sees the screen being left.
  OnScreenShown(screenId);

  // False on the first switch of a scene, when current is -1: nothing slides out then and previous
  // keeps its value.
  const bool hadCurrent = IsPanelIndex(current);
  bool oldShowsOverlay = false;
  if (hadCurrent) {
    previous = current;
    Ref<ScreenPanel> old = panels[current];
    oldShowsOverlay = old->showsOverlay;
    Ref<ScreenNavigator> self(this);
    // Reads `previous` when the slide ends: a second switch within the slide decides which panel goes.
    tween::MoveLocal(old->gameObject(), Vector3(d * kSlideDistance, 0, 0), slideTime)
        .SetEase(slideEase)
        .SetOnComplete([self] {
          if (self != nullptr) self->DeactivatePrevious();
        });
  }

  AnalyticsValues values;
  // Read before current is updated below, so it names the screen being left; on a first switch the
  // event carries "-1".
  values.Set(kScreenLeftKey, ScreenIdName(current));
  values.Set(kScreenShownKey, ScreenIdName(screenId));
  Analytics::CustomEvent(kScreenChangeEvent, values);

  Ref<engine::GameObject> shown = panel->gameObject();
  shown->SetActive(true);
  // The panel may stand on the other side, so it is put at its entry edge first. A forward slide
  // leaves the old panel at 600, which is also where a Back brings it in from.
  shown->transform()->set_localPosition(Vector3(-d * kSlideDistance, 0, 0));
  auto slideIn = tween::MoveLocal(shown, Vector3::zero(), slideTime).SetEase(slideEase);
  if (onShown) slideIn.SetOnComplete(std::move(onShown));

  if (overlays.Count() > 0) {
    Ref<engine::GameObject> overlay = ObjectOf(overlays[0]);
    if (panel->showsOverlay) {
      overlay->SetActive(true);
      // When both screens show the overlay it stays in view and only changes height, between 0 and
      // 85. Otherwise it has to enter from the same side as the new panel.
      if (!hadCurrent || !oldShowsOverlay) overlay->transform()->set_localPosition(Vector3(-d * kSlideDistance, 0, 0));
      const Vector3 to = panel->raisesOverlay ? Vector3(0, kRaisedOverlayY, 0) : Vector3::zero();
      tween::MoveLocal(overlay, to, slideTime).SetEase(slideEase);
    } else {
      // Deactivated only when the slide ends, so that it is still seen leaving with the old panel.
      tween::MoveLocal(overlay, Vector3(d * kSlideDistance, 0, 0), slideTime)
          .SetEase(slideEase)
          .SetOnComplete([overlay] {
            if (overlay != nullptr) overlay->SetActive(false);
          });
    }
  }

  // Must run before current is overwritten. Going from 0 to 3 to 4 leaves the history at [0, 3]; a
  // Back then pops 3 and, pushing nothing, leaves [0].
  if (pushHistory && current != -1) history.Add(current);
  current = screen;
}

// Unlike SwitchTo it plays no transition sound, sends no ScreenChange event, leaves previous alone
// and does not skip a screen that is already current.
void ScreenNavigator::ShowImmediate(ScreenId screenId, bool pushHistory) {
  const int screen = static_cast<int>(screenId);
  ReportScreenView(screenId);
  OnScreenShown(screenId);
  // Goes over the whole list rather than only the current panel, so the result does not depend on
  // which one was up. Empty entries are skipped.
  for (int i = 0; i < panels.Count(); ++i) {
    Ref<ScreenPanel> panel = panels[i];
    if (panel == nullptr) continue;
    Ref<engine::GameObject> go = panel->gameObject();
    if (i == screen) {
      go->SetActive(true);
      go->transform()->set_localPosition(Vector3::zero());
    } else {
      go->transform()->set_localPosition(Vector3(-kSlideDistance, 0, 0));
      go->SetActive(false);
    }
  }
  Ref<ScreenPanel> panel = panels[screen];
  if (overlays.Count() > 0) {
    Ref<engine::GameObject> overlay = ObjectOf(overlays[0]);
    if (panel->showsOverlay) {
      overlay->SetActive(true);
      overlay->transform()->set_localPosition(panel->raisesOverlay ? Vector3(kImmediateRaisedOverlayX, 0, 0)
                                                                   : Vector3::zero());
    } else {
      overlay->transform()->set_localPosition(Vector3(-kSlideDistance, 0, 0));
      overlay->SetActive(false);
    }
  }
  if (pushHistory && current != -1) history.Add(current);
  current = screen;
}

bool ScreenNavigator::Back(int count, Callback onShown) {
  if (count < 1) return false;
  const float now = engine::Time::time();
  // lastBackTime starts at -1, so with a slide time of 1 the first Back is accepted from time 0
  // on.
  if (now < lastBackTime + slideTime) return false;
  // Checked before anything is popped, so a refused Back leaves the history whole.
  if (history.Count() < count) return false;
  // Set only for an accepted Back; refused presses do not lengthen the wait.
  lastBackTime = now;
  int target = current;
  // The last entry popped is the target. With the history at [0, 3, 4] and a count of 2, it pops 4
  // and then 3, shows 3 and keeps [0].
  for (int i = 0; i < count; ++i) {
    target = history[history.Count() - 1];
    history.RemoveAt(history.Count() - 1);
  }
  SwitchTo(static_cast<ScreenId>(target), false, false, std::move(onShown));
  return true;
}

bool ScreenNavigator::IsInputBlocked() const {
  // A list of the allowed screens, so a newly added screen blocks swipes until it is named here.
  return !(current == static_cast<int>(ScreenId::Main) || current == static_cast<int>(ScreenId::RunHud) ||
           current == static_cast<int>(ScreenId::FirstRunStart));
}

// Touches positions and active states only; current and the history stay as they were.
void ScreenNavigator::ParkPanels() {
  const Vector3 parked(-kSlideDistance, 0, 0);
  for (const Ref<ScreenPanel>& panel : panels) {
    if (panel == nullptr) continue;
    panel->transform()->set_localPosition(parked);
    panel->gameObject()->SetActive(false);
  }
  for (const Ref<engine::Component>& overlay : overlays) {
    if (overlay == nullptr) continue;
    overlay->transform()->set_localPosition(parked);
    overlay->gameObject()->SetActive(false);
  }
}

void ScreenNavigator::OnScreenShown(ScreenId screen) {
  switch (screen) {
    case ScreenId::LevelSets: BuildSetList(screen); break;
    case ScreenId::Costumes: CallHook(screen, &CostumeSelectionScreen::Refresh); break;
    case ScreenId::PrizeDraw: CallHook(screen, &PrizeDrawPanel::Refresh); break;
    case ScreenId::Pause: CallHook(screen, &MissionListView::Refresh); break;
    case ScreenId::BoostOffer: ShowOffer<BoostOfferPanel>(screen); break;
    // Showing the curtain sets the flag by itself, so callers that load a scene behind it need
    // not. The flag is static and so reaches the next scene's navigator.
    case ScreenId::Loading: reopenLoading_ = true; break;
    case ScreenId::ReviveOffer: ShowOffer<ReviveOfferPanel>(screen); break;
    default: break;
  }
}

void ScreenNavigator::PlayTransitionSound(const Ref<ScreenPanel>& panel) {
  Ref<engine::AudioClip> clip = panel->transitionClip;
  // The panel's own clip wins and a random fallback is drawn only without one; with neither, the
  // switch is silent.
  if (clip == nullptr && fallbackClips.Count() > 0) clip = fallbackClips[engine::Random::Range(0, fallbackClips.Count())];
  if (clip == nullptr) return;
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

void ScreenNavigator::DeactivatePrevious() {
  // previous is -1 until a switch has had a panel to slide out, and there is nothing to hide then.
  if (!IsPanelIndex(previous)) return;
  if (Ref<ScreenPanel> panel = panels[previous]; panel != nullptr) panel->gameObject()->SetActive(false);
}

void ScreenNavigator::Describe(engine::TypeBuilder<ScreenNavigator>& t) {
  // Show is overloaded, so the cast picks the form taking an int. "Back" is bound to
  // BackFromButton, which takes no argument and drops the result.
  t.Field("fallbackClips", &ScreenNavigator::fallbackClips)
      .Field("slideTime", &ScreenNavigator::slideTime)
      .Field("slideEase", &ScreenNavigator::slideEase)
      .Field("panels", &ScreenNavigator::panels)
      .Field("overlays", &ScreenNavigator::overlays)
      .Method("Show", static_cast<void (ScreenNavigator::*)(int)>(&ScreenNavigator::Show))
      .Method("Back", &ScreenNavigator::BackFromButton)
      .Method("ParkPanels", &ScreenNavigator::ParkPanels);
}
