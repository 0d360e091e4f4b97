/*
 * Keeps typed settings in one in-memory map that mirrors a JSON file. Access goes through Loaded,
 * which reads the file on first use; the setters pass through Put, which skips an unchanged value,
 * to WriteThrough, which rewrites the whole file. Load and write failures are logged rather than
 * thrown, so the map goes on serving values for the session. The store is shared and takes no
 * lock, so calls must not overlap across threads.
 */
#include "engine/persist/player_prefs.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "engine/clr/collections.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json.h"

namespace engine {
namespace {

enum class Kind { Int, Float, String };

struct Entry {
  Kind kind = Kind::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  // Bitwise for floats, so -0 and a NaN count as changes worth writing.
  bool SameAs(const Entry& other) const {
    // Int 1 and Float 1 differ, since the type is written to the file along with the value.
    if (kind != other.kind) return false;
    switch (kind) {
      case Kind::Int: return intValue == other.intValue;
      // 0 and -0 are equal under ==, so the sign is compared separately. NaN equals nothing,
      // itself included, so two NaNs of the same sign are matched by isnan; without that, setting
      // NaN again would rewrite the file each time.
      case Kind::Float: return std::signbit(floatValue) == std::signbit(other.floatValue) &&
                               (floatValue == other.floatValue || (std::isnan(floatValue) && std::isnan(other.floatValue)));
      case Kind::String: return stringValue == other.stringValue;
    }
    return false;
  }
};

// A path is set only after the file was read and decoded, gave no bytes, or was moved aside.
// WriteThrough refuses to write without one, which keeps a file that could not be read from being
// overwritten.
struct Store {
  bool loaded = false;
  std::optional<std::string> path;  // none when the file cannot be used this session
  OrderedMap<std::string, Entry> entries;
  bool dirty = false;  // memory holds changes the file does not
};

Store& store() {
  static Store s;
  return s;
}

constexpr const char* kFileName = "prefs.json";

// The mapping is one-way: "a@b" and "a_b" name the same entry, and the later write wins.
std::string MapKey(std::string_view key) {
  std::string mapped(key);
  for (char& c : mapped)
    if (c == '@') c = '_';
  return mapped;
}

// The shortest text that reads back to the same float, or the exact widened value when the
// double-then-float reading of that text could round differently.
json::Value EncodeFloat(float f) {
  // JSON has no number for these three, so they are stored as strings; DecodeFloat accepts exactly
  // the same spellings.
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char text[64];
  // For 0.1f the text is "0.1", so the file holds 0.1 instead of the widened 0.10000000149011612.
  auto written = std::to_chars(text, text + sizeof text, f);
  double shortest = 0.0;
  auto read = std::from_chars(text, written.ptr, shortest);
  // Near the top of the range the short text can lie beyond FLT_MAX, which the reader rejects.
  if (written.ec == std::errc() && read.ec == std::errc() && std::fabs(shortest) <= static_cast<double>(FLT_MAX) &&
      static_cast<float>(shortest) == f)
    return shortest;
  // Widening a float to double is exact, so narrowing it on load gives f again. FLT_MAX itself
  // comes here: its short text 3.4028235e+38 is slightly above the true value, about
  // 3.40282347e+38.
  return static_cast<double>(f);
}

std::optional<float> DecodeFloat(const json::Value& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "NaN") return std::nanf("");
    if (s == "Infinity") return INFINITY;
    if (s == "-Infinity") return -INFINITY;
    return std::nullopt;
  }
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  // Written as a negated <= so that a NaN is refused too. The range check must precede the cast,
  // as converting a double beyond the float range is undefined.
  if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return std::nullopt;
  return static_cast<float>(d);
}

// Both branches read 64 bits and check the range before narrowing, so 2147483648 gives nothing
// instead of wrapping to a negative int. A number held as floating point matches neither branch
// and is refused.
std::optional<int> DecodeInt(const json::Value& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

// Decode reads back this same pair of fields, so a type name changed here must change there too,
// and files already saved under the old name would then be refused.
json::Value Encode(const Entry& e) {
  json::Value out = json::Value::object();
  switch (e.kind) {
    case Kind::Int:
      out["type"] = "int";
      out["value"] = e.intValue;
      break;
    case Kind::Float:
      out["type"] = "float";
      out["value"] = EncodeFloat(e.floatValue);
      break;
    case Kind::String:
      out["type"] = "string";
      out["value"] = e.stringValue;
      break;
  }
  return out;
}

// Any entry we would not have written makes the whole file suspect: it is kept aside, not half-read.
Entry Decode(const std::string& key, const json::Value& v) {
  // Only builds the exception; each use throws it, so the message names the key in every case.
  auto bad = [&](const std::string& why) { return SerializationException("preference '" + key + "' " + why); };
  if (!v.is_object()) throw bad("is a " + json::TypeName(v) + ", not an object");
  auto type = v.find("type");
  auto value = v.find("value");
  if (type == v.end() || !type->is_string()) throw bad("has no type");
  if (value == v.end()) throw bad("has no value");
  const auto& typeName = type->get_ref<const std::string&>();
  Entry e;
  if (typeName == "int") {
    auto i = DecodeInt(*value);
    if (!i.has_value()) throw bad("holds no 32-bit integer");
    e.kind = Kind::Int;
    e.intValue = i.value();
  } else if (typeName == "float") {
    auto f = DecodeFloat(*value);
    if (!f.has_value()) throw bad("holds no 32-bit float");
    e.kind = Kind::Float;
    e.floatValue = f.value();
  } else if (typeName == "string") {
    if (!value->is_string()) throw bad("holds no string");
    e.kind = Kind::String;
    e.stringValue = value->get<std::string>();
  } else {
    throw bad("has unknown type '" + typeName + "'");
  }
  return e;
}

// All or nothing: an exception from one entry leaves this function and the partly filled map is
// discarded.
OrderedMap<std::string, Entry> DecodeFile(const std::string& bytes) {
  json::Value root = json::Parse(bytes);
  if (!root.is_object()) throw SerializationException("the file holds a " + json::TypeName(root) + ", not an object");
  OrderedMap<std::string, Entry> entries;
  for (const auto& [key, value] : root.items()) entries.Set(key, Decode(key, value));
  return entries;
}

void Load() {
  Store& s = store();
  // Changes in memory that were not yet written are dropped here. Marking the store loaded before
  // any step that can fail means a failed load is not repeated, and logged again, on every access.
  s = Store{};
  s.loaded = true;
  std::string path;
  try {
    path = PathCombine(DataFolder::Path(), kFileName);
  } catch (const std::exception& e) {
    Debug::LogError("Preferences will not be saved: " + DescribeException(e));
    return;
  }
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytes(path);
    // With no bytes the map stays empty but the path is still set, so the first change can create
    // the file. The map is assigned only once the whole file has decoded.
    if (bytes.has_value()) s.entries = DecodeFile(bytes.value());
    s.path = path;
    return;
  } catch (const IOException& e) {
    // The file may be fine (a permission, a bad mount): leave it where it is and never write over it.
    s.entries.Clear();
    Debug::LogError("Preferences will not be saved: " + DescribeException(e));
  } catch (const std::exception& e) {
    s.entries.Clear();
    try {
      // The path is set only after this returns, so the next write starts a new file in place of
      // the one moved aside.
      KeepAside(path, DescribeException(e));
      s.path = path;
    } catch (const std::exception& asideError) {
      // Writing now would overwrite the only copy of what the player had.
      Debug::LogError("Preferences will not be saved: " + DescribeException(asideError));
    }
  }
}

Store& Loaded() {
  if (!store().loaded) Load();
  return store();
}

void WriteThrough() {
  Store& s = Loaded();
  // Set before the attempt and cleared only after the write returns. A failure therefore leaves it
  // set, and the next Put, DeleteAll or Save tries again.
  s.dirty = true;
  if (!s.path.has_value()) {
    Debug::LogError("Preferences not saved: no usable preferences file this session");
    return;
  }
  try {
    json::Value root = json::Value::object();
    for (const auto& [key, entry] : s.entries) root[key] = Encode(entry);
    WriteFileAtomic(s.path.value(), json::Dump(root));
    s.dirty = false;
  } catch (const std::exception& e) {
    Debug::LogError("Preferences not saved: " + DescribeException(e));
  }
}

void Put(std::string_view key, Entry entry) {
  Store& s = Loaded();
  std::string mapped = MapKey(key);
  // A second SetInt("a@b", 3) finds an equal entry under "a_b" and stops here. If the first write
  // failed, dirty is still set and the second call goes on to write.
  if (const Entry* old = s.entries.Find(mapped); old != nullptr && old->SameAs(entry) && !s.dirty) return;
  s.entries.Set(mapped, std::move(entry));
  WriteThrough();
}

// The pointer refers into the store, so it must not be kept across a change or reload; the getters
// copy the value out at once.
const Entry* Lookup(std::string_view key, Kind kind) {
  const Entry* e = Loaded().entries.Find(MapKey(key));
  return e != nullptr && e->kind == kind ? e : nullptr;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Entry e;
  e.kind = Kind::Int;
  e.intValue = value;
  Put(key, std::move(e));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Entry* e = Lookup(key, Kind::Int);
  return e != nullptr ? e->intValue : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Entry e;
  e.kind = Kind::Float;
  e.floatValue = value;
  Put(key, std::move(e));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Entry* e = Lookup(key, Kind::Float);
  return e != nullptr ? e->floatValue : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Entry e;
  e.kind = Kind::String;
  e.stringValue = std::string(value);
  Put(key, std::move(e));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Entry* e = Lookup(key, Kind::String);
  return e != nullptr ? e->stringValue : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().entries.ContainsKey(MapKey(key)); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (Loaded().entries.Remove(MapKey(key))) WriteThrough();
}

void PlayerPrefs::DeleteAll() {
  Store& s = Loaded();
  // An empty map with dirty set still needs writing: the file may hold entries whose deletion
  // failed to reach it.
  if (s.entries.Count() == 0 && !s.dirty) return;
  s.entries.Clear();
  WriteThrough();
}

void PlayerPrefs::Save() {
  if (Loaded().dirty) WriteThrough();
}

// Clears without reading, so the file is opened at the next access; ReloadFromDisk reads it at
// once.
void PlayerPrefs::ResetForTests() { store() = Store{}; }

const char* PlayerPrefs::FileName() { return kFileName; }

void PlayerPrefs::ReloadFromDisk() { Load(); }

}  // namespace engine
