#include "engine/serial/json_utility.h"

#include <charconv>
#include <cmath>

#include "engine/clr/exceptions.h"
#include "engine/object/reflect.h"

namespace engine {
namespace {

// Fields are single precision: write each float-exact number in the fewest digits that read back as the
// same float (0.1f as 0.1, not 0.10000000149011612), as the engine's serialiser does.
void ShortenFloats(json::Value& v) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    const float f = static_cast<float>(d);
    if (!std::isfinite(f) || static_cast<double>(f) != d) return;
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (written.ec != std::errc()) return;
    double shortest = d;
    std::from_chars(buffer, written.ptr, shortest);
    v = shortest;
    return;
  }
  if (v.is_structured())
    for (auto& element : v) ShortenFloats(element);
}

}  // namespace

std::string JsonUtility::Write(const TypeInfo& type, const void* instance, bool prettyPrint) {
  json::Value out = reflect::WriteRecordFields(type, instance);
  ShortenFloats(out);
  return json::Dump(out, prettyPrint);
}

void JsonUtility::Read(const TypeInfo& type, void* instance, std::string_view text) {
  json::Value v;
  try {
    v = json::Parse(text);
  } catch (const FormatException& e) {
    throw ArgumentException("JSON parse error: " + e.Message());
  }
  if (!v.is_object()) throw ArgumentException("JSON must represent an object type.");
  ReadContext ctx{nullptr, /*lenient*/ true};
  reflect::ReadRecordFields(type, instance, v, ctx);
}

}  // namespace engine
