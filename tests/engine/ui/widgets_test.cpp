/*
 * Checks a slider's clamping, rounding and change reports, and a toggle's answer to taps. Slider
 * reports arrive by two routes: calls bound by method name fill the file-level vector through a
 * component, while lambda listeners fill vectors local to the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_test_scene.h"

using namespace engine;

namespace {

// Outlives a single test, so SetUp empties it before each one.
std::vector<float> received;

class VolumeSetting : public MonoBehaviour {
  ENGINE_OBJECT(VolumeSetting, MonoBehaviour)
  void SetVolume(float v) { received.push_back(v); }
  // Registers the method under the same string that the persistent calls below use to name it.
  static void Describe(TypeBuilder<VolumeSetting>& t) { t.Method("SetVolume", &VolumeSetting::SetVolume); }
};

class WidgetsTest : public testing_ui::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    received.clear();
  }
};

TEST_F(WidgetsTest, ASliderClampsItsValueAndReportsOnlyChanges) {
  auto setting = GameObject::Create("Settings")->AddComponent<VolumeSetting>();
  auto slider = Widget("Volume", canvasObject, {320, 568}, {300, 40})->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  // No constant argument: the call receives the slider's value. With one, it receives the constant.
  slider->onValueChanged.persistentCalls.push_back({Ref<Object>(setting.Get()), "SetVolume", MethodArg{}});
  slider->onValueChanged.persistentCalls.push_back({Ref<Object>(setting.Get()), "SetVolume", MethodArg{-1.0f}});
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  slider->set_value(4.5f);
  slider->set_value(4.5f);
  slider->set_value(25.0f);
  slider->wholeNumbers = true;
  slider->set_value(3.4f);
  // The repeated 4.5 reports nothing, 25 clamps to 10 and 3.4 rounds to 3. Each of these three
  // changes makes both bound calls in the order they were added, so the value is followed by -1.
  EXPECT_EQ(heard, (std::vector<float>{4.5f, 10.0f, 3.0f}));
  EXPECT_EQ(received, (std::vector<float>{4.5f, -1.0f, 10.0f, -1.0f, 3.0f, -1.0f}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(WidgetsTest, ATapFlipsAnInteractableToggle) {
  auto toggle = Widget("Sound", canvasObject, {100, 100}, {60, 60})->AddComponent<Toggle>();
  std::vector<bool> states;
  toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
  input().Tap({100, 100});
  RunFor(2 * EngineFixture::kFrame);
  toggle->interactable = false;
  input().Tap({100, 100});
  RunFor(2 * EngineFixture::kFrame);
  // The single false shows that the toggle began on and that the second tap, made after
  // interactable was cleared, changed nothing.
  EXPECT_EQ(states, std::vector<bool>{false});
  EXPECT_FALSE(toggle->isOn());
}

}  // namespace
