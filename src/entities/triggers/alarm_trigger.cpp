/*
 * Starts the alarm's effects when the tile fires and ends them from a score countdown that is also
 * filed with the class-wide effects.
 */
#include "entities/triggers/alarm_trigger.h"

#include "entities/effects/gameplay_effects.h"
#include "entities/guards/enemy_character.h"

namespace {
const std::string kPopup = "ALARM!";

void ShowOverlay(bool shown) {
  engine::Ref<GameplayEffects> effects = GameplayEffects::Instance();
  if (effects == nullptr) return;
  if (shown) effects->ShowAlarmOverlay();
  else effects->HideAlarmOverlay();
}
}  // namespace

void AlarmTrigger::Fire() {
  armed = false;
  ShowPopup(kPopup);
  EnemyCharacter::HurryAll();
  ShowOverlay(true);
  Sink();
  auto countdown = engine::MakePlain<MoveCountdown>();
  countdown->Start(AlarmPoints, [] {
    ShowOverlay(false);
    EnemyCharacter::ClearHurry();
  });
  // The countdown's listeners are weak, so this entry keeps it alive past Fire.
  Track({"alarm", engine::Ref<CharacterBase>(), countdown});
}
