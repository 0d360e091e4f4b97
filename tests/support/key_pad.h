#pragma once
// The keys a player presses at the terminal, for tests that play through the game's own input reading:
// the front end's InputMapper turns them into the finger the characters read (an arrow is a swipe held
// while the key is down, space a press that charges when held), one pointer change a frame, and escape
// toggles the pause as the runners do. Keys go in at the start of the next frame, before its input latch.
#include <vector>

#include "app/game_host.h"
#include "app/input_mapper.h"
#include "app/key_event.h"
#include "engine/input/key_code.h"
#include "engine/loop/engine.h"

class KeyPad final : public engine::EngineSubsystem {
 public:
  // The fixture engine's pad, made on first use and gone with the engine.
  static KeyPad& Of(engine::Engine& engine) { return engine.Subsystem<KeyPad>(); }

  void Down(engine::KeyCode key) { pending_.push_back({key, true, false}); }
  void Up(engine::KeyCode key) { pending_.push_back({key, false, false}); }

  void OnPhase(engine::FramePhase phase) override {
    if (phase != engine::FramePhase::Physics) return;
    std::vector<app::KeyEvent> keys;
    keys.swap(pending_);
    // The game itself ignores swipes on screens it does not read them on.
    const app::MappedFrame mapped = mapper_.Frame(keys, true);
    for (const engine::InputEvent& e : mapped.events) engine::Engine::Current().inputFeed().Queue(e, 0);
    for (app::AppAction action : mapped.actions)
      if (action == app::AppAction::Pause) app::GameHost::TogglePause();
  }

 private:
  // Where a press lands; no test scene puts a button there.
  app::InputMapper mapper_{[] { return engine::Vector2(100, 100); }};
  std::vector<app::KeyEvent> pending_;
};
