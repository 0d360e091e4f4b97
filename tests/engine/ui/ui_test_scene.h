#pragma once
// A screen-plane canvas (one world unit per pixel) with an EventSystem, and helpers that place widgets by
// their screen rectangles.
#include <string>

#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing_ui {

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvasObject = RectTransform::CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  static Ref<RectTransform> RectOf(const Ref<GameObject>& go) { return go->transform().As<RectTransform>(); }

  // A child of `parent` anchored at the parent's bottom-left corner: under the canvas, `pivotAt` is the
  // screen position of its centre.
  Ref<GameObject> Widget(const std::string& name, const Ref<GameObject>& parent, Vector2 pivotAt, Vector2 size,
                         bool withImage = true) {
    auto go = RectTransform::CreateGameObject(name, parent->transform());
    auto rt = RectOf(go);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pivotAt);
    if (withImage) go->AddComponent<Image>();
    return go;
  }

  Ref<GameObject> Selected() { return EventSystem::current()->currentSelectedGameObject(); }

  Ref<GameObject> canvasObject;
  Ref<Canvas> canvas;
  Ref<EventSystem> eventSystem;
};

}  // namespace engine::testing_ui
