/*
 * Checks the base character on its own: its moved event, its reset, its simple queries and the
 * calls it passes on to overrides. Followers and an overriding character write what they receive
 * as text into one shared list, and the tests compare that list with the expected lines, so the
 * order of calls is checked together with their arguments. The list is emptied in SetUp, and again
 * inside a test that raises the event twice.
 */
#include "entities/character/character_base.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Gives one comparable string for a target and a duration, for example "(9, 0, 18)/0.5".
std::string Show(Vector3 v, float f) {
  std::ostringstream s;
  s << v << "/" << f;
  return s.str();
}

// Stands in for the camera or the clone: subscribes to a character it did not create.
class Follower : public MonoBehaviour {
  ENGINE_OBJECT(Follower, MonoBehaviour)
  void OnMoved(Vector3 target, float duration) { calls.push_back(name() + ":" + Show(target, duration)); }
};

// A character that overrides one form of an overloaded operation and the hooks the base routes through.
class Walker : public CharacterBase {
  ENGINE_OBJECT(Walker, CharacterBase)
 public:
  using CharacterBase::FindPath;
  void Step(int dx, int dy, int dz) override {
    calls.push_back("Step " + std::to_string(dx) + "," + std::to_string(dy) + "," + std::to_string(dz));
  }
  // The flags add a word only when set, so a chained landing that is not dashed reads "Action 0,1
  // code 2 chained".
  void PerformAction(int dx, int, int dz, int cellCode, bool chained, bool dashed) override {
    calls.push_back("Action " + std::to_string(dx) + "," + std::to_string(dz) + " code " + std::to_string(cellCode) +
                    (chained ? " chained" : "") + (dashed ? " dashed" : ""));
  }
  // Overriding this form hides the base's other FindPath overloads by C++ name lookup; the
  // using-declaration above brings them back, and the last test calls one of them. The null path
  // is enough, because only the arguments are checked.
  Path FindPath(int x, int y, int z) override {
    calls.push_back("FindPath " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z));
    return nullptr;
  }
};

class CharacterBaseTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    calls.clear();
  }
  Ref<Follower> MakeFollower(const std::string& label) {
    auto follower = GameObject::Create(label)->AddComponent<Follower>();
    follower->set_name(label);
    return follower;
  }
};

// The handlers are added before the first frame, so a reset in Start would lose them. They run in
// the order they were added, whichever form they were added in.
TEST_F(CharacterBaseTest, ASubscriptionMadeRightAfterCreationSurvivesTheFirstFrame) {
  auto character = GameObject::Create("Guard")->AddComponent<CharacterBase>();
  auto camera = MakeFollower("camera");
  auto clone = MakeFollower("clone");
  character->AddMovedHandler(camera.Get(), &Follower::OnMoved);
  // A lambda cannot be matched by object and method as the other two can, so its token is kept for
  // removing it.
  auto token = character->AddMovedHandler(EventOwner(), [](Vector3 target, float duration) {
    calls.push_back("counter:" + Show(target, duration));
  });
  character->AddMovedHandler(clone.Get(), &Follower::OnMoved);
  Step();  // the first frame: Start and Update pass
  Step();

  character->RaiseMoved({9, 0, 18}, 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"camera:(9, 0, 18)/0.5", "counter:(9, 0, 18)/0.5", "clone:(9, 0, 18)/0.5"}));

  calls.clear();
  character->RemoveMovedHandler(camera.Get(), &Follower::OnMoved);
  character->RemoveMovedHandler(token);
  // The clone's handler is not removed by hand: destroying its owner must be enough to silence it.
  Object::DestroyImmediate(clone->gameObject());
  character->RaiseMoved({0, 0, 0}, 0);  // nobody left: nothing runs
  EXPECT_TRUE(calls.empty());
}

// Every field checked after the reset is first moved away from the value expected then, so that a
// field Initialise skipped would show.
TEST_F(CharacterBaseTest, InitialiseResetsTheMotionAndDropsStaleHandlers) {
  auto character = GameObject::Create("Player")->AddComponent<CharacterBase>();
  EXPECT_TRUE(character->body == character->gameObject()) << "body is cached when the character wakes";
  auto marker = GameObject::Create("Marker");
  marker->SetActive(false);
  character->stealthMarker = marker;
  character->body = nullptr;
  character->currentAction = 3;
  character->stepPermission = character->queuePermission = character->chargePermission = false;
  character->isStepping = character->isChainStepping = character->isDashing = true;
  character->AddMovedHandler(MakeFollower("stale").Get(), &Follower::OnMoved);

  character->Initialise();
  EXPECT_TRUE(character->body == character->gameObject());
  EXPECT_EQ(character->currentAction, 0);
  EXPECT_TRUE(character->stepPermission && character->queuePermission && character->chargePermission);
  EXPECT_FALSE(character->isStepping || character->isChainStepping || character->isDashing);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(character->Moved.Count(), 0);
}

TEST_F(CharacterBaseTest, BaseQueries) {
  auto character = GameObject::Create("Character")->AddComponent<CharacterBase>();
  character->timeFactorA = 3;
  character->timeFactorB = 0.5f;
  // 3 * 0.5: the two factors multiply.
  EXPECT_EQ(character->DurationFactor(), 1.5f);

  for (int action : {-2, -1, 0, 1, 2, 3}) EXPECT_EQ(character->CanCharge(action), action == 0 || action == 1) << action;

  character->transform()->set_position({0, 9, 0});
  // From a height of 9, 13.4 is a rise of 4.4 and 13.5 a rise of 4.5. The limit itself is refused,
  // and going down has no limit here.
  EXPECT_TRUE(character->CanClimbTo(13.4f)) << "a rise below maxStepUp";
  EXPECT_FALSE(character->CanClimbTo(13.5f)) << "a rise of exactly maxStepUp";
  EXPECT_TRUE(character->CanClimbTo(-990)) << "any drop";

  character->chainedStep = true;
  // An empty entity is enough here, since the flag is cleared without one.
  character->InteractWith(Ref<Entity>(), 1, 0, 0, 0);
  EXPECT_FALSE(character->chainedStep) << "the base encounter clears the chained step";
}

TEST_F(CharacterBaseTest, TheBaseRefusesEveryCellWithOneErrorEach) {
  auto character = GameObject::Create("Character")->AddComponent<CharacterBase>();
  for (int code = -3; code <= 3; ++code) EXPECT_FALSE(character->IsWalkable(code)) << "cell code " << code;
  // The codes -3 to 3 make seven queries, hence seven errors: even code 0 is refused by the base.
  EXPECT_EQ(log().Count(LogLevel::Error), 7);
  character->OnPathEnd();
  EXPECT_EQ(log().Count(LogLevel::Warning), 1);
}

TEST_F(CharacterBaseTest, OverridesReceiveWhatTheBaseRoutesToThem) {
  auto walker = GameObject::Create("Walker")->AddComponent<Walker>();
  // Fractions are cut toward zero: 1.9 becomes 1 and -1.9 becomes -1, where rounding would give 2
  // and -2. FindPath below turns -3.2 into -3, where flooring would give -4.
  walker->Move({1.9f, 0, -1.9f});
  // The landing reaches PerformAction with its cell code and chained flag, and with dashed left
  // false.
  walker->OnLanded(0, 0, 1, 2, true);
  walker->FindPath(Vector3(2.7f, 0.5f, -3.2f));  // the Vector3 form stays visible next to the override
  EXPECT_EQ(calls, (std::vector<std::string>{"Step 1,0,-1", "Action 0,1 code 2 chained", "FindPath 2,0,-3"}));
}

}  // namespace
