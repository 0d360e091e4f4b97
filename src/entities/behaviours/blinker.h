#pragma once
// A number label refreshed once or every `refreshInterval` seconds; a subclass supplies the number.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class Blinker : public engine::MonoBehaviour {
  ENGINE_OBJECT(Blinker, engine::MonoBehaviour)

 public:
  bool autoRefresh = false;
  float refreshInterval = 0.5f;
  std::string suffix;
  // Empty for the shortest text that reads back the same, "F<n>" for n decimals.
  std::string numberFormat;
  engine::Ref<engine::GameObject> cachedObject;
  engine::Ref<engine::Text> label;

  void Awake() override;
  void Start() override;
  virtual void Refresh();
  // The base has no number: it logs an error and answers -1.
  virtual float Value();

  static std::string Format(float value, const std::string& format);

  static void Describe(engine::TypeBuilder<Blinker>& t) {
    t.Field("autoRefresh", &Blinker::autoRefresh)
        .Field("refreshInterval", &Blinker::refreshInterval)
        .Field("suffix", &Blinker::suffix)
        .Field("numberFormat", &Blinker::numberFormat)
        .Method("Refresh", &Blinker::Refresh);
  }
};
