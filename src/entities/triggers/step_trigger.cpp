/*
 * Compares the tile's cell with the player's after each reported move and calls the virtual Fire
 * on a match. Listening follows the tile's state: Start and OnEnable begin it, while OnDisable, or
 * a Fire that leaves the tile disarmed or fired, ends it. Buffs outlive that listening, because
 * their countdowns sit in a list shared by all tiles and act on the character, not on the tile.
 */
#include "entities/triggers/step_trigger.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sound_manager.h"
#include "engine/clr/log.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"

namespace {

std::string CellText(const engine::Vector3& cell) {
  return "(" + std::to_string(static_cast<int>(cell.x)) + ", " + std::to_string(static_cast<int>(cell.y)) + ", " +
         std::to_string(static_cast<int>(cell.z)) + ")";
}

}  // namespace

void StepTrigger::Awake() { cachedObject = gameObject(); }

void StepTrigger::Start() {
  trackManager = TrackManager::Instance();
  if (trackManager == nullptr) engine::Debug::LogError("StepTrigger: there is no track to stand on");
  started_ = true;
  Listen();
}

// An enable before Start is ignored, so the first listening comes from Start, after the track has
// been looked up.
void StepTrigger::OnEnable() {
  if (started_) Listen();
}

void StepTrigger::OnDisable() { StopListening(); }

// The `listening_` check keeps one handler per tile however often it is shown.
void StepTrigger::Listen() {
  // A tile that has fired its once checks no more moves.
  if (listening_ || !armed || fired) return;
  PlayerCharacter::AddMovedHandler(this, &StepTrigger::OnPlayerMoved);
  listening_ = true;
}

void StepTrigger::StopListening() {
  if (!listening_) return;
  PlayerCharacter::RemoveMovedHandler(this, &StepTrigger::OnPlayerMoved);
  listening_ = false;
}

void StepTrigger::OnPlayerMoved() {
  const engine::Vector3 player = PlayerCharacter::CurrentCell();
  const engine::Vector3 own = UpdateCell();
  if (logChecks)
    engine::Debug::Log(name() + ": checks cell " + CellText(own) + " against the player's " + CellText(player));
  // A player at x 2.6, z 14.3 matches a tile at x 2, z 14. The tile's own z is compared
  // untruncated, so it has to be a whole number to match.
  if (std::trunc(own.x) != std::trunc(player.x) || own.z != std::trunc(player.z) || !armed) return;
  Fire();
  // A kind that leaves both flags alone stays subscribed and fires on the next landing too.
  if (!armed || fired) StopListening();
}

void StepTrigger::Fire() { engine::Debug::LogError("StepTrigger: this tile has no effect"); }

// Returns copies and only skips the finished entries; removing them is left to Track.
std::vector<StepTrigger::Effect> StepTrigger::Effects() {
  std::vector<Effect> counting;
  for (const Effect& e : effects_)
    if (e.countdown->Counting()) counting.push_back(e);
  return counting;
}

void StepTrigger::Track(Effect effect) {
  // Finished ones go when a new one comes, so the list holds what a few tiles started.
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const Effect& e) { return !e.countdown->Counting(); }),
                 effects_.end());
  effects_.push_back(std::move(effect));
}

void StepTrigger::Sink() {
  engine::tween::MoveLocalY(gameObject(), SinkDepth, SinkTime);
  if (engine::Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr && triggerClip != nullptr)
    sound->PlaySound(triggerClip);
}

void StepTrigger::ShowPopup(const std::string& text) {
  if (engine::Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) effects->ShowPopup(text);
}

void StepTrigger::BuffCurrentPlayer(const std::string& effectName, void (CharacterBase::*apply)(),
                                    void (CharacterBase::*remove)()) {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) return;
  (player.Get()->*apply)();
  // Start calls shared_from_this, so the countdown needs a shared owner before it is started.
  auto countdown = engine::MakePlain<MoveCountdown>();
  engine::Ref<CharacterBase> buffed = player;
  // Captures the player and not the tile; if that player is gone by then, the removal is skipped.
  countdown->Start(stepCount, [buffed, remove] {
    if (buffed != nullptr) (buffed.Get()->*remove)();
  });
  // The listed entry keeps the countdown alive: the event holds it weakly, so without this it
  // would die here and the buff would stay on.
  Track({effectName, buffed, countdown});
}

void StepTrigger::Describe(engine::TypeBuilder<StepTrigger>& t) {
  t.Field("logChecks", &StepTrigger::logChecks)
      .Field("armed", &StepTrigger::armed)
      .Field("cachedObject", &StepTrigger::cachedObject)
      .Field("trackManager", &StepTrigger::trackManager)
      .Field("stepCount", &StepTrigger::stepCount)
      .Field("fired", &StepTrigger::fired)
      .Field("triggerClip", &StepTrigger::triggerClip);
}
