/*
 * Puts the text unchanged behind the field name that FromJson looks for: [1,2] becomes
 * {"Items":[1,2]}.
 */
#include "core/util/json_array_helper.h"

std::string JsonArrayHelper::WrapArrayText(std::string_view json) {
  std::string text = "{\"";
  text += FieldName;
  text += "\":";
  text += json;
  text += "}";
  return text;
}
