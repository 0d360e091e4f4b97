/*
 * Places one block of each kind and checks the code it reports and the single cell it covers. A
 * template builds the concrete type and hands it back as the base type, so the table can hold the
 * different kinds behind one function signature.
 */
#include "world/blocks/level_block.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "world/blocks/kind_minus_one_block.h"
#include "world/blocks/kind_minus_two_block.h"
#include "world/blocks/kind_one_block.h"
#include "world/blocks/kind_three_block.h"
#include "world/blocks/kind_two_block.h"

using namespace engine;

namespace {

class LevelBlockTest : public EngineFixture {};

template <class T>
Ref<LevelBlock> Place(Vector3 position) {
  auto go = GameObject::Create(T::StaticType().name);
  go->transform()->set_position(position);
  // The type of go depends on T, so the template keyword is needed for AddComponent<T> to parse as
  // a template call.
  return go->template AddComponent<T>();
}

TEST_F(LevelBlockTest, EachKindWritesItsCellCodeOnItsOwnCell) {
  struct Case {
    const char* name;
    std::function<Ref<LevelBlock>(Vector3)> place;
    int kind;
  };
  const std::vector<Case> cases = {
      {"KindMinusTwoBlock", Place<KindMinusTwoBlock>, -2}, {"KindMinusOneBlock", Place<KindMinusOneBlock>, -1},
      {"LevelBlock", Place<LevelBlock>, 0},                {"KindOneBlock", Place<KindOneBlock>, 1},
      {"KindTwoBlock", Place<KindTwoBlock>, 2},            {"KindThreeBlock", Place<KindThreeBlock>, 3},
  };
  for (const Case& c : cases) {
    // 13.5 is a half cell: the block covers the cell its own nearest-cell rule gives, (2, 0, 3).
    Ref<LevelBlock> block = c.place({13.5f, 0, 27});
    EXPECT_EQ(block->Kind(), c.kind) << c.name;
    const List<Vector3> cells = block->OccupiedCells();
    ASSERT_EQ(cells.Count(), 1) << c.name;
    EXPECT_TRUE(ExactlyEquals(cells[0], Vector3(2, 0, 3))) << c.name << " covers " << cells[0];
  }
}

TEST_F(LevelBlockTest, HooksOnlyWarn) {
  auto block = Place<KindOneBlock>({0, 0, 0});
  block->FirstHook();
  block->SecondHook();
  // Calling both hooks leaves two warnings and no error, and the kind stays as it was.
  EXPECT_EQ(log().Count(LogLevel::Warning), 2);
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
  EXPECT_EQ(block->Kind(), 1);
}

}  // namespace
