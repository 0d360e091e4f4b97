#pragma once
// JSON arrays through JsonUtility, which reads and writes only objects: an array travels as the one field
// of a wrapper object. The cloud client reads its list replies with it.
#include <string>
#include <string_view>

#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "engine/serial/json_utility.h"

class JsonArrayHelper {
 public:
  // The JSON name of the wrapper's one field; WrapArrayText writes the same name.
  static constexpr const char* FieldName = "Items";

  template <class T>
  struct Wrapper {
    ENGINE_RECORD(Wrapper)

    engine::Array<T> Items;

    static void Describe(engine::TypeBuilder<Wrapper>& t) { t.Field(FieldName, &Wrapper::Items); }
  };

  // Text that is not a JSON object throws ArgumentException; an object without the field gives an empty
  // array.
  template <class T>
  static engine::Array<T> FromJson(std::string_view json) {
    return engine::JsonUtility::FromJson<Wrapper<T>>(json).Items;
  }

  // Compact.
  template <class T>
  static std::string ToJson(const engine::Array<T>& array) {
    Wrapper<T> wrapper;
    wrapper.Items = array;
    return engine::JsonUtility::ToJson(wrapper);
  }

  // The text as the value of the wrapper's field, inside an object.
  static std::string WrapArrayText(std::string_view json);

  // A bare JSON array.
  template <class T>
  static engine::Array<T> FromJsonArray(std::string_view json) {
    return FromJson<T>(WrapArrayText(json));
  }
};
