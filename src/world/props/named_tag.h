#pragma once
// A label text kept on a plain record; nothing reads it.
#include <string>

#include "engine/object/reflect.h"

struct NamedTag {
  ENGINE_RECORD(NamedTag)

  std::string tagText = "tag";

  static void Describe(engine::TypeBuilder<NamedTag>& t) { t.Field("tagText", &NamedTag::tagText); }
};
