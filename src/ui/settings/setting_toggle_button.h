#pragma once
// An on/off button of the settings: it reads its setting when it starts, flips and stores it on a click,
// and shows the state by its graphic's colour (as woken when on, gray when off). The kinds say which
// setting; the base kind has none and warns.
#include "engine/math/color.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/graphic.h"

class SettingToggleButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(SettingToggleButton, engine::MonoBehaviour)

 public:
  engine::Ref<engine::Graphic> graphic;
  bool isOn = true;
  engine::Color onColour;

  void Awake() override;
  void Start() override { Refresh(); }

  virtual bool GetValue();
  virtual void SetValue(bool value);
  void Refresh();
  void OnClick();

  static void Describe(engine::TypeBuilder<SettingToggleButton>& t) {
    t.Field("isOn", &SettingToggleButton::isOn)
        .Method("Refresh", &SettingToggleButton::Refresh)
        .Method("OnClick", &SettingToggleButton::OnClick);
  }

 private:
  void ShowState();
};
