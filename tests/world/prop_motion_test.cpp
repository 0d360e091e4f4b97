// Props in a track chunk: they move only while their chunk shows, and their draws never touch the run's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "track_test_support.h"
#include "world/props/bobbing_motion.h"
#include "world/props/material_color_cycler.h"
#include "world/props/prop_random.h"
#include "world/props/random_interval_animator_once.h"
#include "world/props/scrolling_texture.h"
#include "world/props/tween_mover.h"
#include "world/props/tween_rotator.h"

using namespace engine;

namespace {

// Tests drive visibility by calling the chunk's OnPlayerMoved with a row directly, so they need
// neither a player nor a track manager.
class PropMotionTest : public TrackFixture {
 protected:
  // Keeps the object beside its prop because Runs looks up tweens by object and pending calls by
  // component; `what` names the prop in failure messages.
  struct Placed {
    std::string what;
    Ref<GameObject> go;
    Ref<PropMotion> prop;
  };

  // One prop of every endless kind under the chunk, each on its own object at local y 4.
  std::vector<Placed> PlaceProps(const Ref<TrackChunk>& chunk) {
    std::vector<Placed> placed;
    auto add = [&](const std::string& what) {
      Ref<GameObject> go = GameObject::Create(what);
      go->transform()->SetParent(chunk->transform(), false);
      go->transform()->set_localPosition({0, 4, 18});
      return go;
    };
    Ref<GameObject> lantern = add("lantern");
    Ref<BobbingMotion> bob = lantern->AddComponent<BobbingMotion>();
    bob->amplitude = 2.0f;
    bob->bobTime = 1.0f;
    placed.push_back({"bobbing", lantern, bob});
    Ref<GameObject> bush = add("bush");
    placed.push_back({"squashing", bush, bush->AddComponent<RandomIntervalAnimatorOnce>()});
    Ref<GameObject> crate = add("crate");
    Ref<TweenMover> mover = crate->AddComponent<TweenMover>();
    mover->moveBy = {0, 3, 0};
    placed.push_back({"moving", crate, mover});
    Ref<GameObject> vane = add("vane");
    Ref<TweenRotator> rotator = vane->AddComponent<TweenRotator>();
    rotator->rotateTo = {0, 90, 0};
    placed.push_back({"turning", vane, rotator});
    Ref<GameObject> water = add("water");
    Ref<ScrollingTexture> scroll = water->AddComponent<ScrollingTexture>();
    // The scroller and the colour cycler below are each handed a renderer that sits on their own
    // object.
    scroll->scrolledMaterial = water->AddComponent<MeshRenderer>();
    scroll->scrollY = true;
    placed.push_back({"scrolling", water, scroll});
    Ref<GameObject> banner = add("banner");
    Ref<MaterialColorCycler> cycler = banner->AddComponent<MaterialColorCycler>();
    cycler->cycledMaterial = banner->AddComponent<MeshRenderer>();
    cycler->colors = {Color::red(), Color::blue()};
    placed.push_back({"colour cycling", banner, cycler});
    return placed;
  }

  // Moving, or waiting for its next squash.
  static bool Runs(const Placed& p) { return tween::IsTweening(p.go) || p.prop->IsInvoking(); }
};

constexpr int kFar = 500;  // a player row far past the chunk's window
constexpr int kNear = 0;

TEST_F(PropMotionTest, APropInAHiddenChunkHoldsNothingAndShowingTheChunkStartsIt) {
  Ref<TrackChunk> chunk = MakeFloor(10);
  std::vector<Placed> props = PlaceProps(chunk);
  chunk->OnPlayerMoved(kFar);  // hidden before its first frame: nothing has started
  RunFor(2.0f);
  for (const Placed& p : props) {
    EXPECT_FALSE(p.prop->started()) << p.what;
    EXPECT_FALSE(Runs(p)) << p.what;
  }
  // Counts running tweens as a whole, so it also catches one started on an object outside the
  // list.
  EXPECT_EQ(tween::RunningCount(), 0);

  chunk->OnPlayerMoved(kNear);
  RunFor(3.0f);  // the squash's first call comes within 2 s
  for (const Placed& p : props) EXPECT_TRUE(Runs(p)) << p.what << " runs once its chunk shows";

  chunk->OnPlayerMoved(kFar);
  // No frame runs between hiding the chunk and these checks: tweens must stop and the rest pose
  // must return within the call itself, not at the next update.
  EXPECT_EQ(tween::RunningCount(), 0) << "a hidden chunk's props leave no tween running";
  for (const Placed& p : props) {
    EXPECT_FALSE(Runs(p)) << p.what << " stops with its chunk";
    EXPECT_NEAR(p.go->transform()->localPosition().y, 4.0f, 1e-4f) << p.what << " is back at its rest height";
    EXPECT_NEAR(p.go->transform()->localScale().y, 1.0f, 1e-4f) << p.what << " is back at full height";
  }
  // Index 3 is the vane in PlaceProps' order, the one object that turns. Reordering the placements
  // would point this check at another prop.
  EXPECT_NEAR(props.at(3).go->transform()->localEulerAngles().y, 0.0f, 1e-3f) << "turned back";
  // Five seconds outlasts the 2 s within which a squash's first call comes, so a call left pending
  // by the hiding would show up here.
  RunFor(5.0f);
  for (const Placed& p : props) EXPECT_FALSE(Runs(p)) << p.what << " stays still while hidden";

  chunk->OnPlayerMoved(kNear);
  RunFor(3.0f);
  for (const Placed& p : props) EXPECT_TRUE(Runs(p)) << p.what << " starts over when shown again";
  EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(PropMotionTest, PropsDrawFromTheirOwnStreamSoTheRunsDrawsAreTheSameWithAndWithout) {
  Ref<TrackChunk> chunk = MakeFloor(10);
  // Both snapshots are taken after the chunk is made, so draws made while building it stay out of
  // the comparison.
  const Random::State run = Random::state();
  const RandomStream::State props = PropRandom::Stream().state();
  PlaceProps(chunk);
  RunFor(3.0f);
  // The props have run for 3 s by now, so this stops running props and starts them again, with no
  // frame in between.
  chunk->OnPlayerMoved(kFar);
  chunk->OnPlayerMoved(kNear);  // a restart draws again
  RunFor(3.0f);
  EXPECT_EQ(Random::state(), run) << "starting, hiding and showing props took no shared draw";
  // Guards the check above: props that drew nothing at all would leave the shared state equal too.
  EXPECT_NE(PropRandom::Stream().state(), props) << "the props did draw, from their own stream";
}

}  // namespace
