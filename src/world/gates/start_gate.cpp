/*
 * Starts a run when the gate is taken and removes the gate with its group. Take runs in a fixed
 * order: session first, then the track, then the event, so listeners find the run started and the
 * gates gone. A missing session is logged, but the gate still clears.
 */
#include "world/gates/start_gate.h"

#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/events/event_bus.h"
#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "world/track/track_manager.h"

using engine::CastToInt;
using engine::Ref;

void StartGate::Take() {
  if (!GameConstants::inTutorial) {
    if (Ref<RunSession> session = RunSession::Instance(); session != nullptr)
      session->StartRun();
    else
      engine::Debug::LogError("StartGate: " + gameObject()->name() + " was taken without a game session; no run starts");
  }
  Clear(true);
  EventBus::Instance()->Raise(GameEventId::StartGatePassed);
}

void StartGate::Clear(bool withGroup) {
  Ref<TrackManager> track = TrackManager::Instance();
  if (track == nullptr) {
    engine::Debug::LogError("StartGate: " + gameObject()->name() + " has no track to leave");
    return;
  }
  Ref<StartGate> self(this);
  // Leaves the actor list before the cell is given up, so the track no longer lists a gate there.
  track->Actors.Remove(Ref<GridActor>(self));
  const engine::Vector3 cell = UpdateCell();
  track->ClaimCollectibleCell(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z));
  // Members are cleared with false, which stops two gates that list each other from calling back
  // and forth without end.
  if (withGroup) {
    // A gate listed in its own group is not cleared twice; a destroyed one is skipped.
    for (const Ref<StartGate>& gate : group)
      if (gate != nullptr && !(gate == self)) gate->Clear(false);
  }
  ReleaseBurst();
  gameObject()->SetActive(false);
}

void StartGate::ReleaseBurst() {
  if (burst == nullptr) return;
  // Detached, it stays visible once the gate's object is deactivated.
  burst->transform()->SetParent(Ref<engine::Transform>());
  burst->Play();
  if (clip != nullptr)
    if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
  // The call goes by name, so renaming the method means changing this string and the entry in
  // Describe.
  Invoke("DestroyBurst", BurstLifetime);
}

void StartGate::DestroyBurst() {
  if (burst != nullptr) Destroy(Ref<engine::Object>(burst->gameObject()));
}
