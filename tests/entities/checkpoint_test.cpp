// The revive checkpoints file themselves by slot as they wake, and only slots 1 and 2 count.
#include <gtest/gtest.h>

#include "../support/game_fixture.h"
#include "entities/triggers/checkpoint.h"

using namespace engine;

namespace {

class CheckpointTest : public GameFixture {};

TEST_F(CheckpointTest, SlotsOneAndTwoAreFiledAndAnyOtherIsIgnored) {
  struct Case {
    int slot;
    bool first;
    bool second;
  };
  // Slots 0 and 3 lie just outside the valid range on either side.
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
    SCOPED_TRACE(c.slot);
    auto go = GameObject::Create("Checkpoint");
    // Waking files the checkpoint, so the object stays inactive until its slot number is set.
    go->SetActive(false);
    auto checkpoint = go->AddComponent<Checkpoint>();
    checkpoint->checkpointSlot = c.slot;
    go->SetActive(true);
    EXPECT_EQ(Checkpoint::First() == checkpoint, c.first);
    EXPECT_EQ(Checkpoint::Second() == checkpoint, c.second);
    // For an unfiled slot the lookup must give an empty reference.
    EXPECT_TRUE(Checkpoint::InSlot(c.slot) == (c.first || c.second ? checkpoint : Ref<Checkpoint>()));
    // Destroyed at once, not at the end of a frame, so the next case starts with both slots empty.
    Object::DestroyImmediate(go);
    EXPECT_TRUE(Checkpoint::First() == nullptr && Checkpoint::Second() == nullptr) << "a gone checkpoint gives its slot up";
  }
}

}  // namespace
