#pragma once
// Text forms shared by the canonical dumps of saved files and by the generic graph listing.
#include <string>
#include <string_view>

#include "engine/serial/nrbf/graph.h"

namespace engine::nrbf {

// A text in double quotes with backslash and double quote escaped by a backslash.
std::string QuoteText(std::string_view text);
// The shortest text that reads back to the same 32-bit value, laid out as the class library's invariant
// culture does: fixed notation for decimal exponents from -4 up to the precision (7, or 9 for longer
// digit strings), else "1E+07" / "1.5E-05"; "Infinity", "-Infinity", "NaN".
std::string FormatSingle(float value);
// Same for 64-bit values (precision 15, or 17).
std::string FormatDouble(double value);
// A primitive as the listing shows it: true/false, numbers, 'c' for a Char, ticks/kind for a DateTime.
std::string FormatPrimitive(Value value);

// One line per object in handle order ("#3 NamedCount {name=\"Chests\" count=3}"); strings appear inline
// where they are referenced. Never recurses, so any graph can be listed.
std::string DumpGraph(const Graph& graph);

}  // namespace engine::nrbf
