/*
 * Turns graph values and whole graphs into text. Floating-point values go through to_chars for
 * their shortest digits, and LayOut then rearranges those digits into fixed or exponent notation.
 * DumpGraph walks the handles in order and formats each slot through one lambda, which hands
 * primitives to FormatPrimitive, quotes strings in place and shows other objects as a "#"
 * reference.
 */
#include "engine/serial/nrbf/dump.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/serial/nrbf/bytes.h"

namespace engine::nrbf {

namespace {

// `scientific` is to_chars' shortest scientific form ("-1.2345e-05"); `short_precision` is the class
// library's precision for values whose digits fit it.
std::string LayOut(std::string_view scientific, int short_precision, int long_precision) {
  // The input must contain an exponent, so FormatFloat deals with NaN and the infinities before it
  // calls this.
  std::string sign;
  if (!scientific.empty() && scientific.front() == '-') {
    sign = "-";
    scientific.remove_prefix(1);
  }
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to
  // parse.
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0), scientific.data() + scientific.size(),
                  exponent);
  const int count = static_cast<int>(digits.size());
  // The digit count picks the limit: for a float, 1e+07 has one digit, so 7 applies and it stays
  // "1E+07", while 12345678 has eight digits, so 9 applies and it prints in full.
  const int precision = count <= short_precision ? short_precision : long_precision;
  std::string out = sign;
  if (exponent > -5 && exponent < precision) {
    if (exponent < 0) {
      out += "0.";
      // The "0." stands for the first place, so exponent -4 adds three zeros: digits "15" become
      // "0.00015".
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else if (count <= exponent + 1) {
      // All digits lie before the decimal point, so zeros fill the rest: "15" with exponent 3
      // becomes "1500".
      out += digits;
      out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      // The point goes after exponent + 1 digits: "125" with exponent 1 becomes "12.5".
      out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (count > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "E-" : "E+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // The exponent has at least two digits, so -5 prints as "E-05".
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

// F must stay the original type: to_chars finds the shortest digits for that type, and a float
// widened to double would print extra ones.
template <class F>
std::string FormatFloat(F value, int short_precision, int long_precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Both zeros compare equal to 0, so the sign bit tells them apart.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return LayOut(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), short_precision,
                long_precision);
}

}  // namespace

std::string QuoteText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string FormatSingle(float value) { return FormatFloat(value, 7, 9); }
std::string FormatDouble(double value) { return FormatFloat(value, 15, 17); }

std::string FormatPrimitive(Value v) {
  // The raw bits print correctly for the unsigned types in the default case; signed types go
  // through their accessors, since to_string of the bits would lose the sign.
  const std::uint64_t bits = v.bits();
  switch (v.primitive_type()) {
    case PrimitiveType::Boolean: return bits != 0 ? "true" : "false";
    case PrimitiveType::Char: {
      std::string out = "'";
      AppendUtf8(out, static_cast<char32_t>(bits));
      return out + "'";
    }
    case PrimitiveType::Single: return FormatSingle(v.AsSingle());
    case PrimitiveType::Double: return FormatDouble(v.AsDouble());
    case PrimitiveType::SByte: return std::to_string(v.AsSByte());
    case PrimitiveType::Int16: return std::to_string(v.AsInt16());
    case PrimitiveType::Int32: return std::to_string(v.AsInt32());
    case PrimitiveType::Int64: return std::to_string(v.AsInt64());
    case PrimitiveType::TimeSpan: return std::to_string(v.AsTimeSpan()) + " ticks";
    case PrimitiveType::DateTime: {
      static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local", "Kind3"};
      const std::int64_t raw = v.AsDateTime();
      return std::to_string(DateTimeTicks(raw)) + "/" + kKinds[DateTimeKind(raw)];
    }
    default: return std::to_string(bits);
  }
}

std::string DumpGraph(const Graph& graph) {
  // References are printed by index and not followed, so a cycle in the graph ends at its "#"
  // number.
  auto value_text = [&graph](Value v) -> std::string {
    if (v.IsNull()) return "null";
    if (v.IsPrimitive()) return FormatPrimitive(v);
    const Handle h = v.AsObject();
    if (graph.KindOf(h) == ObjectKind::String) return QuoteText(graph.StringOf(h));
    std::string reference(1, '#');
    reference += std::to_string(h.index);
    return reference;
  };
  std::string out;
  for (int i = 0; i < graph.ObjectCount(); ++i) {
    const Handle h{static_cast<std::uint32_t>(i)};
    const ObjectKind kind = graph.KindOf(h);
    // Strings keep their handle numbers though they get no line, so the listed numbers can have
    // gaps.
    if (kind == ObjectKind::String) continue;
    out += '#';
    out += std::to_string(i);
    // root() throws when no root is set, so has_root() must be asked first.
    if (graph.has_root() && graph.root() == h) out += " (root)";
    if (kind == ObjectKind::Class) {
      const ClassInfo& info = graph.ClassOf(h);
      out += ' ';
      out += info.name;
      out += " {";
      const std::span<const Value> members = graph.Members(h);
      for (std::size_t m = 0; m < members.size(); ++m) {
        if (m != 0) out += ' ';
        // Member names and values run in parallel, because AddClassObject gives an object one slot
        // for each member of its class.
        out += info.members[m].name;
        out += '=';
        out += value_text(members[m]);
      }
      out += "}\n";
    } else {
      // An array prints its element type and length before its values, for example "#2
      // NamedCount[4] [#0, #1, null, null]".
      const std::span<const Value> elements = graph.Elements(h);
      out += ' ';
      out += graph.ElementTypeOf(h).Name();
      out += '[';
      out += std::to_string(elements.size());
      out += "] [";
      for (std::size_t e = 0; e < elements.size(); ++e) {
        if (e != 0) out += ", ";
        out += value_text(elements[e]);
      }
      out += "]\n";
    }
  }
  return out;
}

}  // namespace engine::nrbf
