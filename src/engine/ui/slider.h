#pragma once
// Slider: a value in [minValue, maxValue]. Setting a different value fires onValueChanged with it. The
// pointer does not drag it; the game sets it.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
  ENGINE_OBJECT(Slider, Selectable)

  using SliderEvent = UiEvent<float>;

  Slider() = default;

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderEvent onValueChanged;

  float value() const { return Clamp(value_); }
  // Clamped (and rounded when wholeNumbers); fires onValueChanged when the value changes.
  void set_value(float v);
  float normalizedValue() const;
  void set_normalizedValue(float v);

  static void Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged);
  }

 private:
  float Clamp(float v) const;
  float value_ = 0;
};

}  // namespace engine
