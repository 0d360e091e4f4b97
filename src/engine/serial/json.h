#pragma once
// JSON for content, preferences and service replies: nlohmann's ordered form, so keys keep file order.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

using Value = nlohmann::ordered_json;

// Deeper nesting is refused, so a hostile file cannot exhaust the stack of a later recursive walk.
inline constexpr int kMaxDepth = 512;

// Throws FormatException naming the 1-based line and column (in characters) of the fault.
Value Parse(std::string_view text);

// Compact unless pretty (two-space indent). UTF-8 is written as is; invalid UTF-8 becomes U+FFFD.
std::string Dump(const Value& value, bool pretty = false);

// "null", "boolean", "number", "string", "array", "object" (or "binary"), for load errors.
std::string TypeName(const Value& value);

}  // namespace engine::json
