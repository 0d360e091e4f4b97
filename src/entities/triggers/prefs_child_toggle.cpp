/*
 * Reads lesson flag 1 at start to show or hide the parent, and turns a player contact into an
 * opened offer.
 */
#include "entities/triggers/prefs_child_toggle.h"

#include "core/constants/preference_key.h"
#include "engine/math/random.h"
#include "engine/persist/player_prefs.h"
#include "entities/effects/screen_hooks.h"
#include "world/tags.h"

void PrefsChildToggle::Start() {
  engine::Ref<engine::Transform> parent = transform()->parent();
  if (parent == nullptr) return;
  parent->gameObject()->SetActive(engine::PlayerPrefs::GetInt(PreferenceKey::LessonFlag(1), 0) != 0);
}

void PrefsChildToggle::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // Drawn before the tag check, so the first contact of whatever collider fixes both numbers; -1
  // means not drawn yet.
  if (offerCount == -1) offerCount = engine::Random::Range(0, 100);
  if (offerValue == -1) offerValue = engine::Random::Range(0, 2);
  if (other == nullptr || !other->CompareTag(Tags::Player)) return;
  ScreenHooks::OpenReviveOffer(offerCount, offerValue);
}
