/*
 * Runs the object life cycle and the frame over one owned world. Objects live in owned_, while the
 * creation-ordered sets that finds and message passes walk are kept in step by Reindex, so a
 * change to liveness, scene, activity, awoken_ or started_ has to be followed by that call. Dying
 * objects move from owned_ to graveyard_, which keeps raw pointers to them valid until Compact.
 * Builds hold Awake back until the outermost EndBuild, and Frame then fixes the order in which
 * starts, updates, drawing and destruction happen.
 */
#include "engine/loop/engine.h"

#include <algorithm>
#include <map>

#include "engine/clr/log.h"
#include "engine/ui/gui.h"

namespace engine {
namespace {

Engine* current = nullptr;

// A function-local static exists from its first use, so a hook can be added from another source
// file's static initialiser. The map runs hooks in key order, whereas the scene load hooks below
// keep the order of their first registration.
std::map<std::string, std::function<void()>>& ResetHooks() {
  static std::map<std::string, std::function<void()>> hooks;
  return hooks;
}
std::vector<std::pair<std::string, std::function<void()>>>& SceneLoadHooks() {
  static std::vector<std::pair<std::string, std::function<void()>>> hooks;
  return hooks;
}

template <class F>
void ForSubtree(GameObject& root, F&& f) {
  // Preorder over a snapshot, so callbacks that re-parent cannot derail the walk.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    f(*go);
    const auto& children = go->TransformRaw()->ChildrenRaw();
    // Pushed last to first, so the first child is on top of the stack: with children A and B the
    // visit goes root, A, everything under A, then B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->Owner());
  }
}

std::vector<GameObject*> Subtree(GameObject& root) {
  std::vector<GameObject*> out;
  ForSubtree(root, [&](GameObject& go) { out.push_back(&go); });
  return out;
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  if (current) throw InvalidOperationException("An engine is already running in this process");
  current = this;
  // Until a scene is loaded, objects belong to a nameless scene with build index -1 and handle 1;
  // each applied load takes the next handle.
  activeScene_ = {"", -1, nextSceneHandle_++};
}

// Subsystems go first, while the objects they may refer to still exist. current is cleared after
// the objects, so code running in their destructors still finds an engine, and the reset hooks run
// when there is none.
Engine::~Engine() {
  subsystems_.clear();
  invokes_.Clear();
  // No messages at tear-down: the whole world goes at once and every Ref reads as none after.
  graveyard_.clear();
  owned_.clear();
  current = nullptr;
  for (auto& [key, hook] : ResetHooks()) GuardedCall(hook);
}

Engine& Engine::Current() {
  if (!current) throw InvalidOperationException("No engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::AddResetHook(const std::string& key, std::function<void()> hook) { ResetHooks()[key] = std::move(hook); }

void Engine::AddSceneLoadHook(const std::string& key, std::function<void()> hook) {
  for (auto& entry : SceneLoadHooks())
    if (entry.first == key) {
      entry.second = std::move(hook);
      return;
    }
  SceneLoadHooks().emplace_back(key, std::move(hook));
}

// The number given here is the object's key in every creation-ordered set and is compared with the
// walk limits in Frame. A component needs its gameObject_ set before this call, because Reindex
// reads it.
void Engine::Register(Object& object) {
  object.seq_ = nextSeq_++;
  if (auto* go = dynamic_cast<GameObject*>(&object)) gameObjects_.Insert(object.seq_, go);
  if (auto* c = dynamic_cast<Component*>(&object)) Reindex(*c);
}

// Works out where the component belongs now and compares that with the flags stored at the last
// call, so only differences touch the sets and repeated calls do no harm. Being enabled is not
// part of active: a disabled behaviour stays in the pass sets and is skipped when visited.
void Engine::Reindex(Component& c) {
  ++structureVersion_;
  const GameObject* go = c.gameObject_;
  const bool indexed = c.IsAlive() && go && !go->IsTemplate();
  const bool active = indexed && go->activeInHierarchy_;
  auto* mb = dynamic_cast<MonoBehaviour*>(&c);
  if (indexed != c.indexed_ || active != c.indexedActive_) {
    // Every type of the chain that has an index lists the component.
    for (const TypeInfo* t = &c.GetType(); t; t = t->base) {
      auto it = byType_.find(t);
      if (it == byType_.end()) continue;
      TypeIndex& index = *it->second;
      if (indexed != c.indexed_) {
        if (indexed) index.all.Insert(c.seq_, &c);
        else index.all.Erase(c.seq_);
      }
      if (active != c.indexedActive_) {
        if (active) index.active.Insert(c.seq_, &c);
        else index.active.Erase(c.seq_);
      }
    }
    if (mb && active != c.indexedActive_) {
      const TypeInfo& type = c.GetType();
      for (auto [answers, pass] : {std::pair{type.hasUpdate, &updaters_}, std::pair{type.hasLateUpdate, &lateUpdaters_},
                                   std::pair{type.hasOnGUI, &guiDrawers_}}) {
        if (!answers) continue;
        if (active) pass->Insert(c.seq_, mb);
        else pass->Erase(c.seq_);
      }
    }
    // Stored after both comparisons above, which need the old values.
    c.indexed_ = indexed;
    c.indexedActive_ = active;
  }
  if (mb) {
    // Awoken, active and not yet started means waiting for Start. A disabled behaviour waits here
    // too, so enabling it later needs no reindexing.
    const bool queued = active && mb->awoken_ && !mb->started_;
    if (queued != mb->queuedStart_) {
      if (queued) startQueue_.Insert(c.seq_, mb);
      else startQueue_.Erase(c.seq_);
      mb->queuedStart_ = queued;
    }
  }
}

void Engine::ReindexSubtree(GameObject& root) {
  ForSubtree(root, [&](GameObject& g) {
    for (Component* c : g.components_) Reindex(*c);
  });
}

Engine::TypeIndex& Engine::IndexOf(const TypeInfo& type) const {
  auto it = byType_.find(&type);
  if (it != byType_.end()) return *it->second;
  // The first ask for a type walks the world once; from then on Reindex keeps the index current.
  auto index = std::make_unique<TypeIndex>();
  for (const auto& [key, object] : owned_) {
    auto* c = dynamic_cast<Component*>(object.get());
    // Takes the flags from the last Reindex instead of working them out again, so the new index
    // agrees with what the next Reindex will compare against.
    if (!c || !c->indexed_ || !c->GetType().IsSubclassOf(type)) continue;
    index->all.Insert(c->seq_, c);
    if (c->indexedActive_) index->active.Insert(c->seq_, c);
  }
  return *byType_.emplace(&type, std::move(index)).first->second;
}

// Builds and checks the transform before the game object exists, so a wrong type throws with
// nothing registered. The game object is registered first and thus has a lower sequence number
// than its transform.
GameObject& Engine::CreateGameObject(std::string name, int scene, const TypeInfo* transformType) {
  std::unique_ptr<Object> transform;
  if (transformType) {
    if (!transformType->IsSubclassOf(Transform::StaticType()) || !transformType->factory)
      throw ArgumentException("CreateGameObject: " + transformType->name + " is not a concrete Transform type");
    transform = transformType->factory();
    if (!dynamic_cast<Transform*>(transform.get()))
      throw InvalidCastException("CreateGameObject: " + transformType->name + " did not build a Transform");
  } else {
    transform = std::make_unique<Transform>();
  }
  auto owned = std::make_unique<GameObject>();
  GameObject& go = *owned;
  go.set_name(std::move(name));
  // -2 stands for the active scene and is replaced by that scene's current handle.
  go.scene_ = scene == -2 ? activeScene_.handle : scene;
  owned_.emplace(&go, std::move(owned));
  Register(go);
  Transform& t = *dynamic_cast<Transform*>(transform.get());
  t.gameObject_ = &go;
  go.components_.push_back(&t);
  go.transform_ = &t;
  owned_.emplace(&t, std::move(transform));
  Register(t);
  return go;
}

// The new component's Awake depends on where it lands: none on template data, postponed to
// EndBuild during a build, at once on an active object. On an inactive object it waits until
// RefreshActivation switches the object on.
Component& Engine::AddComponent(GameObject& go, const TypeInfo& type) {
  if (!go.IsAlive()) ThrowMissingReference(go.GetInstanceID());
  if (!type.IsSubclassOf(Component::StaticType()))
    throw ArgumentException("AddComponent: " + type.name + " is not a component type");
  if (type.IsSubclassOf(Transform::StaticType()))
    throw ArgumentException("AddComponent: a game object has exactly one Transform");
  if (!type.factory) throw ArgumentException("AddComponent: " + type.name + " is abstract");
  std::unique_ptr<Object> object = type.factory();
  auto* c = dynamic_cast<Component*>(object.get());
  if (!c) throw InvalidCastException("AddComponent: " + type.name + " did not build a Component");
  c->gameObject_ = &go;
  go.components_.push_back(c);
  owned_.emplace(c, std::move(object));
  Register(*c);
  if (go.IsTemplate()) return *c;
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(c);
  } else if (go.activeInHierarchy_) {
    AwakeComponent(*c);
  }
  return *c;
}

// Runs Awake at most once per behaviour, then reports the first enabled state.
void Engine::AwakeComponent(Component& c) {
  auto* mb = dynamic_cast<MonoBehaviour*>(&c);
  if (!mb || mb->awoken_ || !mb->IsAlive()) return;
  // Set before the callback, so an Awake that toggles its own object cannot get back in here.
  // Reindex then places the behaviour in the start queue.
  mb->awoken_ = true;
  Reindex(*mb);
  GuardedCall([&] { mb->Awake(); });
  // Awake may have destroyed its own component or object, in which case OnEnable is not sent.
  if (mb->IsAlive() && !mb->IsDestroyPending()) NotifyEnableState(*mb);
}

// Compares the present state with the one last reported, so OnEnable and OnDisable alternate and a
// call without a change sends nothing. A behaviour that is not awoken counts as off.
void Engine::NotifyEnableState(MonoBehaviour& mb) {
  const bool now = mb.awoken_ && mb.enabled_ && mb.gameObject_->activeInHierarchy_ && mb.IsAlive();
  if (now == mb.wasActiveAndEnabled_) return;
  // Stored before the callback, so a toggle made inside OnEnable or OnDisable is compared with the
  // state being reported.
  mb.wasActiveAndEnabled_ = now;
  if (now) GuardedCall([&] { mb.OnEnable(); });
  else GuardedCall([&] { mb.OnDisable(); });
}

void Engine::SetActive(GameObject& go, bool value) {
  if (!go.IsAlive() || go.activeSelf_ == value) return;
  go.activeSelf_ = value;
  Transform* parent = go.transform_->ParentRaw();
  RefreshActivation(go, parent ? parent->Owner()->activeInHierarchy_ : true);
}

// Carries a change of effective activity down the tree.
void Engine::RefreshActivation(GameObject& go, bool parentActive) {
  const bool active = parentActive && go.activeSelf_;
  // An unchanged object ends the descent, since its children depend on its effective state alone.
  // Example: a child switched off itself stays inactive when its parent is turned on, and nothing
  // below it is visited.
  if (active == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = active;
  // Finds made by the callbacks below already see the new state.
  for (Component* c : go.components_) Reindex(*c);
  if (!go.IsTemplate() && buildDepth_ == 0) {
    // A copy, because the callbacks may add or remove components.
    std::vector<Component*> comps = go.components_;
    for (Component* c : comps) {
      if (!c->IsAlive()) continue;
      auto* mb = dynamic_cast<MonoBehaviour*>(c);
      if (!mb) continue;
      // AwakeComponent reports the enabled state itself, so one of the two calls is enough.
      if (active && !mb->awoken_) AwakeComponent(*mb);
      else NotifyEnableState(*mb);
    }
  }
  std::vector<Transform*> children = go.transform_->ChildrenRaw();
  // Reads the member again instead of using the local active, since a callback above may have
  // switched this object back.
  for (Transform* child : children)
    if (child->IsAlive()) RefreshActivation(*child->Owner(), go.activeInHierarchy_);
}

void Engine::SetEnabled(Behaviour& behaviour, bool value) {
  if (behaviour.enabled_ == value) return;
  behaviour.enabled_ = value;
  // Before Awake only the flag changes; AwakeComponent reads it when it reports the first state.
  if (auto* mb = dynamic_cast<MonoBehaviour*>(&behaviour); mb && mb->awoken_ && buildDepth_ == 0)
    NotifyEnableState(*mb);
}

void Engine::SetParent(Transform& child, Transform* parent) {
  // Starts at the new parent itself, so making a transform its own parent is refused as well. The
  // refusal comes before any link has changed.
  for (Transform* p = parent; p; p = p->ParentRaw())
    if (p == &child) {
      Debug::LogError("SetParent: cannot make " + child.Owner()->name() + " a child of its own descendant");
      return;
    }
  child.DetachFromParent();
  child.parent_ = parent;
  child.Touch();
  ++structureVersion_;
  GameObject& go = *child.Owner();
  if (parent) {
    parent->children_.push_back(&child);
    // Every new ancestor takes on the child's count: a subtree with 2 adds 2 to the parent, the
    // grandparent and so on up to the root.
    for (Transform* p = parent; p; p = p->parent_) p->watchedBelow_ += child.watchedBelow_;
    const int scene = parent->Owner()->scene_;
    // A moved subtree takes its new parent's scene, except that template data placed under an
    // ordinary parent stays template data. The scene decides whether components are indexed, hence
    // the reindexing.
    if (!go.IsTemplate() || scene == kTemplateScene) {
      ForSubtree(go, [&](GameObject& g) { g.scene_ = scene; });
      ReindexSubtree(go);
    }
  }
  // Comes after the links and scenes are set, so the callbacks it triggers see the new place. A
  // root counts as having an active parent.
  RefreshActivation(go, parent ? parent->Owner()->activeInHierarchy_ : true);
  child.PlaceChanged(true);
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  // Nested builds count up and down, and the work below is left to the outermost end. An end
  // without a matching begin does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Component*> pending;
  // The list is emptied before any Awake runs, so a build started inside an Awake collects into a
  // fresh list and finishes on its own.
  pending.swap(pendingAwake_);
  for (Component* c : pending) {
    if (!c->IsAlive() || c->IsDestroyPending()) continue;
    GameObject* go = c->gameObject_;
    // Components on inactive objects are dropped from the list; RefreshActivation awakes them once
    // their object becomes active.
    if (go->IsTemplate() || !go->activeInHierarchy_) continue;
    AwakeComponent(*c);
  }
}

// Components already waiting for EndBuild are taken off the list, after the scene change that
// makes IsTemplate true for them.
void Engine::MarkTemplate(GameObject& root) {
  ForSubtree(root, [&](GameObject& g) { g.scene_ = kTemplateScene; });
  ReindexSubtree(root);
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                     [](Component* c) { return c->gameObject_->IsTemplate(); }),
                      pendingAwake_.end());
}

// An asset is owned but gets no sequence number and no index entry, so the finds do not return it.
Object& Engine::AdoptAsset(std::unique_ptr<Object> asset) {
  Object& ref = *asset;
  owned_.emplace(&ref, std::move(asset));
  return ref;
}

void Engine::DontDestroyOnLoad(Object& object) {
  GameObject* go = dynamic_cast<GameObject*>(&object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(&object)) go = c->gameObject_;
  if (!go) return;
  Transform* root = go->transform_;
  while (root->ParentRaw()) root = root->ParentRaw();
  if (root != go->transform_) Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping its root");
  // The whole tree is moved, not just the object asked for, because a scene load picks roots by
  // their scene and kills everything below them.
  ForSubtree(*root->Owner(), [](GameObject& g) { g.scene_ = kDontDestroyScene; });
  ReindexSubtree(*root->Owner());
}

// An immediate call kills on the spot. Otherwise the object is marked and queued: it stays alive
// until ProcessDestroyQueue, but the marks already keep it and its subtree out of Start and the
// message passes.
void Engine::Destroy(Object& object, bool immediate) {
  if (!object.IsAlive()) return;
  if (dynamic_cast<Transform*>(&object)) {
    Debug::LogError("Destroying the transform component is not permitted; destroy the game object instead");
    return;
  }
  if (immediate) {
    Kill(object);
    return;
  }
  // A second request for the same object is dropped, as is one for a component whose game object
  // is already marked.
  if (object.destroyPending_) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    ForSubtree(*go, [](GameObject& g) {
      g.destroyPending_ = true;
      for (Component* c : g.components_) c->destroyPending_ = true;
    });
  } else {
    object.destroyPending_ = true;
  }
  destroyQueue_.push_back(&object);
}

void Engine::Kill(Object& object) {
  if (!object.IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    KillGameObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    KillComponent(*c, true);
  } else {
    // Clearing the handle makes the object read as dead, while its memory stays in the graveyard
    // for pointers still in use.
    object.handle_->object = nullptr;
    auto it = owned_.find(&object);
    if (it != owned_.end()) {
      graveyard_.push_back(std::move(it->second));
      owned_.erase(it);
    }
  }
  anyDied_ = true;
}

// Works in stages over the whole tree: mark all, send every OnDisable, send every OnDestroy, then
// detach and take apart. Callbacks therefore run before this call has dismantled any part of the
// tree.
void Engine::KillGameObject(GameObject& root) {
  std::vector<GameObject*> tree = Subtree(root);
  for (GameObject* g : tree) {
    g->destroyPending_ = true;
    for (Component* c : g->components_) c->destroyPending_ = true;
  }
  for (GameObject* g : tree)
    for (Component* c : std::vector<Component*>(g->components_))
      if (auto* mb = dynamic_cast<MonoBehaviour*>(c); mb && mb->wasActiveAndEnabled_) {
        // Cleared before the call, so OnDisable is not sent again for the same spell of activity.
        mb->wasActiveAndEnabled_ = false;
        GuardedCall([&] { mb->OnDisable(); });
      }
  for (GameObject* g : tree)
    for (Component* c : std::vector<Component*>(g->components_))
      if (auto* mb = dynamic_cast<MonoBehaviour*>(c); mb && mb->awoken_) GuardedCall([&] { mb->OnDestroy(); });
  root.transform_->DetachFromParent();
  // The tree lists parents before children, so walking it backwards takes children apart first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    // Without detach, KillComponent sends no messages, which went out above, and leaves
    // components_ alone while this loop is reading it.
    for (Component* c : g->components_) KillComponent(*c, false);
    g->components_.clear();
    g->handle_->object = nullptr;
    gameObjects_.Erase(g->seq_);
    auto owned = owned_.find(g);
    if (owned != owned_.end()) {
      graveyard_.push_back(std::move(owned->second));
      owned_.erase(owned);
    }
  }
  anyDied_ = true;
}

// With detach set, a single component leaves a surviving object, so it gets its messages here and
// is removed from the object's list.
void Engine::KillComponent(Component& c, bool detach) {
  if (!c.IsAlive()) return;
  c.destroyPending_ = true;
  auto* mb = dynamic_cast<MonoBehaviour*>(&c);
  if (detach && mb) {
    if (mb->wasActiveAndEnabled_) {
      mb->wasActiveAndEnabled_ = false;
      GuardedCall([&] { mb->OnDisable(); });
    }
    if (mb->awoken_) GuardedCall([&] { mb->OnDestroy(); });
  }
  if (detach) {
    auto& list = c.gameObject_->components_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  }
  invokes_.Cancel(c.GetInstanceID());
  // Must precede Reindex, which then sees a dead component and takes it out of every set it was
  // in.
  c.handle_->object = nullptr;
  Reindex(c);
  auto it = owned_.find(&c);
  if (it != owned_.end()) {
    graveyard_.push_back(std::move(it->second));
    owned_.erase(it);
  }
  anyDied_ = true;
}

void Engine::ProcessDestroyQueue() {
  while (!destroyQueue_.empty()) {
    std::vector<Object*> queue;
    // Callbacks may queue more destruction. That lands in the emptied member list and is picked up
    // by the next round, until nothing is left.
    queue.swap(destroyQueue_);
    for (Object* object : queue) {
      // The queue holds raw pointers; an entry killed earlier in this pass lives on in the graveyard.
      if (object->IsAlive()) Kill(*object);
    }
  }
}

// Frees the dead. Frame calls this after the destroy queue has run dry, so raw pointers held
// across earlier steps of the frame still point at memory.
void Engine::Compact() {
  if (!anyDied_) return;
  anyDied_ = false;
  auto dead = [](const Object* o) { return !o->IsAlive(); };
  // Filtered before the graveyard is emptied, because the test reads the dead objects themselves.
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead), pendingAwake_.end());
  graveyard_.clear();
}

// Returns a copy, so callers may create or destroy components while going through the result.
std::vector<Component*> Engine::FindComponents(const TypeInfo& type, bool includeInactive, bool firstOnly) const {
  const TypeIndex& index = IndexOf(type);
  const CreationOrder<Component>& found = includeInactive ? index.all : index.active;
  std::vector<Component*> out;
  out.reserve(firstOnly ? 1 : found.size());
  for (const auto& [seq, c] : found) {
    out.push_back(c);
    if (firstOnly) break;
  }
  return out;
}

std::vector<Component*> Engine::ScanComponents(const TypeInfo& type, bool includeInactive, bool firstOnly) const {
  std::vector<Component*> all;
  for (const auto& [key, object] : owned_)
    if (auto* c = dynamic_cast<Component*>(object.get())) all.push_back(c);
  // owned_ is unordered, so creation order has to be restored by sequence number.
  std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
  std::vector<Component*> out;
  for (Component* c : all) {
    if (!c->IsAlive()) continue;
    const GameObject* go = c->gameObject_;
    if (go->IsTemplate() || (!includeInactive && !go->activeInHierarchy_)) continue;
    if (!c->GetType().IsSubclassOf(type)) continue;
    out.push_back(c);
    if (firstOnly) break;
  }
  return out;
}

// The predicate runs inside the iteration over gameObjects_ and must not kill objects.
std::vector<GameObject*> Engine::FindGameObjects(const std::function<bool(const GameObject&)>& pred,
                                                 bool firstOnly) const {
  std::vector<GameObject*> out;
  for (const auto& [seq, go] : gameObjects_) {
    if (!go->IsAlive() || go->IsTemplate() || !go->activeInHierarchy_) continue;
    if (!pred(*go)) continue;
    out.push_back(go);
    if (firstOnly) break;
  }
  return out;
}

// Records the name for the next ApplySceneLoad. A later valid request replaces an earlier one,
// while an unknown name leaves a waiting request as it was.
void Engine::RequestSceneLoad(const std::string& name) {
  if (!sceneBuilders.count(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build list");
    return;
  }
  pendingScene_ = name;
  sceneLoadPending_ = true;
}

void Engine::ApplySceneLoad() {
  if (!sceneLoadPending_) return;
  // Cleared first and the name copied, so a request made by a callback during this load survives
  // as a load of its own.
  sceneLoadPending_ = false;
  const std::string name = pendingScene_;
  auto builder = sceneBuilders.find(name);
  if (builder == sceneBuilders.end()) return;

  // Collected before the killing starts, since each kill erases from the set being read. Children
  // go with their roots.
  std::vector<GameObject*> roots;
  for (const auto& [seq, go] : gameObjects_)
    if (go->IsAlive() && go->scene_ != kDontDestroyScene && go->scene_ != kTemplateScene &&
        !go->transform_->ParentRaw())
      roots.push_back(go);
  for (GameObject* go : roots) Kill(*go);
  // Runs destruction still queued from before, and any that the callbacks just asked for, before
  // the new scene is built.
  ProcessDestroyQueue();

  for (auto& [key, hook] : SceneLoadHooks()) GuardedCall(hook);

  // Stays -1 for a scene that has a builder but is not in buildList.
  int index = -1;
  for (std::size_t i = 0; i < buildList.size(); ++i)
    if (buildList[i] == name) index = static_cast<int>(i);
  // Set before the builder runs, so objects it creates without naming a scene get the new handle.
  activeScene_ = {name, index, nextSceneHandle_++};
  BeginBuild();
  sceneLoadError_ = nullptr;
  try {
    builder->second();
  } catch (const std::exception& e) {
    Debug::LogException(e);
    sceneLoadError_ = std::current_exception();
  } catch (...) {
    Debug::LogError("UnknownException");
    sceneLoadError_ = std::current_exception();
  }
  // Reached after a failed build too, so the depth returns to its old value and the objects built
  // so far are awoken.
  EndBuild();
}

// A refused name does not stop the other two steps: a load requested earlier is still applied and
// waiting Starts still run.
void Engine::LoadSceneNow(const std::string& name) {
  RequestSceneLoad(name);
  ApplySceneLoad();
  StartPass();
}

void Engine::StartPass() {
  // Components made by a Start join the walk behind it: the pass drains them too.
  startQueue_.Walk(UINT64_MAX, [&](MonoBehaviour& mb) {
    if (!mb.IsAlive() || mb.started_ || !mb.awoken_ || mb.IsDestroyPending()) return;
    // Skipped behaviours stay in the queue and are tried again in the next pass.
    if (!mb.enabled_ || !mb.gameObject_->activeInHierarchy_) return;
    // Marked before Start runs, so it cannot run twice. Reindex then removes the behaviour from
    // the queue being walked, and the walk's cursor steps to the next member by itself.
    mb.started_ = true;
    Reindex(mb);
    GuardedCall([&] { mb.Start(); });
  });
}

void Engine::RunPhase(FramePhase phase) {
  // Goes by index because a phase may create a subsystem, which can move the vector's storage. The
  // newcomer is appended and still receives this phase.
  for (std::size_t i = 0; i < subsystems_.size(); ++i) {
    EngineSubsystem* s = subsystems_[i].get();
    GuardedCall([&] { s->OnPhase(phase); });
  }
}

void Engine::Frame(double realDelta) {
  if (stopped_) return;
  realDelta = std::max(0.0, realDelta);

  // 1. Clocks: one time per frame; a time-scale change shows next frame.
  ClockState& c = clock_;
  ++c.frameCount;
  c.realtime += realDelta;
  c.unscaledDeltaTime = static_cast<float>(realDelta);
  // Long frames are cut for game time but not for realtime. With maximumDeltaTime at 0.1 and
  // timeScale at 0.5, a delta of 2.0 adds 2.0 to realtime, 0.1 to unscaledTime and 0.05 to time.
  const double clamped = std::min(realDelta, static_cast<double>(c.maximumDeltaTime));
  c.unscaledTime += clamped;
  c.deltaTime = static_cast<float>(clamped * c.timeScale);
  c.time += c.deltaTime;

  // 2. A requested scene load applies after its caller has finished.
  ApplySceneLoad();
  // 3. Every Awake precedes any Start; every Start precedes its first Update.
  StartPass();
  // 4. Triggers read the poses last frame left.
  RunPhase(FramePhase::Physics);
  // 5. One input state per frame; the selection gate is current before Update.
  inputFeed_.Latch(inputState_);
  RunPhase(FramePhase::InputEvents);
  // 6. Update, over the behaviours that existed when it began.
  // Each message pass visits the behaviours on active objects that existed when it began.
  auto eligible = [](MonoBehaviour& mb) {
    // Checked at the moment of the visit, since an earlier behaviour in the same pass may have
    // disabled or destroyed this one.
    return mb.IsAlive() && mb.started_ && !mb.IsDestroyPending() && mb.enabled_ && mb.gameObject_->activeInHierarchy_;
  };
  // Anything created from here on gets this number or a higher one, so it falls outside the walk:
  // with nextSeq_ at 40, members up to 39 are visited.
  std::uint64_t existing = nextSeq_;
  updaters_.Walk(existing, [&](MonoBehaviour& mb) {
    if (eligible(mb)) GuardedCall([&] { mb.Update(); });
  });
  // 7. Service results arrive at a fixed point, never inside the asking call.
  RunPhase(FramePhase::MainThreadQueue);
  // 8. Tweens started in Update move this frame.
  RunPhase(FramePhase::Tweens);
  // 9. Named calls, including zero-delay ones scheduled in steps 3 to 8.
  invokes_.RunDue(c.time);
  // 10. Followers see the final motion.
  existing = nextSeq_;
  lateUpdaters_.Walk(existing, [&](MonoBehaviour& mb) {
    if (eligible(mb)) GuardedCall([&] { mb.LateUpdate(); });
  });
  // 11. The front end draws the settled state.
  RunPhase(FramePhase::Render);
  if (renderHook) GuardedCall(renderHook);
  // 12. Overlays last.
  GUI::BeginPass();
  existing = nextSeq_;
  guiDrawers_.Walk(existing, [&](MonoBehaviour& mb) {
    if (eligible(mb)) GuardedCall([&] { mb.OnGUI(); });
  });
  RunPhase(FramePhase::Gui);
  // 13. Destruction waits until game code has returned.
  ProcessDestroyQueue();
  Compact();
  RunPhase(FramePhase::EndOfFrame);
  // A quit lets its frame run to the end; later calls to Frame then return at once.
  if (quitRequested_) stopped_ = true;
}

}  // namespace engine

namespace engine::detail {
// Gives callers outside the class the indexed find on the current engine, with the results as
// Object pointers. Throws when no engine is running.
std::vector<Object*> FindObjectsOfType(const TypeInfo& type, bool includeInactive, bool firstOnly) {
  std::vector<Object*> out;
  for (Component* c : Engine::Current().FindComponents(type, includeInactive, firstOnly)) out.push_back(c);
  return out;
}
}  // namespace engine::detail
