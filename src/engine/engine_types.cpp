/*
 * Fills a type registry with the engine's own types and hands the engine the resets for state that
 * outlives a single engine. The types go in by area: object model, physics, audio, rendering, UI
 * and the cloud dispatcher. The resets go to Engine's static hook list, not to the registry passed
 * in, and run when an engine is torn down.
 */
#include "engine/engine_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"
#include "engine/net/background_calls.h"
#include "engine/net/cloud_dispatcher.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/scriptable_object.h"
#include "engine/services/share_sheet.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

// The hooks capture nothing, so they stay valid after the registry is gone. Each has a key of its
// own, so calling this again for another registry does not make a reset count twice.
void RegisterEngineTypes(TypeRegistry& registry) {
  // The object model; abstract bases too, so a reference may ask for {"object": id, "type": "Collider"}.
  registry.Register<Object>()
      .Register<GameObject>()
      .Register<Component>()
      .Register<Transform>()
      .Register<Behaviour>()
      .Register<MonoBehaviour>()
      .Register<ScriptableObject>();
  registry.Register<RenderTexture>();
  // Setting an empty reference keeps the next engine from starting with a render target chosen
  // under the old one.
  Engine::AddResetHook("RenderTexture.active", [] { RenderTexture::set_active(Ref<RenderTexture>()); });
  // Despite its name, this reset runs at every engine teardown, not just in tests.
  Engine::AddResetHook("ShareSheet.shared", [] { ShareSheet::ResetForTests(); });
  Engine::AddResetHook("GUI.labels", [] { GUI::BeginPass(); });
  // Puts the setting back to 1, so a value set during one engine's life does not carry over to the
  // next.
  Engine::AddResetHook("QualitySettings.vSyncCount", [] { QualitySettings::set_vSyncCount(1); });
  registry.Register<Collider>().Register<BoxCollider>().Register<SphereCollider>().Register<Rigidbody>();
  registry.Register<AudioClip>().Register<AudioSource>().Register<AudioListener>();
  registry.Register<Camera>()
      .Register<Light>()
      .Register<LensFlare>()
      .Register<Renderer>()
      .Register<MeshRenderer>()
      .Register<MeshFilter>()
      .Register<ParticleSystem>();
  registry.Register<RectTransform>()
      .Register<Canvas>()
      .Register<CanvasGroup>()
      .Register<EventSystem>()
      .Register<Graphic>()
      .Register<Image>()
      .Register<Text>()
      .Register<Selectable>()
      .Register<Button>()
      .Register<Toggle>()
      .Register<Slider>()
      .Register<ScrollRect>();
  registry.Register<net::CloudDispatcher>();
  // Answers of an old engine's calls never reach a new one: its calls are cancelled and its workers end.
  Engine::AddResetHook("CloudDispatcher", [] {
    // The order matters: calls are cancelled first, and only then are the workers joined.
    net::CloudDispatcher::Reset();
    net::BackgroundCalls::JoinAll();
  });
}

}  // namespace engine
