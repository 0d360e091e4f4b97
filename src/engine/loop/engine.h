#pragma once
// The engine: owns every object, runs the life-cycle and the frame in a fixed order.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/input/input.h"
#include "engine/loop/creation_order.h"
#include "engine/loop/invoke_scheduler.h"
#include "engine/loop/time.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// The parts of a frame a subsystem can take part in, in frame order.
enum class FramePhase { Physics, InputEvents, MainThreadQueue, Tweens, Render, Gui, EndOfFrame };

// A per-engine facility (tweens, physics, the event system, services): created on first use, gone with
// the engine, so every test starts clean.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void OnPhase(FramePhase) {}
};

struct EngineConfig {
  std::string dataPath;  // empty: the default data folder
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Throws InvalidOperationException when no engine runs.
  static Engine& Current();
  static bool HasCurrent();

  // One frame in the order the design fixes.
  void Frame(double realDelta);
  // Applies a pending (or the named) scene load and its Start pass now, without a frame.
  void LoadSceneNow(const std::string& name);

  // Objects.
  // `transformType` names a Transform subclass the object gets instead (RectTransform for UI objects).
  GameObject& CreateGameObject(std::string name, int scene = -2 /* the active scene */,
                               const TypeInfo* transformType = nullptr);
  Component& AddComponent(GameObject& go, const TypeInfo& type);
  void Destroy(Object& object, bool immediate);
  void DontDestroyOnLoad(Object& object);
  // Takes ownership of an asset (never unloaded).
  Object& AdoptAsset(std::unique_ptr<Object> asset);
  void SetActive(GameObject& go, bool value);
  void SetEnabled(Behaviour& behaviour, bool value);
  void SetParent(Transform& child, Transform* parent);
  // Objects created between Begin and End are awoken together at End, in creation order.
  void BeginBuild();
  void EndBuild();
  // Marks a freshly built object as template data: never found, never awoken.
  void MarkTemplate(GameObject& root);

  // Finds over the loaded scenes, live objects only, in creation order. Component finds cost what they
  // return: each type asked for keeps its own index, built on the first ask and kept as objects change.
  std::vector<Component*> FindComponents(const TypeInfo& type, bool includeInactive, bool firstOnly) const;
  // The same answer from a walk over every component; tests hold the index to it.
  std::vector<Component*> ScanComponents(const TypeInfo& type, bool includeInactive, bool firstOnly) const;
  std::vector<GameObject*> FindGameObjects(const std::function<bool(const GameObject&)>& pred, bool firstOnly) const;

  ClockState& clock() { return clock_; }
  InvokeScheduler& invokes() { return invokes_; }
  InputState& input() { return inputState_; }
  InputFeed& inputFeed() { return inputFeed_; }
  const EngineConfig& config() const { return config_; }

  template <class S>
  S& Subsystem() {
    auto it = subsystemIndex_.find(typeid(S));
    if (it != subsystemIndex_.end()) return static_cast<S&>(*subsystems_[it->second]);
    subsystems_.push_back(std::make_unique<S>());
    subsystemIndex_[typeid(S)] = subsystems_.size() - 1;
    return static_cast<S&>(*subsystems_.back());
  }
  template <class S>
  S* FindSubsystem() {
    auto it = subsystemIndex_.find(typeid(S));
    return it == subsystemIndex_.end() ? nullptr : static_cast<S*>(subsystems_[it->second].get());
  }

  // The front end draws here, after LateUpdate.
  std::function<void()> renderHook;
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool stopped() const { return stopped_; }

  // Scenes.
  void RequestSceneLoad(const std::string& name);
  Scene activeScene() const { return activeScene_; }
  // What the last scene build threw (logged too; the scene stays as far as it was built); none after a
  // build that succeeded.
  std::exception_ptr sceneLoadError() const { return sceneLoadError_; }
  std::vector<std::string> buildList;
  std::map<std::string, SceneBuilder> sceneBuilders;

  // Class-wide game state that is not a Ref registers a reset here (run when an engine is torn down) and
  // may ask to be cleared on every scene load. Keyed so a module registering twice counts once.
  static void AddResetHook(const std::string& key, std::function<void()> hook);
  static void AddSceneLoadHook(const std::string& key, std::function<void()> hook);

  std::size_t LiveObjectCount() const { return owned_.size(); }
  // Grows whenever a component is added or dies, an object's activity changes or it moves in the
  // hierarchy: what a component's ancestors carry can only have changed when this has.
  std::uint64_t structureVersion() const { return structureVersion_; }

 private:
  // The components of one type and its subtypes: live ones off template data, and those on active objects.
  struct TypeIndex {
    CreationOrder<Component> all;
    CreationOrder<Component> active;
  };

  void Register(Object& object);
  // Files the component under what it now is (live, template, active, awoken, started).
  void Reindex(Component& c);
  void ReindexSubtree(GameObject& root);
  TypeIndex& IndexOf(const TypeInfo& type) const;
  void AwakeComponent(Component& c);
  void RefreshActivation(GameObject& go, bool parentActive);
  void NotifyEnableState(MonoBehaviour& mb);
  void Kill(Object& object);
  void KillGameObject(GameObject& go);
  void KillComponent(Component& c, bool detach);
  void ProcessDestroyQueue();
  void Compact();
  void ApplySceneLoad();
  void StartPass();
  void RunPhase(FramePhase phase);

  EngineConfig config_;
  ClockState clock_;
  InvokeScheduler invokes_;
  InputState inputState_;
  InputFeed inputFeed_;

  std::unordered_map<const Object*, std::unique_ptr<Object>> owned_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t structureVersion_ = 0;
  CreationOrder<GameObject> gameObjects_;
  // Behaviours on active objects that answer Update, LateUpdate and OnGUI (the frame's message passes
  // walk these), and the behaviours waiting for Start.
  CreationOrder<MonoBehaviour> updaters_;
  CreationOrder<MonoBehaviour> lateUpdaters_;
  CreationOrder<MonoBehaviour> guiDrawers_;
  CreationOrder<MonoBehaviour> startQueue_;
  mutable std::unordered_map<const TypeInfo*, std::unique_ptr<TypeIndex>> byType_;
  std::vector<Object*> destroyQueue_;
  bool anyDied_ = false;

  int buildDepth_ = 0;
  std::vector<Component*> pendingAwake_;

  Scene activeScene_;
  int nextSceneHandle_ = 1;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;

  std::vector<std::unique_ptr<EngineSubsystem>> subsystems_;
  std::unordered_map<std::type_index, std::size_t> subsystemIndex_;
  bool quitRequested_ = false;
  bool stopped_ = false;
  std::exception_ptr sceneLoadError_;
};

}  // namespace engine
