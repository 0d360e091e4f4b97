/*
 * Checks when trigger-enter messages are sent, to whom and in what order, by stepping the engine
 * and comparing a shared list of text lines. Probes on the test objects append to that list as
 * messages arrive, and each check normally drains it, so a comparison covers only what happened
 * since the last one. A pair enters once while it lasts and may enter again after it has ended.
 * The table tests destroy their objects and step once more after each case, so that no pair
 * carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

// Shared by all probes, so it records the order of delivery across objects. It outlives each test
// and is therefore cleared in SetUp.
std::vector<std::string> contacts;

// Writes "<receiver label> < <other object>" for every trigger message it hears.
class ContactProbe : public MonoBehaviour {
  ENGINE_OBJECT(ContactProbe, MonoBehaviour)
  std::string label;
  // Runs during the physics pass, after the line is recorded, so a test can change the scene
  // between two contacts of the same pass.
  std::function<void(Ref<Collider>)> onEnter;
  void OnTriggerEnter(Ref<Collider> other) override {
    contacts.push_back(label + " < " + other->gameObject()->name());
    if (onEnter) onEnter(other);
  }
};

class TriggerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    contacts.clear();
  }
  // A unit-box object at `position`; a probe labelled with the object's name listens on it.
  Ref<GameObject> Box(const std::string& name, Vector3 position, bool trigger, bool body) {
    auto go = GameObject::Create(name);
    go->transform()->set_position(position);
    if (body) go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>()->isTrigger = trigger;
    go->AddComponent<ContactProbe>()->label = name;
    return go;
  }
  // Returns the lines gathered so far and empties the list.
  std::vector<std::string> Take() {
    auto out = contacts;
    contacts.clear();
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, EnterFiresOncePerOverlapAndAgainAfterSeparation) {
  auto player = Box("player", {0, 0, 0}, false, true);
  // Unit boxes half a unit apart overlap, since their centres may be up to 1 apart along an axis.
  // Both objects carry a probe, so one pair yields two lines.
  Box("coin", {0.5f, 0, 0}, true, false);
  Step();
  EXPECT_EQ(Take(), (Lines{"player < coin", "coin < player"}));
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(Take(), Lines{}) << "a lasting overlap enters once";

  player->transform()->set_position({5, 0, 0});
  // This step runs while the boxes are 5 apart, so the pass sees the pair end before the player
  // returns.
  Step();
  EXPECT_EQ(Take(), Lines{});
  player->transform()->set_position({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"player < coin", "coin < player"})) << "re-entry after separating";
}

TEST_F(TriggerTest, EndingAPairInAnyWayLetsItEnterAgain) {
  struct Case {
    const char* name;
    std::function<void(Ref<GameObject> coin, bool on)> toggle;
    // When false, no step runs between off and on. The pair must still count as ended, so
    // comparing only the state at each step would not be enough.
    bool stepWhileOff;
  };
  const Case cases[] = {
      {"collider off, a frame, on", [](Ref<GameObject> c, bool on) { c->GetComponent<BoxCollider>()->set_enabled(on); },
       true},
      {"collider off and on within a frame",
       [](Ref<GameObject> c, bool on) { c->GetComponent<BoxCollider>()->set_enabled(on); }, false},
      {"object inactive, a frame, active", [](Ref<GameObject> c, bool on) { c->SetActive(on); }, true},
  };
  for (const Case& c : cases) {
    auto player = Box("player", {0, 0, 0}, false, true);
    auto coin = Box("coin", {0, 0, 0}, true, false);
    Step();
    ASSERT_EQ(Take().size(), 2u) << c.name;
    c.toggle(coin, false);
    if (c.stepWhileOff) {
      Step();
      EXPECT_EQ(Take(), Lines{}) << c.name << ": nothing enters while off";
    }
    c.toggle(coin, true);
    Step();
    EXPECT_EQ(Take(), (Lines{"player < coin", "coin < player"})) << c.name;
    Object::DestroyImmediate(player);
    Object::DestroyImmediate(coin);
    Step();
  }
}

// The pass keeps a collider's shape and body from frame to frame; whatever changes them must be seen.
TEST_F(TriggerTest, APairStartsWhenAnythingItDependsOnChangesNotOnlyAMove) {
  struct Case {
    const char* name;
    bool coinTrigger, playerBody;
    std::function<void(Ref<GameObject> player, Ref<GameObject> coin, Ref<GameObject> holder)> change;
  };
  // Each change completes exactly one missing condition. The first three bring distant boxes
  // together: a parent shift of -5 takes the coin from x = 5 to 0, and a box 12 wide at x = 5
  // spans -1 to 11, over the player. The last two leave the positions alone and supply the missing
  // trigger or body.
  const Case cases[] = {
      {"the coin's parent moves it in", true, true,
       [](auto, auto, Ref<GameObject> holder) { holder->transform()->set_position({-5, 0, 0}); }},
      {"the coin is reparented, keeping its local pose", true, true,
       [](auto, Ref<GameObject> coin, auto) {
         auto anchor = GameObject::Create("anchor");
         anchor->transform()->set_position({-5, 0, 0});
         // Passing false keeps the local position of 5, so under an anchor at -5 the coin lands at
         // world x = 0.
         coin->transform()->SetParent(anchor->transform(), false);
       }},
      {"the coin's box grows over the player", true, true,
       [](auto, Ref<GameObject> coin, auto) { coin->GetComponent<BoxCollider>()->size = {12, 1, 1}; }},
      {"the coin becomes a trigger", false, true,
       [](auto, Ref<GameObject> coin, auto) { coin->GetComponent<BoxCollider>()->isTrigger = true; }},
      {"the player gets a body", true, false, [](Ref<GameObject> player, auto, auto) { player->AddComponent<Rigidbody>(); }},
  };
  for (const Case& c : cases) {
    auto player = Box("player", {0, 0, 0}, false, c.playerBody);
    auto holder = GameObject::Create("holder");
    holder->transform()->set_position({0, 0, 0});
    auto coin = Box("coin", {5, 0, 0}, c.coinTrigger, false);
    coin->transform()->SetParent(holder->transform());
    // True for the cases that lack a trigger or a body. Their boxes are placed in contact
    // beforehand, so the overlap alone is shown to produce nothing.
    const bool overlapsAlready = c.coinTrigger == false || !c.playerBody;
    if (overlapsAlready) coin->transform()->set_position({0.5f, 0, 0});
    // Stepping twice lets the pass store and reuse its data for these colliders, so the later
    // change is tested against kept data and not a first look.
    Step();
    Step();
    EXPECT_EQ(Take(), Lines{}) << c.name << ": no pair before the change";
    c.change(player, coin, holder);
    Step();
    EXPECT_EQ(Take(), (Lines{"player < coin", "coin < player"})) << c.name;
    Object::DestroyImmediate(player);
    Object::DestroyImmediate(coin);
    Object::DestroyImmediate(holder);
    Step();
  }
}

TEST_F(TriggerTest, APairNeedsATriggerAndARigidbodyOnOneSide) {
  struct Case {
    const char* name;
    bool aTrigger, aBody, bTrigger, bBody, bodyOnParentOfB;
    bool fires;
  };
  // A pair needs an overlap, at least one trigger and at least one body. The body may be on either
  // side or on a parent of the collider's object. Dropping the trigger or the body gives the two
  // cases that stay silent.
  const Case cases[] = {
      {"trigger and a body on the other side", true, false, false, true, false, true},
      {"trigger carrying the body itself", true, true, false, false, false, true},
      {"two triggers, one body", true, true, true, false, false, true},
      {"body on the parent of the solid side", true, false, false, false, true, true},
      {"no body anywhere (floors)", true, false, false, false, false, false},
      {"two solids with bodies", false, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    auto a = Box("a", {0, 0, 0}, c.aTrigger, c.aBody);
    auto b = Box("b", {0.2f, 0, 0}, c.bTrigger, c.bBody);
    auto holder = GameObject::Create("holder");
    if (c.bodyOnParentOfB) {
      holder->AddComponent<Rigidbody>();
      b->transform()->SetParent(holder->transform());
    }
    Step();
    // Both objects have a probe, so a firing pair counts as two lines.
    EXPECT_EQ(Take().size(), c.fires ? 2u : 0u) << c.name;
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    Object::DestroyImmediate(holder);
    Step();
  }
}

TEST_F(TriggerTest, EveryBehaviourOfBothObjectsHearsTheOtherColliderDisabledOnesToo) {
  auto player = Box("player", {0, 0, 0}, false, true);
  auto coin = Box("coin", {0, 0, 0}, true, false);
  auto quiet = player->AddComponent<ContactProbe>();
  quiet->label = "player/disabled";
  // Disabling a behaviour does not stop trigger messages from reaching it.
  quiet->set_enabled(false);
  auto dying = coin->AddComponent<ContactProbe>();
  dying->label = "coin/dying";
  // Destroy is deferred, so the probe is still attached when the step begins, but being marked
  // must already keep it from hearing the contact.
  Object::Destroy(dying);
  Ref<Collider> heardByPlayer;
  player->GetComponent<ContactProbe>()->onEnter = [&](Ref<Collider> other) { heardByPlayer = other; };
  Step();
  EXPECT_EQ(Take(), (Lines{"player < coin", "player/disabled < coin", "coin < player"}))
      << "a disabled behaviour hears it; one being destroyed does not";
  // The argument is the other object's collider, not the receiver's own.
  EXPECT_TRUE(heardByPlayer == coin->GetComponent<BoxCollider>()) << "each side receives the other's collider";
}

TEST_F(TriggerTest, PairsEnterInCreationOrderAndASwitchedOffColliderBlocksALaterContact) {
  Box("coinA", {0, 0, 0}, true, false);
  auto player = Box("player", {0, 0, 0}, false, true);
  Box("coinB", {0, 0, 0}, true, false);
  Box("coinC", {0, 0, 0}, true, false);
  Step();
  // Pairs follow creation order, and within a pair the object created first hears first, which is
  // why coinA precedes the player but coinB follows it. The coins overlap each other as well, but
  // have no body between them and stay silent.
  EXPECT_EQ(Take(), (Lines{"coinA < player", "player < coinA", "player < coinB", "coinB < player",
                           "player < coinC", "coinC < player"}));

  // A hit switches the player's collider off: the next obstacle of the same pass is not touched.
  auto hazard1 = Box("hazard1", {10, 0, 0}, true, false);
  auto hazard2 = Box("hazard2", {10, 0, 0}, true, false);
  // Switching off the player's collider here comes after the player has been told about hazard1,
  // so that pair completes with both lines while hazard2, later in the same pass, gets nothing.
  hazard1->GetComponent<ContactProbe>()->onEnter = [](Ref<Collider> other) { other->set_enabled(false); };
  player->transform()->set_position({10, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"player < hazard1", "hazard1 < player"}));
  // A disabled collider keeps no pairs: those with the coins and with hazard1 are all gone.
  EXPECT_EQ(PhysicsWorld::Current().pairCount(), 0);
}

TEST_F(TriggerTest, ShapesOverlapByTheirWorldExtent) {
  struct Case {
    const char* name;
    bool sphere;          // the probe's shape; the other side is a unit box at the origin with a body
    Vector3 boxSize;      // of a box probe (a sphere probe has radius 0.5)
    Vector3 position;     // of the probe, in world space
    Vector3 eulerAngles;  // of the probe
    Vector3 parentScale;  // of the probe's parent
    bool overlaps;
  };
  const Vector3 unit = Vector3::one();
  // The fixed box reaches 0.5 from the origin, and touching counts as overlap. Turned by 90
  // degrees, the long box covers z from 0 to 5; unturned it covers only 2 to 3. A y scale of 3
  // gives a half height of 1.5, reaching down to 1.8 - 1.5 = 0.3. From the corner, the sphere
  // centres are about 0.42 and 0.57 away against a radius of 0.5. Scaled by 2, the radius becomes
  // 1 and reaches x = 0.4.
  const Case cases[] = {
      {"boxes touching at a face", false, unit, {1.0f, 0, 0}, {}, unit, true},
      {"boxes just apart", false, unit, {1.01f, 0, 0}, {}, unit, false},
      {"a long box turned a quarter reaches along z", false, {5, 1, 1}, {0, 0, 2.5f}, {0, 90, 0}, unit, true},
      {"the same box unturned stays clear", false, {5, 1, 1}, {0, 0, 2.5f}, {}, unit, false},
      {"the parent's scale grows the box", false, unit, {0, 1.8f, 0}, {}, {1, 3, 1}, true},
      {"a sphere within reach of a box corner", true, {}, {0.8f, 0.8f, 0}, {}, unit, true},
      {"a sphere beside the corner, out of reach", true, {}, {0.9f, 0.9f, 0}, {}, unit, false},
      {"a sphere's radius follows the largest scale axis", true, {}, {1.4f, 0, 0}, {}, {2, 1, 1}, true},
  };
  for (const Case& c : cases) {
    auto body = GameObject::Create("body");
    body->AddComponent<Rigidbody>();
    body->AddComponent<BoxCollider>();
    body->AddComponent<ContactProbe>()->label = "body";
    auto parent = GameObject::Create("parent");
    parent->transform()->set_localScale(c.parentScale);
    auto probe = GameObject::Create("probe");
    probe->transform()->SetParent(parent->transform(), false);
    // The world position is set after parenting, so the parent's scale changes the size of the
    // shape but not where it stands.
    probe->transform()->set_position(c.position);
    probe->transform()->set_eulerAngles(c.eulerAngles);
    if (c.sphere) {
      probe->AddComponent<SphereCollider>()->isTrigger = true;
    } else {
      auto box = probe->AddComponent<BoxCollider>();
      box->size = c.boxSize;
      box->isTrigger = true;
    }
    Step();
    // Only the body has a listener here, so an overlap gives one line instead of two.
    EXPECT_EQ(Take().size(), c.overlaps ? 1u : 0u) << c.name;
    Object::DestroyImmediate(body);
    // The probe is a child of this object and goes with it.
    Object::DestroyImmediate(parent);
    Step();
  }
}

}  // namespace
