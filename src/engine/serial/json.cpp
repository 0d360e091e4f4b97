/*
 * Turns JSON text into a Value tree and back, and reports bad input by line and column. Parse
 * feeds the text through the library's event parser into TreeBuilder, which places each value at
 * the root, at the end of the innermost open array or under the key last read. When a handler
 * returns false the parse stops, and Parse then asks the builder what went wrong before it scans
 * the text again to find the place.
 */
#include "engine/serial/json.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/clr/exceptions.h"

namespace engine::json {
namespace {

// Builds the tree from parse events. Unlike the library's own builder it reports where every error
// happened (number overflow included) and stops at kMaxDepth.
class TreeBuilder {
 public:
  using Int = Value::number_integer_t;
  using Unsigned = Value::number_unsigned_t;
  using Float = Value::number_float_t;
  using String = Value::string_t;
  using Binary = Value::binary_t;

  // The value handlers return whether the value found a place; false ends the parse.
  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool v) { return Put(v) != nullptr; }
  bool number_integer(Int v) { return Put(v) != nullptr; }
  bool number_unsigned(Unsigned v) { return Put(v) != nullptr; }
  bool number_float(Float v, const String&) { return Put(v) != nullptr; }
  bool string(String& v) { return Put(std::move(v)) != nullptr; }
  bool binary(Binary& v) { return Put(Value::binary(std::move(v))) != nullptr; }

  bool start_object(std::size_t) { return Open(Value::object()); }
  bool start_array(std::size_t) { return Open(Value::array()); }
  bool key(String& k) {
    // A repeated key keeps its first place and takes the last value.
    slot_ = &(*open_.back())[k];
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Number overflow arrives here too, as an exception without the "parse error" wording, so Reason
  // has two prefixes to strip.
  bool parse_error(std::size_t position, const std::string&, const Value::exception& ex) {
    errorPosition_ = position;
    errorText_ = ex.what();
    failed_ = true;
    return false;
  }

  Value& Root() { return root_; }
  bool Failed() const { return failed_; }
  bool TooDeep() const { return tooDeep_; }
  std::size_t ErrorPosition() const { return errorPosition_; }
  const std::string& ErrorText() const { return errorText_; }

 private:
  // Returns where the value now sits in the tree, so Open can go on filling a container in place.
  // Null means a value inside an object had no key before it.
  Value* Put(Value v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Value& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    if (slot_ == nullptr) return nullptr;  // the parser always sends a key first; be safe anyway
    *slot_ = std::move(v);
    Value* placed = slot_;
    // Each key serves one value; the next needs a key() call of its own.
    slot_ = nullptr;
    return placed;
  }

  bool Open(Value container) {
    // The check runs before the container is placed, so 512 may be open at once and the 513th is
    // refused. No parse_error follows such a stop, hence the separate flag.
    if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) {
      tooDeep_ = true;
      return false;
    }
    Value* placed = Put(std::move(container));
    if (placed == nullptr) return false;
    open_.push_back(placed);
    return true;
  }

  bool Close() {
    if (open_.empty()) return false;
    open_.pop_back();
    return true;
  }

  Value root_;
  // The containers still open, outermost first, as pointers into root_. They stay valid because
  // only the innermost one grows: a parent gets no new element until its child has closed.
  std::vector<Value*> open_;
  // Where the pending key's value goes; null when no key is waiting.
  Value* slot_ = nullptr;
  bool failed_ = false;
  bool tooDeep_ = false;
  std::size_t errorPosition_ = 0;
  std::string errorText_;
};

// The library's message without its "[json.exception...] parse error at ...: " preamble,
// since we give the position ourselves.
std::string Reason(const std::string& what) {
  std::string text = what;
  if (text.rfind("[json.exception.", 0) == 0) {
    std::size_t close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  if (text.rfind("parse error", 0) == 0) {
    std::size_t colon = text.find(": ");
    if (colon != std::string::npos) text.erase(0, colon + 2);
  }
  return text;
}

// Byte offset of the first bracket that opens past kMaxDepth.
std::size_t OffsetOfTooDeep(std::string_view text) {
  // Brackets inside strings don't count, and an escaped quote doesn't end a string. For 513
  // opening brackets in a row, depth reaches 513 at index 512, which is returned and shown as
  // column 513.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// In "é", bytes C3 A9, only A9 matches the 10xxxxxx pattern, so the pair takes one column.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string Position(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  // A byte-order mark is invisible in an editor, so it takes no column.
  if (lineStart == 0 && text.substr(0, 3) == "\xEF\xBB\xBF" && offset >= 3) lineStart = 3;
  std::size_t column = 1;
  for (std::size_t i = lineStart; i < offset; ++i)
    if (!IsContinuationByte(text[i])) ++column;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Value Parse(std::string_view text) {
  TreeBuilder builder;
  const char* begin = text.data();
  // The library's strict default applies, so anything but whitespace after the first value is an
  // error.
  bool ok = Value::sax_parse(begin, begin + text.size(), &builder);
  if (ok) return std::move(builder.Root());
  // This has to come first: a depth stop records no error position or text.
  if (builder.TooDeep())
    throw FormatException("Invalid JSON at " + Position(text, OffsetOfTooDeep(text)) + ": nesting deeper than " +
                          std::to_string(kMaxDepth) + " levels");
  // The parser counts the character it failed on, so the fault sits one byte before its count.
  std::size_t count = builder.ErrorPosition();
  // A count of 5 means offset 4; zero is kept as it is, since the unsigned subtraction would wrap.
  std::size_t offset = count == 0 ? 0 : count - 1;
  throw FormatException("Invalid JSON at " + Position(text, offset) + ": " +
                        (builder.Failed() ? Reason(builder.ErrorText()) : std::string("malformed input")));
}

std::string Dump(const Value& value, bool pretty) {
  // With the library's default handler, invalid UTF-8 would throw instead of being replaced.
  return value.dump(pretty ? 2 : -1, ' ', false, Value::error_handler_t::replace);
}

std::string TypeName(const Value& value) {
  switch (value.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::boolean: return "boolean";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float: return "number";
    case Value::value_t::string: return "string";
    case Value::value_t::array: return "array";
    case Value::value_t::object: return "object";
    case Value::value_t::binary: return "binary";
    case Value::value_t::discarded: return "discarded";
  }
  return "unknown";
}

}  // namespace engine::json
