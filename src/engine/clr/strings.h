#pragma once
// String helpers with the class library's invariant-culture meaning.
#include <string>
#include <string_view>

namespace engine {

// Lower case as the invariant culture does for the scripts the game meets (Latin, Greek, Cyrillic);
// other text, and invalid UTF-8, passes through unchanged.
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariantAscii(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
