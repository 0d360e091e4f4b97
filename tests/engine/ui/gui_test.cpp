// Immediate-mode labels: each frame's OnGUI pass starts afresh, so a label drawn every frame is there once.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/gui.h"

using namespace engine;

namespace {

class FrameLabel : public MonoBehaviour {
  ENGINE_OBJECT(FrameLabel, MonoBehaviour)

 public:
  int frames = 0;
  // The counter goes into the text, so a label tells which pass drew it.
  void OnGUI() override { GUI::Label(Rect(0, 0, 100, 20), "frame " + std::to_string(++frames)); }
};

class GuiTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TypeRegistry::Global().Register<FrameLabel>();
  }
};

TEST_F(GuiTest, EachPassKeepsOnlyItsOwnLabels) {
  Ref<FrameLabel> label = GameObject::Create("Label")->AddComponent<FrameLabel>();
  Step();
  Step();
  // Two passes drew one label each; a single label reading "frame 2" means the first was dropped,
  // not that the second failed to arrive.
  ASSERT_EQ(GUI::Labels().size(), 1u);
  EXPECT_EQ(GUI::Labels()[0].text, "frame 2");
  label->set_enabled(false);
  // Nothing draws in this pass, so the list is empty only if clearing does not depend on a new
  // label.
  Step();
  EXPECT_TRUE(GUI::Labels().empty()) << "a disabled drawer leaves no label behind";
}

}  // namespace
