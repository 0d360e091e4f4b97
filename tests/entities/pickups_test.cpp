/*
 * Drives pickups, treasure chests and power-up pickups through whole frames of a small level and
 * checks what they pay, announce and look like at known times. The base fixture builds the track,
 * session, HUD counter and player, and writes chosen bus events as text into one list that tests
 * clear before the moment they examine. A test places a pickup, sets its fields, steps a frame so
 * that it starts, then moves a body onto it and steps again for the contact. Payment comes later
 * than contact, so tests run game time on and compare totals with values taken beforehand. Chance
 * is scripted before the pickup starts, because starting consumes the draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/lens_flare.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/pickups/notifying_pickup.h"
#include "entities/pickups/power_up_pickup.h"
#include "entities/pickups/simple_pickup.h"
#include "entities/pickups/treasure_chest.h"
#include "entities/player/player_character.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/effects/screen_hooks.h"
#include "run/session/game_session.h"
#include "ui/hud/coin_counter.h"
#include "ui/navigator/screen_navigator.h"
#include "world/levels/level_descriptor.h"
#include "world/tags.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;
// Codes as the listener in SetUp writes them. The Code overloads build the same text, so a coin
// change of 1 reads "25(1)" and an event without an amount is just "12".
constexpr int kPickupCollected = 12, kTreasureCollected = 15, kScoreAdded = 24, kCoinsChanged = 25;
std::string Code(int code) { return std::to_string(code); }
std::string Code(int code, int amount) { return std::to_string(code) + "(" + std::to_string(amount) + ")"; }

class PickupsTest : public GameFixture {
 protected:
  Lines events;
  Ref<GameSession> session;
  Ref<TrackManager> track;
  Ref<GameObject> player;
  Ref<CoinCounter> counter;

  // Builds the scene in dependency order: the level and its chunks exist before the run starts,
  // and the listeners join after that, so events fired by StartRun itself are not recorded.
  void SetUp() override {
    GameFixture::SetUp();

    auto navigator = GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    for (int i = 0; i < 16; ++i) navigator->panels.Add(GameObject::Create("Panel")->AddComponent<ScreenPanel>());
    track = GameObject::Create("Track")->AddComponent<TrackManager>();
    session = GameObject::Create("Session")->AddComponent<GameSession>();
    session->coinEffect = GameObject::Create("Coins")->AddComponent<ParticleSystem>();
    auto sound = GameObject::Create("Sound");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundManager>()->coinClip = Clip("Audio/coin");
    GameObject::Create("Effects")->AddComponent<GameplayEffects>()->counterObject =
        GameObject::Create("Counter")->transform();
    // A menu counter that does not register, and the HUD's that does: coins fly to the HUD's.
    GameObject::Create("MenuCoins")->AddComponent<CoinCounter>();
    auto hudCoins = GameObject::Create("HudCoins");
    hudCoins->transform()->set_position({40, 0, 300});
    // Inactive while the component is added, so registersInstance is already true when the object
    // is switched on.
    hudCoins->SetActive(false);
    counter = hudCoins->AddComponent<CoinCounter>();
    counter->registersInstance = true;
    hudCoins->SetActive(true);
    Step();
    auto level = GameObject::Create("Level")->AddComponent<LevelDescriptor>();
    level->SetId("pickup_level");
    track->IsLevelMode = true;
    track->Level = level;
    // Four chunks of ten rows, registered in tier order, so Chunks[i] has tier i and covers rows
    // 10i to 10i+9. The chest tests rely on both the index and the row range.
    for (int tier = 0; tier < 4; ++tier) {
      auto chunk = GameObject::Create("Chunk" + std::to_string(tier))->AddComponent<TrackChunk>();
      chunk->Tier = static_cast<TierKind>(tier);
      chunk->Length = 10;
      track->RegisterChunk(chunk);
    }
    session->StartRun();

    auto bus = EventBus::Instance();
    // One listener serves the four events, so the list keeps their order across kinds. The amount
    // is added only when the event carries one.
    for (GameEventId id : {GameEventId::PickupCollected, GameEventId::TreasureCollected, GameEventId::ScoreAdded,
                           GameEventId::CoinsChanged}) {
      bus->AddListener(id, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) {
        std::string line = std::to_string(e.code());
        if (e.HasParam(EventKeys::Amount)) line += "(" + std::to_string(e.GetParam<int>(EventKeys::Amount)) + ")";
        events.push_back(line);
      }));
    }
    // The player waits at the origin, its box reaching z = 4. Pickups in these tests sit at z = 18
    // or beyond, with triggers starting at 13.5, so nothing is touched until a test calls Touch.
    player = Body("Player");
    player->set_tag(Tags::Player);
    player->AddComponent<PlayerCharacter>();
    Step();
  }

  // The engine takes ownership of the clip and the returned reference points at the adopted
  // object. The name is what OneShots counts by.
  Ref<AudioClip> Clip(const std::string& name) {
    Object& clip = engine().AdoptAsset(std::make_unique<AudioClip>(name, 0.3f));
    return Ref<AudioClip>(static_cast<AudioClip*>(&clip));
  }
  // The box is 8 wide on a grid of 9, so a body on one cell does not reach the next cell's
  // trigger: at z = 18 it ends at 22, while a pickup at z = 27 begins at 22.5.
  Ref<GameObject> Body(const std::string& name) {
    auto body = GameObject::Create(name);
    body->AddComponent<Rigidbody>();
    body->AddComponent<BoxCollider>()->size = {8, 9, 8};
    return body;
  }
  // The trigger is set up before T is added, so the pickup finds it in place. Fields set between
  // this call and the next Step are there when the pickup starts.
  template <class T>
  Ref<T> Place(const Vector3& at) {
    auto go = GameObject::Create("Pickup");
    go->transform()->set_position(at);
    auto trigger = go->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {9, 9, 9};
    return go->AddComponent<T>();
  }
  // Moves the body and runs one frame, so effects that belong to the contact itself can be checked
  // right after the call.
  void Touch(const Ref<GameObject>& body, const Vector3& at) {
    body->transform()->set_position(at);
    Step();
  }
  int Coins() { return PlayerProgress::Instance()->Coins(); }
  int OneShots(const std::string& clip) { return AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, clip); }
};

// One coin value and its outcome. afterBounce is the whole list since the contact, so it begins
// with the contact's own event.
struct CoinCase {
  int coinValue;
  Lines afterBounce;
  int coins;
};

class CoinPickupTest : public PickupsTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinPickupTest, PaysOnceAtTheBounceEndOnlyWithCoinsAndAlwaysFliesToTheHudCounter) {
  const CoinCase& c = GetParam();
  const Vector3 at{0, 0, 18};
  auto coin = Place<SimplePickup>(at);
  coin->scoreValue = 10;
  coin->coinValue = c.coinValue;
  Step();
  const int before = Coins();
  events.clear();

  // Two contacts in one frame: the player and a second player-tagged body.
  auto other = Body("Other");
  other->set_tag(Tags::Player);
  other->transform()->set_position(at);
  Touch(player, at);
  EXPECT_EQ(events, (Lines{Code(kPickupCollected)})) << "event 12 at the contact, once";
  EXPECT_FALSE(coin->triggerCollider->enabled());

  // The wait leaves 0.3 s to spare over the 0.9 s that bounce and flight take.
  RunFor(1.2f);  // the bounce (0.4 s), then the 0.5 s flight
  EXPECT_EQ(events, c.afterBounce);
  EXPECT_EQ(Coins() - before, c.coins);
  EXPECT_EQ(coin->transform()->position(), counter->GetTargetWorldPoint());
  EXPECT_EQ(coin->transform()->localScale(), Vector3::zero());
  EXPECT_TRUE(coin->gameObject()->activeSelf()) << "a collected pickup is not destroyed";
}

// Both cases carry a score value of 10, yet the one without coins expects no score event: score is
// paid along with coins, while the flight to the counter happens either way.
INSTANTIATE_TEST_SUITE_P(
    Values, CoinPickupTest,
    ::testing::Values(CoinCase{1, {Code(kPickupCollected), Code(kScoreAdded, 10), Code(kCoinsChanged, 1)}, 1},
                      CoinCase{0, {Code(kPickupCollected)}, 0}));

// The guard body carries no player tag. The trigger must stay enabled afterwards, or a stray
// contact would use up the pickup.
TEST_F(PickupsTest, ContactsByAnythingButThePlayerAreIgnored) {
  auto coin = Place<SimplePickup>({0, 0, 18});
  coin->coinValue = 1;
  Step();
  events.clear();
  Touch(Body("Guard"), {0, 0, 18});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(coin->triggerCollider->enabled());
}

TEST_F(PickupsTest, NotifyingPickupTellsItsListenersUntilTheyLeave) {
  auto pickup = Place<NotifyingPickup>({0, 0, 18});
  Step();
  std::vector<Ref<NotifyingPickup>> heard;
  // Handlers belong to the class and not to one pickup, and this one captures a local by
  // reference, so it must be removed by its token before the test ends.
  const int token = NotifyingPickup::AddCollectedHandler([&](Ref<NotifyingPickup> p) { heard.push_back(p); });
  Touch(player, {0, 0, 18});
  NotifyingPickup::RemoveCollectedHandler(token);
  EXPECT_EQ(heard, (std::vector<Ref<NotifyingPickup>>{pickup}));

  auto second = Place<NotifyingPickup>({0, 0, 27});
  Step();
  Touch(player, {0, 0, 27});
  EXPECT_EQ(heard.size(), 1u) << "a removed handler hears nothing";
}

TEST_F(PickupsTest, ChestCoinsFollowTheTierOfTheChunkUnderIt) {
  // Counted as a difference, since earlier setup may have logged errors. The four known tiers must
  // add none, which leaves exactly one for the empty chunk and one for tier 7; both still pay the
  // lowest amount, 5.
  const int errors = log().Count(LogLevel::Error);
  EXPECT_EQ(TreasureChest::CoinsForChunk({}), 5);
  const int expected[] = {5, 10, 25, 50};
  for (int tier = 0; tier < 4; ++tier) EXPECT_EQ(TreasureChest::CoinsForChunk(track->Chunks[tier]), expected[tier]);
  auto odd = GameObject::Create("Odd")->AddComponent<TrackChunk>();
  odd->Tier = static_cast<TierKind>(7);
  EXPECT_EQ(TreasureChest::CoinsForChunk(odd), 5);
  EXPECT_EQ(log().Count(LogLevel::Error) - errors, 2) << "no chunk and an unknown tier are logged";
}

// The chance is inclusive: a draw of 20 keeps the chest and 21 removes it. The Step after each
// placement fixes which chest takes which draw.
TEST_F(PickupsTest, ChestDrawKeepsItUpToTheTreasureChance) {
  Random::ScriptForTests({20, 21});
  auto kept = Place<TreasureChest>({0, 0, 18});
  Step();
  auto removed = Place<TreasureChest>({0, 0, 27});
  Step();
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  EXPECT_FALSE(removed->gameObject()->activeSelf());
  EXPECT_FALSE(removed->triggerCollider->enabled());
}

TEST_F(PickupsTest, ChestPaysByItsOwnChunkOneCoinAtATimeThenCloses) {
  // A draw of 0 keeps the chest, whatever else the test checks.
  Random::ScriptForTests({0});
  // Row 25 lies in the tier-2 chunk (rows 20..29).
  const Vector3 at{0, 0, 25 * 9};
  auto chest = Place<TreasureChest>(at);
  auto lid = GameObject::Create("Lid");
  lid->transform()->SetParent(chest->transform(), false);
  chest->lid = lid;
  Step();
  // Starting has already settled the chunk and the amount, so a wrong row lookup stops the test
  // here and not in the timing checks below.
  ASSERT_EQ(chest->chunk, track->Chunks[2]);
  ASSERT_EQ(chest->coins, 25);
  const int before = Coins();
  events.clear();

  const float contact = Time::time();
  Touch(player, at);
  EXPECT_EQ(events, (Lines{Code(kTreasureCollected)})) << "event 15 before any coin";
  // The lift takes 0.3 s; the coins then arrive every 0.06 s, the last 1.5 s after opening.
  ASSERT_TRUE(RunUntil([&] { return Coins() > before; }, 2.0f));
  const float first = Time::time();
  // The first coin comes one interval after the lift: 0.3 + 0.06 = 0.36 s.
  EXPECT_NEAR(first - contact, 0.36f, 0.05f);
  ASSERT_TRUE(RunUntil([&] { return Coins() == before + 25; }, 3.0f));
  // The remaining 24 coins take 24 x 0.06 = 1.44 s. The tolerance absorbs whole-frame rounding.
  EXPECT_NEAR(Time::time() - first, 1.44f, 0.05f);
  // Counts separate events of amount 1, so a single payment of 25 would fail even though the total
  // matches.
  EXPECT_EQ(std::count(events.begin(), events.end(), Code(kCoinsChanged, 1)), 25);
  // With coins 0.06 s apart and at least 0.1 s between sounds, about every second coin is heard,
  // roughly 13 of 25, hence the floor of 12.
  EXPECT_LT(OneShots("Audio/coin"), 25) << "the coin sound is thinned to one per 0.1 s";
  EXPECT_GE(OneShots("Audio/coin"), 12);
  EXPECT_EQ(chest->transform()->localScale(), Vector3::one()) << "still open before 2.5 s";
  // The last coin falls about 1.8 s after contact, so this runs to about 3.1 s. The chest starts
  // closing at 0.3 + 2.5 = 2.8 s and is shut by 3.05 s.
  RunFor(1.3f);
  EXPECT_EQ(chest->transform()->localScale(), Vector3::zero()) << "closed by 2.75 s";
  EXPECT_EQ(lid->transform()->localEulerAngles().x, 270.0f);
}

// Records the brightness once per frame and then finds four turning points in the samples: first
// light, full, first dimming and dark. The durations checked are differences between those points.
TEST_F(PickupsTest, TheChestsFlareBrightensAsItOpensAndFadesAsItCloses) {
  Random::ScriptForTests({0});
  const Vector3 at{0, 0, 18};
  auto chest = Place<TreasureChest>(at);
  auto flareObject = GameObject::Create("Flare");
  flareObject->transform()->SetParent(chest->transform(), false);
  Ref<LensFlare> flare = flareObject->AddComponent<LensFlare>();
  flare->brightness = 0.0f;
  chest->lensFlare = flare;
  Step();

  struct Sample {
    float time, brightness;
  };
  std::vector<Sample> samples;
  const float contact = Time::time();
  Touch(player, at);
  // 3.5 s covers the lift, the 2.5 s hold and the 0.25 s fade, and leaves time to see that the
  // flare stays dark.
  while (Time::time() < contact + 3.5f) {
    samples.push_back({Time::time() - contact, flare->brightness});
    Step();
  }
  float peak = 0.0f;
  for (const Sample& s : samples) peak = std::max(peak, s.brightness);
  EXPECT_FLOAT_EQ(peak, TreasureChest::FlarePeak);
  EXPECT_FLOAT_EQ(TreasureChest::FlarePeak, 0.45f);
  // Returns the first matching index at or after from, or samples.size() when there is none. Each
  // search starts where the previous one ended, so a miss carries through to the last.
  auto first = [&](auto&& pred, std::size_t from = 0) {
    for (std::size_t i = from; i < samples.size(); ++i)
      if (pred(samples[i].brightness)) return i;
    return samples.size();
  };
  const std::size_t lit = first([](float b) { return b > 0.0f; });
  // Exact comparison works here because peak was itself taken from the samples.
  const std::size_t full = first([&](float b) { return b == peak; }, lit);
  const std::size_t fading = first([&](float b) { return b < peak; }, full);
  const std::size_t out = first([](float b) { return b == 0.0f; }, fading);
  // Since a miss carries through, this one check also proves lit, full and fading valid before
  // they are used as indexes.
  ASSERT_LT(out, samples.size()) << "the flare goes out again";
  // It lights as the 0.3 s lift ends and the lid opens, and fades as the chest shrinks 2.5 s later.
  EXPECT_NEAR(samples[lit].time, 0.3f, 0.05f);
  EXPECT_NEAR(samples[full].time - samples[lit].time, 0.2f, 0.03f) << "brightens over 0.2 s";
  EXPECT_NEAR(samples[fading].time - samples[lit].time, 2.5f, 0.05f) << "held while the coins are paid";
  EXPECT_NEAR(samples[out].time - samples[fading].time, 0.25f, 0.03f) << "fades over 0.25 s";
  // Strict comparison between neighbouring frames rules out a jump straight to full or a pause on
  // the way.
  for (std::size_t i = lit + 1; i < full; ++i)
    EXPECT_GT(samples[i].brightness, samples[i - 1].brightness) << "rising at " << samples[i].time << " s";
  for (std::size_t i = fading + 1; i <= out; ++i)
    EXPECT_LT(samples[i].brightness, samples[i - 1].brightness) << "falling at " << samples[i].time << " s";
  EXPECT_EQ(samples.back().brightness, 0.0f) << "and stays out";
}

// The chests the content authors: each carries its flare, unlit until it opens.
TEST_F(PickupsTest, TheAuthoredChestsCarryAnUnlitFlare) {
  // The macro must expand to a string literal, since it is joined to the path at compile time.
  // Mounting comes first so that the names below can be loaded.
  ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");
  for (const char* name : {"Pickups/Chest", "Spawns/chest"}) {
    Ref<GameObject> prefab = Resources::Load<GameObject>(name);
    ASSERT_NE(prefab, nullptr) << name;
    Ref<TreasureChest> chest = prefab->GetComponent<TreasureChest>();
    ASSERT_NE(chest, nullptr) << name;
    ASSERT_NE(chest->lensFlare, nullptr) << name;
    // No frame is run after loading, so this is the brightness as authored and not one set by a
    // starting chest.
    EXPECT_EQ(chest->lensFlare->brightness, 0.0f) << name;
    EXPECT_TRUE(chest->lensFlare->transform()->IsChildOf(chest->transform())) << name;
  }
}

// The power-up pickups: what Start leaves on the object, and the collect that hands the power-up over.
class PowerUpPickupTest : public PickupsTest {
 protected:
  Ref<PowerUpSlot> slot;
  // The icon hook is static and outlives the test. SetUp replaces it with a lambda that captures
  // this fixture, so TearDown must put the saved one back before the fixture goes away.
  decltype(ScreenHooks::powerUpIconTarget) savedTarget;
  // On the opposite side from the HUD coin counter, so a pickup that flew to the wrong target
  // would show in its end position.
  const Vector3 icon{-40, 0, 300};

  void SetUp() override {
    PickupsTest::SetUp();
    slot = GameObject::Create("Slot")->AddComponent<PowerUpSlot>();
    savedTarget = ScreenHooks::powerUpIconTarget;
    ScreenHooks::powerUpIconTarget = [this]() -> std::optional<Vector3> { return icon; };
  }
  void TearDown() override {
    ScreenHooks::powerUpIconTarget = savedTarget;
    PickupsTest::TearDown();
  }
  // The amount of 7 differs from the 12 expected elsewhere, which lets a test tell an amount that
  // was passed on from one that was not.
  Ref<PowerUpPickup> PlacePowerUp(const Vector3& at, bool fixedKind, int kind = 0) {
    auto pickup = Place<PowerUpPickup>(at);
    pickup->fixedKind = fixedKind;
    pickup->powerUpKind = kind;
    pickup->powerUpAmount = 7;
    return pickup;
  }
};

// Calls AddPowerUp directly and never steps, so no pickup starts and no draw interferes. Kinds 2
// and 3 hold 12 although 7 is passed.
TEST_F(PowerUpPickupTest, AddPowerUpMapsTheKindsInOrderAndGivesTheAmountToTheTimedOnes) {
  struct Case {
    int kind;
    std::string name;
    int amount;
  };
  const std::vector<Case> cases = {
      {0, "Invisibility", 7}, {1, "Clone", 7}, {2, "ChunkEffect", 12}, {3, "Spawn", 12}, {4, "TimeSlow", 7}};
  for (const Case& c : cases) {
    auto pickup = PlacePowerUp({0, 0, 18}, true, c.kind);
    Ref<PowerUpTrigger> powerUp = pickup->AddPowerUp(c.kind, 7);
    ASSERT_FALSE(powerUp == nullptr) << c.kind;
    EXPECT_EQ(powerUp->Kind(), c.kind);
    EXPECT_EQ(PowerUpTrigger::KindName(powerUp->Kind()), c.name);
    EXPECT_EQ(powerUp->amount, c.amount) << c.name;
    EXPECT_TRUE(powerUp->ownerPickup == pickup);
  }
  // -1 and 5 lie just outside the valid kinds 0 to 4. Each yields null and one logged error, and
  // must leave no component behind.
  const int errors = log().Count(LogLevel::Error);
  auto pickup = PlacePowerUp({0, 0, 27}, true);
  EXPECT_TRUE(pickup->AddPowerUp(5, 12) == nullptr);
  EXPECT_TRUE(pickup->AddPowerUp(-1, 12) == nullptr);
  EXPECT_EQ(log().Count(LogLevel::Error) - errors, 2);
  EXPECT_TRUE(pickup->GetComponent<PowerUpTrigger>() == nullptr) << "nothing added";
}

// A random pickup draws first for staying, inclusive at 25, and then for its kind. A fixed kind of
// -1 skips the first draw, and any other fixed kind in the table needs none. The scripted 4 comes
// out as kind 3 for a random pickup but as 4 for a fixed -1, which shows the different upper
// limits.
TEST_F(PowerUpPickupTest, StartDrawsTheKindOrWhetherThePickupStays) {
  struct Case {
    std::string what;
    bool fixedKind;
    int kind;
    std::vector<double> draws;
    int expectedKind;  // -1: the pickup is gone
  };
  const std::vector<Case> cases = {
      {"random, a draw of 25 keeps it", false, 0, {25, 2}, 2},
      {"random, a draw of 26 removes it", false, 0, {26}, -1},
      {"random never draws the time slow", false, 0, {0, 4}, 3},
      {"fixed -1 may draw the time slow", true, -1, {4}, 4},
      {"fixed kind, no draw", true, 3, {}, 3},
  };
  for (const Case& c : cases) {
    Random::ScriptForTests(c.draws);
    auto pickup = PlacePowerUp({0, 0, 18}, c.fixedKind, c.kind);
    Step();
    Ref<PowerUpTrigger> powerUp = pickup->GetComponent<PowerUpTrigger>();
    if (c.expectedKind < 0) {
      EXPECT_FALSE(pickup->gameObject()->activeSelf()) << c.what;
      EXPECT_TRUE(powerUp == nullptr) << c.what;
      continue;
    }
    EXPECT_TRUE(pickup->gameObject()->activeSelf()) << c.what;
    ASSERT_FALSE(powerUp == nullptr) << c.what;
    EXPECT_EQ(powerUp->Kind(), c.expectedKind) << c.what;
    if (c.fixedKind) {
      EXPECT_EQ(pickup->powerUpKind, c.expectedKind) << c.what << ": the drawn kind is stored";
    } else {
      // The pickup was given 7, so 12 shows that a randomly drawn power-up does not take the
      // pickup's own amount.
      EXPECT_EQ(powerUp->amount, 12) << c.what;
    }
    // Clears the cell and lets a frame pass before the next case scripts its draws.
    Object::Destroy(Ref<Object>(pickup->gameObject()));
    Step();
  }
}

TEST_F(PowerUpPickupTest, ThePlayerCollectsOnceAndThePowerUpReachesTheSlotAtTheBounceEnd) {
  auto pickup = PlacePowerUp({0, 0, 18}, true, 2);
  Step();
  Step();
  Ref<PowerUpTrigger> powerUp = pickup->GetComponent<PowerUpTrigger>();
  ASSERT_FALSE(powerUp == nullptr);
  // The tolerance allows a height from the cell's floor to about 2 above it. z = 18 is row 2, as
  // asked of GetHeight.
  EXPECT_NEAR(pickup->transform()->position().y, track->GetHeight(0, 0, 2) + 1.0f, 1.01f) << "bobbing over its cell";
  int collected = 0;
  EventBus::Instance()->AddListener(GameEventId::PowerUpCollected,
                                    GameEventCallback::Of(EventOwner(), [&](GameEvent&) { ++collected; }));
  int changes = 0;
  PowerUpSlot::AddChangedHandler(EventOwner(), [&] { ++changes; });

  // Read from the pickup because bobbing has moved it off the height it was placed at.
  const Vector3 at = pickup->transform()->position();
  Touch(Body("Guard"), at);
  EXPECT_EQ(collected, 0) << "only the player collects";
  auto other = Body("Other");
  other->set_tag(Tags::Player);
  other->transform()->set_position(at);
  Touch(player, at);
  EXPECT_EQ(collected, 1) << "event 16 at the contact, once for two contacts";
  EXPECT_FALSE(powerUp->triggerCollider->enabled());
  EXPECT_TRUE(slot->held == nullptr) << "not before the bounce ends";

  ASSERT_TRUE(RunUntil([&] { return slot->held != nullptr; }, 1.0f));
  // The slot holds the very component that was added to the pickup, and the change handler has
  // fired once for it.
  EXPECT_TRUE(slot->held == powerUp);
  EXPECT_EQ(changes, 1);
  RunFor(0.6f);
  EXPECT_EQ(pickup->transform()->position(), icon) << "flown to the power-up icon";
  EXPECT_EQ(pickup->transform()->localScale(), Vector3::zero());
  EXPECT_EQ(collected, 1);
}

}  // namespace
