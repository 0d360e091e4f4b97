/*
 * Walks type descriptions to read, write and copy records field by field, and runs or parses the
 * persistent calls of UI events. The record functions find fields through FindField or AllFields
 * and leave each value to the field's own codec, which may come back here for nested records.
 * Failures travel up as FieldError, gaining a piece of the path at each level.
 */
#include "engine/object/reflect.h"

#include <algorithm>

#include "engine/clr/log.h"

namespace engine {

// Collects the chain from derived to base, then walks it backwards so that base fields come first.
std::vector<const FieldInfo*> AllFields(const TypeInfo& type) {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(f.get());
  return out;
}

const FieldInfo* FindField(const TypeInfo& type, std::string_view name) {
  // The search starts at the most derived type, so its field hides a base field of the same name.
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const auto& f : t->fields)
      if (f->name == name) return f.get();
  return nullptr;
}

void InvokePersistentCalls(const std::vector<PersistentCall>& calls) {
  for (const PersistentCall& call : calls) {
    // Get gives null both for a target never set and for one since destroyed; either way the
    // remaining calls still get their turn.
    Object* target = call.target.Get();
    if (!target) {
      Debug::LogError("UI event: the target of " + call.method + " is missing");
      continue;
    }
    const MethodInfo* m = target->GetType().FindMethod(call.method);
    if (!m) {
      Debug::LogError("UI event: " + target->GetType().name + "." + call.method + " does not exist");
      continue;
    }
    GuardedCall([&] { m->invoke(*target, call.arg); });
  }
}

namespace reflect {

void Mismatch(const char* expected, const json::Value& v) {
  throw FieldError(std::string("expected ") + expected + ", got " + json::TypeName(v));
}

// The caller fills out beforehand, and entries the JSON does not give keep that value. Color
// passes required 3 and count 4 with alpha preset to 1, so [0.2, 0.4, 0.6] reads as opaque.
void ReadFloats(const json::Value& v, const char* const* keys, int count, int required, float* out) {
  if (v.is_array()) {
    const int n = static_cast<int>(v.size());
    if (n < required || n > count)
      throw FieldError("expected an array of " + std::to_string(required) +
                       (required == count ? "" : " to " + std::to_string(count)) + " numbers, got " +
                       std::to_string(n));
    for (int i = 0; i < n; ++i) {
      const auto& e = v[static_cast<std::size_t>(i)];
      if (!e.is_number()) Mismatch("a number", e);
      out[i] = e.get<float>();
    }
    return;
  }
  if (v.is_object()) {
    // The object form does not apply required: {"y": 2} read over (1, 5, 3) gives (1, 2, 3). Keys
    // outside the list are ignored.
    for (int i = 0; i < count; ++i) {
      auto it = v.find(keys[i]);
      if (it == v.end()) continue;
      if (!it->is_number()) Mismatch("a number", *it);
      out[i] = it->get<float>();
    }
    return;
  }
  Mismatch("an array of numbers", v);
}

// Only fields present in v are touched. They are written in turn, so an error leaves the earlier
// ones already changed.
void ReadRecordFields(const TypeInfo& type, void* instance, const json::Value& v, ReadContext& ctx) {
  for (auto it = v.begin(); it != v.end(); ++it) {
    const FieldInfo* f = FindField(type, it.key());
    if (!f) {
      if (ctx.lenient) continue;
      throw FieldError("unknown field '" + it.key() + "' of " + type.name);
    }
    try {
      f->Read(instance, it.value(), ctx);
    } catch (const FieldError& e) {
      // Each level puts its key in front, so a bad hp inside stats reads "stats: hp: expected a
      // number, ...".
      throw FieldError(it.key() + ": " + e.Message());
    }
  }
}

json::Value WriteRecordFields(const TypeInfo& type, const void* instance) {
  json::Value out = json::Value::object();
  // Base fields come first, so a derived field of the same name overwrites the base entry.
  for (const FieldInfo* f : AllFields(type)) out[f->name] = f->Write(instance);
  return out;
}

void CopyRecordFields(const TypeInfo& type, const void* from, void* to, const CloneMap& map) {
  for (const FieldInfo* f : AllFields(type)) f->Copy(from, to, map);
}

void Codec<PersistentCall>::Read(PersistentCall& out, const json::Value& v, ReadContext& ctx) {
  if (!v.is_object()) Mismatch("a call {\"target\": …, \"method\": …}", v);
  // Unknown keys are refused here even when ctx is lenient.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
      throw FieldError("unknown key '" + it.key() + "' in a call");
  auto method = v.find("method");
  if (method == v.end() || !method->is_string()) throw FieldError("a call needs a method name");
  out.method = method->get<std::string>();
  auto target = v.find("target");
  if (target == v.end()) throw FieldError("a call needs a target");
  // Without a resolver a non-null reference is not looked up, so the target can be none below and
  // the method goes unchecked.
  Codec<Ref<Object>>::Read(out.target, *target, ctx);
  // Clears any argument left in a reused out.
  out.arg = MethodArg{};
  const MethodInfo* m = nullptr;
  if (Object* t = out.target.Get()) {
    m = t->GetType().FindMethod(out.method);
    if (!m) throw FieldError("unknown method " + t->GetType().name + "." + out.method);
  }
  auto arg = v.find("arg");
  if (arg == v.end()) {
    // An Object argument may be omitted and stays at the default; the other kinds that take one
    // must have it.
    if (m && m->argKind != ArgKind::None && m->argKind != ArgKind::Object)
      throw FieldError(out.method + " needs an argument");
    return;
  }
  ArgKind kind = m ? m->argKind : ArgKind::None;
  if (m && kind == ArgKind::None) throw FieldError(out.method + " takes no argument");
  const json::Value& a = *arg;
  // The integer test must come before is_number, which accepts integers too: 3 is kept as an int,
  // 3.5 as a float.
  if (!m) {
    // Without a resolved target the argument keeps the type written in the file.
    if (a.is_boolean()) out.arg = a.get<bool>();
    else if (a.is_number_integer()) out.arg = a.get<int>();
    else if (a.is_number()) out.arg = a.get<float>();
    else if (a.is_string()) out.arg = a.get<std::string>();
    return;
  }
  // The method's declared kind picks the stored type, not the look of the JSON: a 2 for a Float
  // method is stored as 2.0f, while 2.5 for an Int method throws.
  switch (kind) {
    case ArgKind::Int: {
      int i = 0;
      Codec<int>::Read(i, a, ctx);
      out.arg = i;
      break;
    }
    case ArgKind::Float: {
      float f = 0;
      Codec<float>::Read(f, a, ctx);
      out.arg = f;
      break;
    }
    case ArgKind::Bool: {
      bool b = false;
      Codec<bool>::Read(b, a, ctx);
      out.arg = b;
      break;
    }
    case ArgKind::String: {
      std::string s;
      Codec<std::string>::Read(s, a, ctx);
      out.arg = s;
      break;
    }
    case ArgKind::Object: {
      Ref<Object> r;
      Codec<Ref<Object>>::Read(r, a, ctx);
      out.arg = r;
      break;
    }
    case ArgKind::None:
      break;
  }
}

json::Value Codec<PersistentCall>::Write(const PersistentCall& in) {
  json::Value out{{"target", Codec<Ref<Object>>::Write(in.target)}, {"method", in.method}};
  if (auto* i = std::get_if<int>(&in.arg)) out["arg"] = *i;
  else if (auto* f = std::get_if<float>(&in.arg)) out["arg"] = *f;
  else if (auto* b = std::get_if<bool>(&in.arg)) out["arg"] = *b;
  else if (auto* s = std::get_if<std::string>(&in.arg)) out["arg"] = *s;
  return out;
}

void Codec<PersistentCall>::Copy(const PersistentCall& from, PersistentCall& to, const CloneMap& map) {
  Codec<Ref<Object>>::Copy(from.target, to.target, map);
  to.method = from.method;
  to.arg = from.arg;
  // A plain copy would still point at the original object, so a reference argument is remapped
  // through map, as the target is.
  if (auto* r = std::get_if<Ref<Object>>(&from.arg)) {
    Ref<Object> copy;
    Codec<Ref<Object>>::Copy(*r, copy, map);
    to.arg = copy;
  }
}

}  // namespace reflect
}  // namespace engine
