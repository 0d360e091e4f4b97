/*
 * Makes the core component types known to the type registry and adds the hooks that restore
 * class-wide state. Statics outlive the objects of a scene, which is why they need a reset of
 * their own.
 */
#include "core/core_types.h"

#include "core/audio/music_playlist_player.h"
#include "core/audio/music_source.h"
#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "core/progress/wearable_item.h"
#include "core/settings/game_settings.h"
#include "core/util/countdown_timer.h"
#include "engine/loop/engine.h"

void RegisterCoreTypes(engine::TypeRegistry& registry) {
  registry.Register<EventBus>().Register<GameConstants>().Register<WearableItem>();
  registry.Register<CountdownTimer>().Register<SoundManager>();
  registry.Register<GameSettings>().Register<MusicSource>().Register<MusicPlaylistPlayer>();
  // The hook calls through a lambda that captures nothing, so it depends on no object being alive.
  engine::Engine::AddResetHook("GameConstants", [] { GameConstants::ResetClassWide(); });
  engine::Engine::AddResetHook("PlayerProgress", [] { PlayerProgress::ResetClassWide(); });
}
