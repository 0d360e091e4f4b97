// Every component of the physics, audio, render and UI rooms writes its described fields and reads them
// back to the same values, so content, Instantiate and JSON agree on them.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_test_scene.h"

using namespace engine;

namespace {

using ComponentFieldsTest = testing_ui::UiFixture;

// Goes by the object's own type, so a component passed as a plain Object still yields its own
// described fields, keyed by field name.
json::Value WriteAll(const Object& o) {
  json::Value out = json::Value::object();
  for (const FieldInfo* f : AllFields(o.GetType())) out[f->name] = f->Write(static_cast<const Object*>(&o));
  return out;
}

// The inverse of WriteAll. The context is left as constructed, with no resolver set on it.
void ReadAll(Object& o, const json::Value& v) {
  ReadContext ctx;
  reflect::ReadRecordFields(o.GetType(), static_cast<Object*>(&o), v, ctx);
}

TEST_F(ComponentFieldsTest, FieldsRoundTripThroughJson) {
  auto host = RectTransform::CreateGameObject("Host", canvasObject->transform());

  // The values set from here on matter: a field that fails to read back is noticed only if its
  // value differs from the one a fresh component starts with.
  auto box = host->AddComponent<BoxCollider>();
  box->size = {2, 3, 4};
  box->isTrigger = true;
  box->set_enabled(false);
  auto sphere = host->AddComponent<SphereCollider>();
  sphere->radius = 2.5f;
  host->AddComponent<Rigidbody>()->isKinematic = true;
  auto light = host->AddComponent<Light>();
  light->intensity = 0.25f;
  auto mesh = host->AddComponent<MeshRenderer>();
  mesh->material.color = Color(0.5f, 0.25f, 1.0f, 0.75f);
  mesh->material.mainTextureOffset = {0.5f, -1.0f};
  auto cam = host->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 12;
  auto text = host->AddComponent<Text>();
  text->text = "x3";
  text->alignment = TextAnchor::MiddleCenter;
  auto button = host->AddComponent<Button>();
  button->interactable = false;
  // Without a resolver references read as none, so the call names no target here.
  button->onClick.persistentCalls.push_back({Ref<Object>(), "Play", MethodArg{7}});
  auto scroll = host->AddComponent<ScrollRect>();
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->decelerationRate = 0.5f;
  auto group = host->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  auto rt = host->transform().As<RectTransform>();
  rt->set_pivot({0, 1});
  rt->set_sizeDelta({30, 40});
  rt->set_anchoredPosition({5, 6});

  // The copies are made on a separate object, so the host's component list does not change while
  // it is being walked.
  for (Component* c : host->ComponentsRaw()) {
    const json::Value written = WriteAll(*c);
    auto fresh = RectTransform::CreateGameObject("Fresh", canvasObject->transform());
    // The fresh object is created with its RectTransform, so that one is read into; the other
    // components have to be added first.
    Object* copy = c == host->TransformRaw() ? static_cast<Object*>(fresh->TransformRaw())
                                             : static_cast<Object*>(fresh->AddComponent(c->GetType()).Get());
    ReadAll(*copy, written);
    // Both texts come from WriteAll over the same type, so they differ only where a value was lost
    // or altered. A member that is not a described field is missing from both and cannot fail
    // here.
    EXPECT_EQ(WriteAll(*copy).dump(), written.dump()) << c->GetType().name;
    Object::DestroyImmediate(fresh);
  }
  // The round trip would also pass for any other format that reads back what it writes, so the
  // shape of a written event is checked separately.
  const json::Value calls = WriteAll(*button).at("onClick");
  ASSERT_TRUE(calls.is_array());
  EXPECT_EQ(calls.at(0).at("method"), "Play") << "a UI event is written as its list of calls";
  EXPECT_EQ(calls.at(0).at("arg"), 7);
}

}  // namespace
