#pragma once
// JsonUtility: records (ENGINE_RECORD) and components to and from JSON through their reflection table,
// fields in declaration order, base class first. Output is compact; input must be a JSON object. Missing
// or mistyped fields keep their values, unknown keys are ignored, null strings read as "". Invalid text or
// a top-level value that is not an object throws ArgumentException. References are written as
// {"instanceID": n} and never read back.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/object.h"
#include "engine/object/type_info.h"
#include "engine/serial/json.h"

namespace engine {

class JsonUtility {
 public:
  template <class T>
  static std::string ToJson(const T& value, bool prettyPrint = false) {
    if constexpr (std::is_base_of_v<Object, T>) return Write(value.GetType(), static_cast<const Object*>(&value), prettyPrint);
    else return Write(T::StaticType(), &value, prettyPrint);
  }

  // A new record; components cannot be made this way (use FromJsonOverwrite on one).
  template <class T>
  static T FromJson(std::string_view text) {
    static_assert(!std::is_base_of_v<Object, T>, "FromJson makes records; use FromJsonOverwrite for a component");
    T value{};
    Read(T::StaticType(), &value, text);
    return value;
  }

  template <class T>
  static void FromJsonOverwrite(std::string_view text, T& value) {
    if constexpr (std::is_base_of_v<Object, T>) Read(value.GetType(), static_cast<Object*>(&value), text);
    else Read(T::StaticType(), &value, text);
  }

  // The untyped forms behind the templates: `instance` is the record, or the Object* of a component.
  static std::string Write(const TypeInfo& type, const void* instance, bool prettyPrint);
  static void Read(const TypeInfo& type, void* instance, std::string_view text);
};

}  // namespace engine
