/*
 * Turns a SceneSpec into engine objects, collecting faults as issues rather than stopping at the
 * first bad field. SpecBuild works in three passes inside one engine build: it creates the objects
 * and records their ids, reads the queued component fields, then applies the prefab overrides. The
 * split lets a field refer to an object that stands later in the file. SpecResolver turns a JSON
 * reference into an object through the id table or the content library. If an issue was recorded,
 * the roots are destroyed before the build ends, so the outcome holds a whole scene or no objects.
 */
#include "engine/scene/scene_builder.h"

#include <set>
#include <unordered_map>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/object/reflect.h"
#include "engine/scene/content_library.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

// A root has no parent path and so no leading slash: "" and "box" give "box", "box" and "lid" give
// "box/lid".
std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

std::string ComponentPath(const std::string& objectPath, const std::string& type) {
  return objectPath + " [" + type + "]";
}

std::string LastPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An object with id "box/lid" and no name is called "lid".
std::string DefaultName(const ObjectSpec& spec) { return spec.id.empty() ? "GameObject" : LastPart(spec.id); }

using IdTable = std::unordered_map<std::string, Ref<Object>>;
using IdSet = std::set<std::string>;

// Resolves references against one spec's ids (none for assets) and the content library. It keeps the
// faults of the files it met that did not load, so an error can lead with them rather than the way in.
class SpecResolver final : public ReferenceResolver {
 public:
  // `unloaded`: the ids of prefab instances (and of what the file put in them) whose prefab did not load.
  SpecResolver(const IdTable* ids, const IdSet* unloaded, ContentLibrary* library, const TypeRegistry& types)
      : ids_(ids), unloaded_(unloaded), library_(library), types_(types) {}

  const std::vector<ContentIssue>& causes() const { return causes_; }
  void AddCauses(const ContentLibrary::Entry& failed) { AppendNewIssues(causes_, failed.causes); }
  // Whether the reference that failed last did so only because another file did not load; clears it.
  bool TakeKnockOn() { return std::exchange(knockOn_, false); }

  // The keys may come in any order, so they are gathered first and checked together afterwards.
  // `expected` is the type of the field being read; the optional "type" key narrows the choice
  // further.
  Object* Resolve(const json::Value& v, const TypeInfo& expected) override {
    const json::Value* object = nullptr;
    const json::Value* component = nullptr;
    const json::Value* asset = nullptr;
    const json::Value* type = nullptr;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "object") object = &it.value();
      else if (it.key() == "component") component = &it.value();
      else if (it.key() == "asset") asset = &it.value();
      else if (it.key() == "type") type = &it.value();
      else throw FieldError("unknown key '" + it.key() + "' in a reference");
    }
    // Each comparison counts as 0 or 1: {"object": "a", "asset": "b"} adds up to 2 and {"type":
    // "T"} to 0, and both are refused.
    if ((object != nullptr) + (component != nullptr) + (asset != nullptr) != 1)
      throw FieldError("a reference names exactly one of \"object\", \"component\" or \"asset\"");
    const TypeInfo* wanted = nullptr;
    if (type) {
      // A component id already names one component, so there is nothing left for a type to choose.
      if (component) throw FieldError("a component reference takes no \"type\"");
      const std::string name = Text(*type, "type");
      wanted = types_.Find(name);
      if (!wanted) throw FieldError("unknown type '" + name + "'");
    }
    if (component) {
      const std::string id = Text(*component, "component");
      Object* o = Lookup(id);
      // Lookup throws rather than return null, so a failed cast here means the id belongs to an
      // object.
      if (!dynamic_cast<Component*>(o)) throw FieldError("'" + id + "' is an object, not a component; use {\"object\": id}");
      return o;
    }
    if (object) {
      const std::string id = Text(*object, "object");
      auto* go = dynamic_cast<GameObject*>(Lookup(id));
      if (!go) throw FieldError("'" + id + "' is a component, not an object; use {\"component\": id}");
      return Pick(*go, wanted, expected, "'" + id + "'");
    }
    return ResolveAsset(Text(*asset, "asset"), wanted, expected);
  }

 private:
  static std::string Text(const json::Value& v, const char* key) {
    if (!v.is_string() || v.get<std::string>().empty())
      throw FieldError(std::string("\"") + key + "\" must be a non-empty string, got " + json::TypeName(v));
    return v.get<std::string>();
  }

  // An id whose object has since been destroyed counts as dangling too. knockOn_ is set before the
  // throw because ReadFields collects it in its catch block.
  Object* Lookup(const std::string& id) {
    if (!ids_) throw FieldError("an asset cannot refer to scene objects ('" + id + "')");
    auto it = ids_->find(id);
    if (it == ids_->end() || it->second.Get() == nullptr) {
      knockOn_ = InUnloadedInstance(id);
      throw FieldError("dangling reference: no id '" + id + "' in this file");
    }
    return it->second.Get();
  }

  // "box" or "box/lid" when the instance "box" did not load.
  bool InUnloadedInstance(const std::string& id) const {
    if (!unloaded_) return false;
    // For "box/lid/pin" this tests "box" and then "box/lid"; the whole id is tested after the
    // loop.
    for (std::size_t slash = id.find('/'); slash != std::string::npos; slash = id.find('/', slash + 1))
      if (unloaded_->count(id.substr(0, slash))) return true;
    return unloaded_->count(id) != 0;
  }

  // An object reference read as the field's type: the object, its transform or one of its components.
  static Object* Pick(GameObject& go, const TypeInfo* wanted, const TypeInfo& expected, const std::string& what) {
    // An explicit "type" wins over the field's type. Without one, a field that can hold a
    // GameObject, or that is not of a component type, gets the object itself, and a component
    // field gets the matching component.
    const TypeInfo* component = wanted;
    if (!component) {
      if (GameObject::StaticType().IsSubclassOf(expected) || !expected.IsSubclassOf(Component::StaticType()))
        return &go;  // the field's codec reports a mismatch
      component = &expected;
    }
    // GameObject is not a component, so asking GetComponent for it would not find the object meant
    // here.
    if (component == &GameObject::StaticType()) return &go;
    Ref<Component> c = go.GetComponent(*component);
    if (c == nullptr) throw FieldError(what + " has no " + component->name);
    return c.Get();
  }

  Object* ResolveAsset(const std::string& path, const TypeInfo* wanted, const TypeInfo& expected) {
    // Only selects the wording of the Missing message below; a clip is loaded through the same
    // library call as other assets.
    const bool clip = expected.IsSubclassOf(AudioClip::StaticType()) ||
                      (wanted && wanted->IsSubclassOf(AudioClip::StaticType()));
    if (!library_) throw FieldError("no content folder is mounted to find '" + path + "'");
    const ContentLibrary::Entry& entry = library_->Load(path);
    switch (entry.state) {
      case ContentLibrary::State::Missing:
        if (clip) throw FieldError("no clip '" + path + "' in audio.json");
        throw FieldError("no asset '" + path + "' (no " + ContentLibrary::PrefabFile(path) + " or " +
                         ContentLibrary::AssetFile(path) + ")");
      case ContentLibrary::State::Failed:
        // Both steps must come before the throw: the causes let the final error name the faulty
        // file, and the flag marks this field's issue as a consequence of it.
        AddCauses(entry);
        knockOn_ = true;
        throw FieldError("'" + path + "' does not load (see " + entry.file + ")");
      // An entry still being built is accepted if its object already exists, so a prefab's field
      // can refer to its own prefab. The null check below catches the case where it does not exist
      // yet.
      case ContentLibrary::State::Building:
      case ContentLibrary::State::Ready:
        break;
    }
    Object* o = entry.object.Get();
    if (!o) throw FieldError("'" + path + "' is still being built (a prefab that refers to itself too early)");
    // A prefab stands for its root, so a component field pointing at a prefab receives that
    // component of the root.
    if (auto* go = dynamic_cast<GameObject*>(o)) return Pick(*go, wanted, expected, "prefab '" + path + "'");
    // Only an explicit "type" is compared here; a mismatch with `expected` is not checked in this
    // function.
    if (wanted && !o->GetType().IsSubclassOf(*wanted))
      throw FieldError("'" + path + "' is a " + o->GetType().name + ", not a " + wanted->name);
    return o;
  }

  // Points at the table of the SpecBuild, which goes on filling it after this resolver is made;
  // null when asset fields are read.
  const IdTable* ids_;
  const IdSet* unloaded_;
  ContentLibrary* library_;
  const TypeRegistry& types_;
  std::vector<ContentIssue> causes_;
  // Describes the last failed lookup. It is set just before a throw and must be taken once, or the
  // next failure would inherit it.
  bool knockOn_ = false;
};

// Reads the fields one by one into `target`. A bad field adds an issue and the loop goes on, so
// one pass reports the faults of all fields; good fields beside a bad one are still written.
void ReadFields(Object& target, const json::Value& fields, SpecResolver& resolver, const std::string& file,
                const std::string& path, std::vector<ContentIssue>& issues) {
  if (!fields.is_object()) {
    issues.push_back({file, path, "fields", "expected an object of fields, got " + json::TypeName(fields)});
    return;
  }
  const TypeInfo& type = target.GetType();
  ReadContext ctx{&resolver, false};
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* field = FindField(type, it.key());
    if (!field) {
      issues.push_back({file, path, it.key(), "unknown field of " + type.name});
      continue;
    }
    // Drops a flag left by an earlier reference, so that an unrelated failure of this field is not
    // taken for a knock-on.
    resolver.TakeKnockOn();
    try {
      field->Read(static_cast<Object*>(&target), it.value(), ctx);
    } catch (const FieldError& e) {
      issues.push_back({file, path, it.key(), e.Message(), resolver.TakeKnockOn()});
    } catch (const std::exception& e) {
      issues.push_back({file, path, it.key(), DescribeException(e), resolver.TakeKnockOn()});
    }
  }
}

// Holds the state of one build and is good for one Run, which moves the results out. The pending
// entries keep pointers into the spec, so the spec must outlive the run.
class SpecBuild {
 public:
  // The type registry comes from the options if given, else from the library, else it is the
  // global one.
  SpecBuild(const SceneSpec& spec, const ContentBuilder::Options& options)
      : spec_(spec),
        options_(options),
        types_(options.types ? *options.types : options.library ? options.library->types() : TypeRegistry::Global()),
        engine_(Engine::Current()),
        resolver_(&ids_, &unloadedIds_, options.library, types_) {}

  // The order of the passes matters. Fields are read once all ids are known, and overrides come
  // last, so they win over a value that the instance's own component entry gave the same field.
  ContentBuilder::Outcome Run() {
    engine_.BeginBuild();
    try {
      for (const ObjectSpec& object : spec_.objects) Create(object, nullptr, "");
      for (const PendingFields& p : fields_)
        if (Object* target = p.target.Get()) ReadFields(*target, p.spec->fields, resolver_, spec_.file, p.path, out_.issues);
      for (const PendingOverrides& p : overrides_) ApplyOverrides(p);
    } catch (const std::exception& e) {
      // An unexpected exception skips the remaining passes but is turned into an issue, so the
      // cleanup and EndBuild below still run.
      Issue("", "", DescribeException(e));
    }
    if (!out_.issues.empty()) {
      // Faults gathered from other files go in first, followed by the issues of this build.
      out_.causes = resolver_.causes();
      AppendNewIssues(out_.causes, out_.issues, true);
      // Before EndBuild, so nothing of a bad build ever wakes.
      for (const Ref<GameObject>& root : out_.roots)
        if (GameObject* go = root.Get()) engine_.Destroy(*go, true);
      out_.roots.clear();
      // The ids refer to objects that were just destroyed, so a failed outcome hands out none.
      orderedIds_.clear();
    }
    // Reached with and without issues, so that BeginBuild is matched in both cases.
    engine_.EndBuild();
    out_.ids = std::move(orderedIds_);
    return std::move(out_);
  }

 private:
  // Fields waiting for the second pass. The path is kept because issues are reported by it after
  // the creating call has returned.
  struct PendingFields {
    Ref<Object> target;
    const ComponentSpec* spec;
    std::string path;
  };
  // Overrides waiting for the last pass, when the instance has its added components and children.
  struct PendingOverrides {
    Ref<GameObject> root;
    const ObjectSpec* spec;
    std::string path;
  };

  void Issue(const std::string& path, const std::string& field, const std::string& message) {
    out_.issues.push_back({spec_.file, path, field, message});
  }

  // Objects, transforms and components share one set of ids, so an object and a component both
  // called "a" clash. The first holder keeps the id and the second is reported. An empty id means
  // that nothing refers to the object by id.
  void AddId(const std::string& id, Object& object, const std::string& path) {
    if (id.empty()) return;
    if (!ids_.emplace(id, Ref<Object>(&object)).second) {
      Issue(path, "id", "the id '" + id + "' is used twice");
      return;
    }
    // The hash table has no useful order, so this list keeps the order of creation for the
    // outcome.
    orderedIds_.emplace_back(id, Ref<Object>(&object));
  }

  // A root is recorded at once, so an unexpected failure later still destroys it.
  void AttachOrRoot(GameObject& go, Transform* parent) {
    if (parent) {
      engine_.SetParent(*go.TransformRaw(), parent);
      return;
    }
    out_.roots.push_back(Ref<GameObject>(&go));
    // The callback runs before the components and children from the spec are added and before
    // fields are read, so it must not rely on them.
    if (options_.onRootCreated) options_.onRootCreated(go);
  }

  // Gives null for an unknown type as well as for a type that is no transform; AddComponents
  // reports the unknown one.
  const TypeInfo* TransformTypeOf(const ComponentSpec& c) const {
    const TypeInfo* t = types_.Find(c.type);
    return t && t->IsSubclassOf(Transform::StaticType()) ? t : nullptr;
  }

  // Creates an object, then its components, then its children, depth first. The result is null
  // when a prefab instance could not be made; its children are then not created either.
  GameObject* Create(const ObjectSpec& s, Transform* parent, const std::string& parentPath) {
    if (!s.prefab.empty()) return CreateInstance(s, parent, parentPath);
    const std::string name = s.name.value_or(DefaultName(s));
    const std::string path = JoinPath(parentPath, name);

    // The transform is made together with its object, so its type has to be known before
    // CreateGameObject. transformSpec remembers the entry for its id and fields, while
    // transformType stays null for the plain Transform.
    const ComponentSpec* transformSpec = nullptr;
    const TypeInfo* transformType = nullptr;
    for (const ComponentSpec& c : s.components) {
      const TypeInfo* t = TransformTypeOf(c);
      if (!t) continue;
      if (transformSpec) {
        Issue(ComponentPath(path, c.type), "type", "an object has one transform");
        continue;
      }
      transformSpec = &c;
      if (t == &Transform::StaticType()) continue;
      // After this issue the object still gets the default transform, so the rest of its subtree
      // is checked in the same run.
      if (!t->factory) Issue(ComponentPath(path, c.type), "type", c.type + " is abstract");
      else transformType = t;
    }

    GameObject& go = engine_.CreateGameObject(name, options_.scene, transformType);
    Transform& t = *go.TransformRaw();
    // Keys missing from the file get fixed defaults here, among them a scale of 1, 1, 1.
    // CreateInstance differs: there a missing key keeps the prefab's value.
    go.set_tag(s.tag.value_or("Untagged"));
    go.layer = s.layer.value_or(0);
    t.set_localPosition(s.position.value_or(Vector3{}));
    t.set_localRotation(Quaternion::Euler(s.rotation.value_or(Vector3{})));
    t.set_localScale(s.scale.value_or(Vector3{1, 1, 1}));
    AttachOrRoot(go, parent);
    AddId(s.id, go, path);
    if (transformSpec) {
      const std::string tpath = ComponentPath(path, transformSpec->type);
      if (!transformSpec->enabled) Issue(tpath, "enabled", "a transform cannot be disabled");
      AddId(transformSpec->id, t, tpath);
      // Read in the second pass, so an entry in the transform's fields is applied after the pose
      // set above.
      fields_.push_back({Ref<Object>(&t), transformSpec, tpath});
    }
    AddComponents(go, s, path);
    if (!s.active.value_or(true)) engine_.SetActive(go, false);
    for (const ObjectSpec& child : s.children) Create(child, &t, path);
    return &go;
  }

  // Copies a loaded prefab and lays the keys of the spec over the copy. The library entry is the
  // template and is not changed here.
  GameObject* CreateInstance(const ObjectSpec& s, Transform* parent, const std::string& parentPath) {
    // Used until the prefab is known to be usable. With id "a/box", no name and a prefab root
    // named "Crate", early issues say "box" and those after the copy say "Crate".
    const std::string fallbackPath = JoinPath(parentPath, s.name.value_or(DefaultName(s)));
    if (!options_.library) {
      Issue(fallbackPath, "prefab", "no content folder is mounted to find prefab '" + s.prefab + "'");
      return nullptr;
    }
    const ContentLibrary::Entry& entry = options_.library->Load(s.prefab);
    auto* original = dynamic_cast<GameObject*>(entry.object.Get());
    switch (entry.state) {
      case ContentLibrary::State::Missing:
        Issue(fallbackPath, "prefab", "no prefab '" + s.prefab + "' (no " + ContentLibrary::PrefabFile(s.prefab) + ")");
        return nullptr;
      case ContentLibrary::State::Failed:
        out_.issues.push_back(
            {spec_.file, fallbackPath, "prefab", "prefab '" + s.prefab + "' does not load (see " + entry.file + ")", true});
        // Then what is wrong in it, so a scene that fails names the faulty file and field, not only the way in.
        AppendNewIssues(out_.issues, entry.issues);
        resolver_.AddCauses(entry);
        MarkUnloaded(s);
        return nullptr;
      // The prefab being loaded has reached itself again. Its template is unfinished, so it cannot
      // be copied, although a mere reference to it may resolve.
      case ContentLibrary::State::Building:
        Issue(fallbackPath, "prefab", "prefab '" + s.prefab + "' contains an instance of itself");
        return nullptr;
      case ContentLibrary::State::Ready:
        break;
    }
    // An asset that is not a prefab can be Ready at this path too, so the state alone is not
    // enough.
    if (!entry.isPrefab || !original) {
      Issue(fallbackPath, "prefab", "'" + s.prefab + "' is not a prefab");
      return nullptr;
    }

    CloneMap map;
    GameObject& go = detail::CloneHierarchy(*original, options_.scene, map);
    const std::string name = s.name.value_or(original->name());
    const std::string path = JoinPath(parentPath, name);
    go.set_name(name);
    Transform& t = *go.TransformRaw();
    if (s.tag) go.set_tag(s.tag.value());
    if (s.layer) go.layer = s.layer.value();
    if (s.position) t.set_localPosition(s.position.value());
    if (s.rotation) t.set_localRotation(Quaternion::Euler(s.rotation.value()));
    if (s.scale) t.set_localScale(s.scale.value());
    AttachOrRoot(go, parent);
    AddId(s.id, go, path);
    // Makes the prefab's inner ids reachable: instance "box" of a prefab with the id "lid" adds
    // "box/lid", pointing at the copy and not at the template. An instance without an id exposes
    // none of them.
    if (!s.id.empty())
      for (const auto& [localId, object] : entry.ids)
        if (auto copy = map.find(object.Get()); copy != map.end()) AddId(s.id + "/" + localId, *copy->second, path);
    // AddComponents skips transform entries silently, so they have to be reported here.
    for (const ComponentSpec& c : s.components)
      if (TransformTypeOf(c)) Issue(ComponentPath(path, c.type), "type", "a prefab instance keeps the prefab's transform");
    AddComponents(go, s, path);
    if (s.active) engine_.SetActive(go, s.active.value());
    for (const ObjectSpec& child : s.children) Create(child, &t, path);
    // An empty object needs no work. A value of another JSON type is queued on purpose, so that
    // ApplyOverrides reports it.
    if (!s.overrides.is_object() || !s.overrides.empty()) overrides_.push_back({Ref<GameObject>(&go), &s, path});
    return &go;
  }

  // What the file placed in an instance that did not load never stands; references to it are knock-ons.
  void MarkUnloaded(const ObjectSpec& s) {
    // Inner ids of the prefab need no entry, as InUnloadedInstance matches them by the prefix,
    // such as "box" for "box/lid".
    if (!s.id.empty()) unloadedIds_.insert(s.id);
    for (const ComponentSpec& c : s.components)
      if (!c.id.empty()) unloadedIds_.insert(c.id);
    for (const ObjectSpec& child : s.children) MarkUnloaded(child);
  }

  // Adds the entries that are not transforms, in file order. A faulty entry is reported and
  // skipped, and its id is not recorded. Field values are queued because they may refer to objects
  // not yet created.
  void AddComponents(GameObject& go, const ObjectSpec& s, const std::string& path) {
    for (const ComponentSpec& c : s.components) {
      if (TransformTypeOf(c)) continue;
      const std::string cpath = ComponentPath(path, c.type);
      const TypeInfo* type = types_.Find(c.type);
      if (!type) {
        Issue(cpath, "type", "unknown type '" + c.type + "'");
        continue;
      }
      if (!type->IsSubclassOf(Component::StaticType())) {
        Issue(cpath, "type", c.type + " is not a component type");
        continue;
      }
      if (!type->factory) {
        Issue(cpath, "type", c.type + " is abstract");
        continue;
      }
      Component* component = nullptr;
      // Caught here so that a refused component costs one issue and not the rest of the build.
      try {
        component = &engine_.AddComponent(go, *type);
      } catch (const std::exception& e) {
        Issue(cpath, "type", DescribeException(e));
        continue;
      }
      if (!c.enabled) {
        // Colliders and renderers are not Behaviours; their switch is an "enabled" field of their table.
        const FieldInfo* field = FindField(*type, "enabled");
        ReadContext ctx;
        // A Behaviour goes through its setter. For other types, false is read into the field as if
        // the file had written it there.
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->set_enabled(false);
        else if (field) field->Read(static_cast<Object*>(component), json::Value(false), ctx);
        else Issue(cpath, "enabled", c.type + " cannot be disabled");
      }
      AddId(c.id, *component, cpath);
      fields_.push_back({Ref<Object>(component), &c, cpath});
    }
  }

  // Overrides are keyed by object path and then by component type, and the innermost object holds
  // fields, as in {"lid": {"T": {"size": 2}}}. A wrong key is reported and the others are still
  // applied.
  void ApplyOverrides(const PendingOverrides& p) {
    GameObject* root = p.root.Get();
    if (!root) return;
    const json::Value& overrides = p.spec->overrides;
    if (!overrides.is_object()) {
      Issue(p.path, "overrides", "expected an object keyed by object path, got " + json::TypeName(overrides));
      return;
    }
    for (auto byPath = overrides.begin(); byPath != overrides.end(); ++byPath) {
      const std::string& key = byPath.key();
      const bool self = key.empty() || key == ".";
      // The empty key and "." mean the root of the instance. Other keys are looked up from it, in
      // the hierarchy as it stands after creation.
      Transform* target = self ? root->TransformRaw() : root->transform()->Find(key).Get();
      if (!target) {
        Issue(p.path, "overrides", "no object '" + key + "' in prefab '" + p.spec->prefab + "'");
        continue;
      }
      // With the instance at "box", the key "lid/pin" is reported as "box/lid/pin".
      const std::string targetPath = self ? p.path : p.path + "/" + key;
      const json::Value& byType = byPath.value();
      if (!byType.is_object()) {
        Issue(targetPath, "overrides", "expected an object keyed by component type, got " + json::TypeName(byType));
        continue;
      }
      for (auto it = byType.begin(); it != byType.end(); ++it) {
        // Beside the component types, "active" switches the object itself, as an object's own key does.
        if (it.key() == "active") {
          if (it.value().is_boolean()) engine_.SetActive(*target->Owner(), it.value().get<bool>());
          else Issue(targetPath, "active", "expected true or false, got " + json::TypeName(it.value()));
          continue;
        }
        const std::string cpath = ComponentPath(targetPath, it.key());
        const TypeInfo* type = types_.Find(it.key());
        if (!type) {
          Issue(cpath, "type", "unknown type '" + it.key() + "'");
          continue;
        }
        // An override changes a component that is already there; it does not add a missing one.
        Ref<Component> component = target->Owner()->GetComponent(*type);
        if (component == nullptr) {
          Issue(cpath, "type", "this object of prefab '" + p.spec->prefab + "' has no " + it.key());
          continue;
        }
        ReadFields(*component.Get(), it.value(), resolver_, spec_.file, cpath, out_.issues);
      }
    }
  }

  const SceneSpec& spec_;
  const ContentBuilder::Options& options_;
  const TypeRegistry& types_;
  // The engine that was current when the build was constructed; all objects are made and destroyed
  // through it.
  Engine& engine_;
  IdTable ids_;
  IdSet unloadedIds_;
  std::vector<std::pair<std::string, Ref<Object>>> orderedIds_;
  // Must stay declared after types_, because members are initialised in order of declaration and
  // the resolver's constructor is handed types_.
  SpecResolver resolver_;
  std::vector<PendingFields> fields_;
  std::vector<PendingOverrides> overrides_;
  ContentBuilder::Outcome out_;
};

}  // namespace

// With no folder mounted the library is null, and a spec that uses prefabs or assets then fails
// with issues. The objects of a failed build are already destroyed when this throws.
std::vector<Ref<GameObject>> ContentBuilder::Build(const SceneSpec& spec) {
  Options options;
  options.library = ContentLibrary::Mounted();
  Outcome out = BuildSpec(spec, options);
  if (!out.issues.empty()) throw ContentError(std::move(out.causes), out.issues);
  return out.roots;
}

// Does not throw for faults in the spec: they come back in the outcome, and the caller must look
// at its issues before using the roots.
ContentBuilder::Outcome ContentBuilder::BuildSpec(const SceneSpec& spec, const Options& options) {
  return SpecBuild(spec, options).Run();
}

// Without an id table, object and component references are refused as dangling from an asset.
// Issues are appended to the caller's list, while the faults of other files that did not load are
// returned.
std::vector<ContentIssue> ContentBuilder::ReadAssetFields(Object& asset, const json::Value& fields,
                                                          const std::string& file, const std::string& objectPath,
                                                          ContentLibrary* library, const TypeRegistry& types,
                                                          std::vector<ContentIssue>& issues) {
  SpecResolver resolver(nullptr, nullptr, library, types);
  ReadFields(asset, fields, resolver, file, objectPath, issues);
  return resolver.causes();
}

}  // namespace engine
