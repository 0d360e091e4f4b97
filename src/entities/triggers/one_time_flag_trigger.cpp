/*
 * Filters a contact by tag, index range and stored flag before asking for the popup and setting
 * the flag to 1.
 */
#include "entities/triggers/one_time_flag_trigger.h"

#include "core/audio/sound_manager.h"
#include "core/constants/preference_key.h"
#include "engine/persist/player_prefs.h"
#include "entities/effects/gameplay_effects.h"
#include "world/tags.h"

void OneTimeFlagTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (other == nullptr || !other->CompareTag(Tags::Player)) return;
  // An index outside 0 to 3 leaves the zone inert, with no key written.
  if (flagIndex < 0 || flagIndex >= FlagCount) return;
  const std::string key = PreferenceKey::LessonFlag(flagIndex);
  if (engine::PlayerPrefs::GetInt(key, 0) != 0) return;
  if (engine::Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) {
    engine::Ref<SoundManager> sound = SoundManager::Instance();
    // Without a sound manager the popup is still asked for, with an empty clip.
    effects->ShowPopupWithSound(LessonPopup, sound != nullptr ? sound->lessonClip : engine::Ref<engine::AudioClip>());
  }
  engine::PlayerPrefs::SetInt(key, 1);
}
