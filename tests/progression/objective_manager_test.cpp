/*
 * Sends play through the event bus and checks how the manager's objectives count it, complete and
 * report. A table runs cases against the twelve objectives of BuildFixedList, while other tests
 * add a single objective to follow repeated rounds or a failing listener. A completion shows in
 * three places that have to agree: the objective's own counters, the manager's
 * completedObjectives, and the ids the scene collects from ObjectiveCompleted. These lists outlive
 * a single case, so the table loop empties them before it builds the next twelve.
 */
#include "progression/objectives/objective_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objective_scene.h"
#include "progression/objectives/counting_objectives.h"
#include "progression/objectives/window_objectives.h"

using namespace engine;

namespace {

class ObjectiveManagerTest : public ObjectiveScene {};

TEST_F(ObjectiveManagerTest, EachFixedObjectiveCountsOrSumsPlayAndReportsItsCompletion) {
  // The index is the objective's place in the fixed list, so reordering that list means
  // renumbering the cases. The completions are expected both on the objective itself and among the
  // reported ids.
  struct Case {
    int index;
    const char* play;
    std::function<void(ObjectiveManagerTest&)> act;
    int completions;
  };
  // The limits differ by kind. The score sum at index 0 has to be passed, so 50 is not enough and
  // 51 is, while the encounters at index 1 complete on reaching 10 and the score burst at index 9
  // on reaching exactly 50.
  const std::vector<Case> cases = {
      {0, "scores 30 and 20 only reach 50", [](auto& t) { t.Score(30), t.Score(20); }, 0},
      {0, "a further point passes 50", [](auto& t) { t.Score(30), t.Score(20), t.Score(1); }, 1},
      {0, "an encounter sets the sum back", [](auto& t) { t.Score(30), t.Encounter(), t.Score(21); }, 0},
      {1, "ten encounters", [](auto& t) { for (int i = 0; i < 10; ++i) t.Encounter(); }, 1},
      {1, "nine encounters", [](auto& t) { for (int i = 0; i < 9; ++i) t.Encounter(); }, 0},
      {2, "ten of event 13", [](auto& t) { t.Raise(GameEventId::Reserved13, 10); }, 1},
      {3, "101 points", [](auto& t) { t.Score(101); }, 1},
      {3, "hiding between 60 and 60",
       [](auto& t) { t.Score(60), t.Raise(GameEventId::StealthEntered), t.Score(60); }, 0},
      {4, "101 points", [](auto& t) { t.Score(101); }, 1},
      {4, "event 13 between 60 and 60", [](auto& t) { t.Score(60), t.Raise(GameEventId::Reserved13), t.Score(60); }, 0},
      {9, "30 and 20 points 2 s apart", [](auto& t) { t.Score(30), t.Wait(2.0f), t.Score(20); }, 1},
      {9, "30 at 0 s and 20 at 6 s", [](auto& t) { t.Score(30), t.Wait(6.0f), t.Score(20); }, 0},
      {10, "five moves without a score", [](auto& t) { for (int i = 0; i < 5; ++i) t.Move(); }, 1},
      {10, "a score after four moves",
       [](auto& t) {
         // Five moves are made in all, so this would complete if the score between them did not
         // set the count back.
         for (int i = 0; i < 4; ++i) t.Move();
         t.Score(1);
         t.Move();
       },
       0},
      {11, "a hundred forward moves", [](auto& t) { for (int i = 0; i < 100; ++i) t.Move(1.0f); }, 1},
      {11, "forward moves mixed with sideways and backward ones",
       [](auto& t) {
         // That makes 101 moves, of which 99 count; if the sideways or the backward one counted
         // too, the target of 100 would be reached.
         for (int i = 0; i < 99; ++i) t.Move(1.0f);
         t.Move(0.0f), t.Move(-1.0f);
       },
       0},
  };
  // The manual four hear nothing: every id the game has, many times over, leaves them untouched.
  auto everything = [](ObjectiveManagerTest& t) {
    for (int id = 0; id <= 35; ++id)
      for (int i = 0; i < 120; ++i) {
        // These three ids go through the scene's helpers so that they carry their usual data; the
        // rest are raised bare. The 120 rounds are more than the largest count in the list, the
        // 100 forward moves.
        if (id == static_cast<int>(GameEventId::ScoreAdded)) t.Score(5);
        else if (id == static_cast<int>(GameEventId::PlayerMoved)) t.Move();
        else if (id == static_cast<int>(GameEventId::EnemyEncounter)) t.Encounter();
        else t.bus->Raise(id);
      }
  };
  std::vector<Case> all = cases;
  // Indexes 5 to 8 are the manual objectives, from "Manual objective 2" to "Manual objective 5".
  for (int index = 5; index <= 8; ++index) all.push_back({index, "every event, 120 times", everything, 0});

  for (const Case& c : all) {
    // A fresh twelve for every case; the earlier ones are released and stop listening.
    manager->objectives.Clear();
    manager->completedObjectives.Clear();
    // Reported counts ids over this whole list, and several cases share an objective; the three at
    // index 0 would otherwise add up.
    completed.clear();
    manager->BuildFixedList();
    // BuildFixedList appends, so 12 also proves that the clearing worked. It is an ASSERT because
    // the case indexes into the list below.
    ASSERT_EQ(manager->objectives.Count(), 12);
    c.act(*this);
    const Ptr<Objective> objective = manager->objectives[c.index];
    EXPECT_EQ(objective->completions, c.completions) << objective->id << ": " << c.play;
    EXPECT_EQ(Reported(objective->id), c.completions) << objective->id << ": " << c.play;
    EXPECT_EQ(manager->completedObjectives.Contains(objective), c.completions > 0) << objective->id << ": " << c.play;
  }
}

TEST_F(ObjectiveManagerTest, TheFixedListHasTheTwelveInOrderAndASecondBuildAppendsAnotherTwelve) {
  manager->BuildFixedList();
  std::vector<std::string> ids;
  for (const Ptr<Objective>& o : manager->objectives) ids.push_back(o->id);
  ASSERT_EQ(ids.size(), 12u);
  EXPECT_EQ(ids[1], "Take down guards: 10");
  EXPECT_EQ(ids[5], "Manual objective 2");
  EXPECT_EQ(ids[8], "Manual objective 5");
  EXPECT_EQ(ids[11], "Move forward 100 cells");
  EXPECT_NE(manager->objectives[9].As<ScoreBurstObjective>(), nullptr) << "the score burst is tenth";

  manager->BuildFixedList();
  ASSERT_EQ(manager->objectives.Count(), 24);
  // The second twelve start at index 12, so these encounters reach the takedown objectives at 1
  // and 13 alike.
  for (int i = 0; i < 10; ++i) Encounter();
  EXPECT_EQ(Reported("Take down guards: 10"), 2) << "each encounter advanced both takedown objectives";
  EXPECT_EQ(manager->completedObjectives.Count(), 2) << "two objects, though they share an id";
}

TEST_F(ObjectiveManagerTest, ACompletionIsLoggedListedOnceRaisedEachTimeAndStartsOver) {
  auto takedowns = MakeObjective<TakedownObjective>(10);
  manager->Add(takedowns);
  // 25 encounters are two full rounds of 10 and 5 of a third, which gives the 2 completions and
  // the count of 5 expected below.
  for (int i = 0; i < 25; ++i) {
    Encounter();
    if (i == 9) {
      EXPECT_EQ(completed, (std::vector<std::string>{"Take down guards: 10"})) << "the tenth encounter completes";
      EXPECT_EQ(takedowns->count, 0);
    }
  }
  EXPECT_EQ(takedowns->completions, 2);
  EXPECT_EQ(takedowns->count, 5) << "the eleventh encounter counted as the first of a new round";
  EXPECT_EQ(Reported(takedowns->id), 2);
  // The list holds the objective once however often it completes, while the reported ids grow with
  // each completion.
  EXPECT_EQ(manager->completedObjectives.Count(), 1);
  EXPECT_TRUE(log().Contains("Take down guards: 10"));
}

TEST_F(ObjectiveManagerTest, AListenerThatThrowsBeforeTheObjectivesDoesNotStopThem) {
  ExpectException("a listener failed");
  // Added before the objective is made, so that it comes first; a listener behind the objective
  // would not show that the bus goes on after a throw.
  bus->AddListener(GameEventId::EnemyEncounter, GameEventCallback::Of(EventOwner(), [](GameEvent&) {
                     throw InvalidOperationException("a listener failed");
                   }));
  auto takedowns = MakeObjective<TakedownObjective>(2);
  manager->Add(takedowns);
  // The listener throws on both encounters, and the target of 2 is reached only if each of them
  // still gets through to the objective.
  Encounter();
  Encounter();
  EXPECT_EQ(takedowns->completions, 1);
  EXPECT_EQ(Reported(takedowns->id), 1);
}

}  // namespace
