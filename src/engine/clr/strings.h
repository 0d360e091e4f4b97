#pragma once
// String helpers with the class library's invariant-culture meaning.
#include <cstddef>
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
// Length of the valid UTF-8 sequence `text` starts with (1 to 4), or 0 when none starts there.
std::size_t ValidUtf8SequenceLength(std::string_view text);
// The text with each byte that is no part of valid UTF-8 written as "\xNN": a message quoting bytes from a
// damaged file stays valid text in the log and on a terminal, and still shows which bytes they were.
std::string EscapeInvalidUtf8(std::string_view text);
// Text from outside for the log: whole when it has at most `keep` bytes, else its first `keep` bytes (cut
// before a split character) and its length, so a peer's large answer cannot flood the log. Control
// characters (newlines, escapes, bells) and invalid UTF-8 are written as "\xNN", so a peer can neither
// forge log lines nor drive a terminal that shows the log.
std::string Excerpt(std::string_view text, std::size_t keep = 200);

}  // namespace engine
