// A noise: the burst, the sound, the cell told to the cell-move notifier and then to every listener, and
// the listeners of one scene gone in the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "entities/noise/noise_emitter.h"
#include "world/grid/cell_move_notifier.h"

using namespace engine;

namespace {

// Hears noises as a guard does: knocked out within the range, and deaf from then on.
class Listener : public GridEntity {
  ENGINE_OBJECT(Listener, GridEntity)

 public:
  int heard = 0;
  bool knocked = false;

  // Registers the same object and method pair that `OnNoise` passes when it removes itself.
  void Listen() { NoiseEmitter::AddNoiseHandler(this, &Listener::OnNoise); }
  // Counts the noise before the range check, so `heard` rises for a distant listener too. One out
  // of range stays registered; one within it removes itself while the event is still being raised.
  void OnNoise(int x, int y, int z, int range) {
    ++heard;
    if (CellDistance(x, y, z) > range) return;
    knocked = true;
    NoiseEmitter::RemoveNoiseHandler(this, &Listener::OnNoise);
  }
};

class NoiseEmitterTest : public GameFixture {
 protected:
  Ref<GameObject> sound;
  Ref<NoiseEmitter> emitter;
  // Both handlers below write to this one list, so comparing it checks the order of the two
  // reports as well as their contents.
  std::vector<std::string> told;

  void SetUp() override {
    GameFixture::SetUp();
    sound = GameObject::Create("Sound");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundManager>();
    // Divided by 9, the position (13.4, 2.0, 22.6) is about (1.49, 0.22, 2.51), which rounds to
    // (1, 0, 3); cutting off the fraction would give row 2 instead.
    auto go = GameObject::Create("Emitter");
    // Off the cell centre: cell (1, 0, 3) to the nearest integer.
    go->transform()->set_position(Vector3(13.4f, 2.0f, 22.6f));
    emitter = go->AddComponent<NoiseEmitter>();
    emitter->visual = GameObject::Create("Visual");
    emitter->visual->transform()->SetParent(go->transform(), false);
    emitter->burst = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    emitter->clip = Clip("Audio/noise");
    emitter->notifyKind = 7;
    CellMoveNotifier::AddListener(EventOwner(), [this](CellMovedKind kind, int x, int y, int z) {
      told.push_back("cell " + std::to_string(static_cast<int>(kind)) + " " + Cell(x, y, z));
    });
    NoiseEmitter::AddNoiseHandler(EventOwner(), [this](int x, int y, int z, int range) {
      told.push_back("noise " + Cell(x, y, z) + " range " + std::to_string(range));
    });
  }

  static std::string Cell(int x, int y, int z) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
  }
  // The engine takes ownership of the clip. The reference it hands back is to an object created
  // here as an `AudioClip`, which is what makes the cast down valid.
  Ref<AudioClip> Clip(const std::string& name) {
    Object& clip = engine().AdoptAsset(std::make_unique<AudioClip>(name, 0.1f));
    return Ref<AudioClip>(static_cast<AudioClip*>(&clip));
  }
  // The count adds up over a test: a second noise is expected to bring it to 2.
  int OneShots() { return AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, "Audio/noise"); }
  // Puts the listener on an exact cell position, 9 units per cell, and registers it by hand, so it
  // can hear a noise before any frame has run.
  Ref<Listener> ListenerAt(int x, int y, int z) {
    auto go = GameObject::Create("Listener " + Cell(x, y, z));
    go->transform()->set_position(Vector3(x * 9.0f, y * 9.0f, z * 9.0f));
    auto listener = go->AddComponent<Listener>();
    listener->Listen();
    return listener;
  }
};

TEST_F(NoiseEmitterTest, ANoiseTellsTheNotifierAndThenTheListenersItsCellAndRange) {
  emitter->range = 20;
  emitter->Emit();
  EXPECT_EQ(told, (std::vector<std::string>{"cell 7 1,0,3", "noise 1,0,3 range 20"}));
  EXPECT_FALSE(emitter->visual->activeSelf());
  EXPECT_EQ(emitter->burst->playCount(), 1);
  EXPECT_EQ(OneShots(), 1);
  EXPECT_TRUE(log().Contains("a noise sounds", LogLevel::Error));
}

// The longest axis decides, not the sum of the axes: an offset of (20, 0, 20) is within range 20,
// while (20, 0, 21) is not. Height is no barrier, as (3, 5, -2) shows from five levels up.
TEST_F(NoiseEmitterTest, ANoiseOfRange20KnocksOutListenersWithin20CellsAndNoOther) {
  struct Case {
    int dx, dy, dz;
    bool knocked;
  };
  // Offsets from the emitter's cell (1, 0, 3).
  const std::vector<Case> cases = {
      {20, 0, 0, true},   {-20, 0, 0, true},  {0, 0, 20, true},  {0, 0, -20, true}, {20, 0, 20, true},
      {-20, 0, -20, true}, {3, 5, -2, true},   {21, 0, 0, false}, {0, 0, -21, false}, {20, 0, 21, false},
      {-21, 0, 20, false},
  };
  std::vector<Ref<Listener>> listeners;
  for (const Case& c : cases) listeners.push_back(ListenerAt(1 + c.dx, c.dy, 3 + c.dz));
  emitter->range = 20;
  emitter->Emit();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(listeners[i]->knocked, c.knocked) << "offset " << Cell(c.dx, c.dy, c.dz);
    // Those knocked out ahead of it left the event during the raise; every listener still heard it.
    EXPECT_EQ(listeners[i]->heard, 1) << "offset " << Cell(c.dx, c.dy, c.dz);
  }

  // A second noise from the same emitter: everything again, heard only by those still listening.
  emitter->Emit();
  EXPECT_EQ(emitter->burst->playCount(), 2);
  EXPECT_EQ(OneShots(), 2);
  // Two entries per noise, one from the notifier and one from the noise event.
  EXPECT_EQ(told.size(), 4u);
  // A listener within range left during the first noise and stays at 1; the others have now heard
  // 2.
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(listeners[i]->heard, cases[i].knocked ? 1 : 2) << "offset " << Cell(cases[i].dx, cases[i].dy, cases[i].dz);
}

TEST_F(NoiseEmitterTest, AnEmitterMissingAPartIsASceneErrorAndMakesNoNoise) {
  struct Case {
    const char* missing;
    std::function<void()> remove;
  };
  // The sound manager is removed last because the loop restores the visual and the burst but not
  // the destroyed sound object.
  const std::vector<Case> cases = {
      {"no visual", [this] { emitter->visual = nullptr; }},
      {"no burst", [this] { emitter->burst = nullptr; }},
      {"no sound manager", [this] { Object::DestroyImmediate(Ref<Object>(sound)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // These references keep the parts within reach once the emitter's own fields are null, both
    // for the checks and for putting them back.
    Ref<GameObject> visual = emitter->visual;
    Ref<ParticleSystem> burst = emitter->burst;
    c.remove();
    emitter->Emit();
    EXPECT_TRUE(log().Contains(std::string("Emitter has ") + c.missing, LogLevel::Error));
    EXPECT_TRUE(told.empty()) << "nothing is reported";
    // A refused noise must leave no partial effect: with only the burst missing, the visual still
    // has to stay shown, so the parts must be checked before anything is changed.
    EXPECT_TRUE(visual->activeSelf());
    EXPECT_EQ(burst->playCount(), 0);
    EXPECT_EQ(OneShots(), 0);
    emitter->visual = visual;
    emitter->burst = burst;
  }
}

TEST_F(NoiseEmitterTest, EachSceneAndEachNewBusStartsWithoutNoiseListeners) {
  // The one handler is the recorder added in `SetUp`.
  ASSERT_EQ(NoiseEmitter::NoiseHandlerCount(), 1);
  RegisterScene("next", [] {});
  LoadSceneNow("next");
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 0) << "a scene load";

  // The scene load left no handlers, so a new one is needed to show that the waking bus clears it.
  NoiseEmitter::AddNoiseHandler(EventOwner(), [](int, int, int, int) {});
  GameObject::Create("Bus")->AddComponent<EventBus>();
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 0) << "a bus waking";
}

}  // namespace
