/*
 * Converts the progress records to and from a binary object graph, and into a text dump. Reading
 * checks the bytes against ProgressSchema, and ProgressFromGraph then copies the members out by
 * position. Writing goes the other way: GraphBuilder fills a graph and nrbf::Writer turns it into
 * bytes. The member order is therefore stated in the enums, in the schema and in GraphBuilder, and
 * the three have to agree. Null entries and objects listed twice within a list are preserved in
 * both directions.
 */
#include "core/progress/progress_records.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/collections.h"
#include "engine/serial/nrbf/dump.h"
#include "engine/serial/nrbf/reader.h"
#include "engine/serial/nrbf/writer.h"

namespace nrbf = engine::nrbf;
using engine::List;
using engine::Ptr;
using nrbf::FieldType;
using nrbf::Graph;
using nrbf::Handle;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

namespace {

// Member positions: the reader stores members in the schema's order below, whatever the file's order.
enum RootMember { kCoins, kCounter, kNamedCounts, kItemStates, kLevelResults };
// These follow the member order of the class of the same name in ProgressSchema; inserting a
// member means renumbering here and raising the count passed to ReadList.
enum NamedCountMember { kName, kCount };
enum ItemStateMember { kId, kUnlocked };
enum LevelResultMember { kLevelId, kBestTime, kNoFail, kCompleted };

// Marks an object that no list has numbered yet; 0 cannot serve, as it is the first real index.
constexpr std::uint32_t kUnseen = 0xFFFFFFFFu;

// The members of a record, checked to be as many as its class has in the schema.
std::span<const Value> Fields(const Graph& g, Handle h, std::size_t count) {
  // Callers index the span with fixed positions and the span does not check them, so the count has
  // to be right before any member is touched.
  const std::span<const Value> members = g.Members(h);
  if (members.size() != count)
    throw engine::SerializationException(g.ClassOf(h).name + " has " + std::to_string(members.size()) +
                                         " members, expected " + std::to_string(count));
  return members;
}

// The reset matters for LevelResult, whose levelId starts as an empty string: without it a null in
// the file would come back as empty text.
void ReadText(const Graph& g, Value v, std::optional<std::string>& out) {
  if (v.IsNull()) {
    out.reset();
  } else {
    out.emplace(g.StringOf(v.AsObject()));
  }
}

// Fills `out` from a List`1 member; an object listed twice becomes one shared Ptr. The records of a list
// share one allocation (each Ptr aliases its element), which keeps a large file's load fast.
template <class T, std::size_t kMembers, class Convert>
void ReadList(const Graph& g, Value list, std::vector<std::uint32_t>& first_index, List<Ptr<T>>& out, Convert convert) {
  if (list.IsNull()) return;
  const std::span<const Value> items = nrbf::ListItems(g, list.AsObject());
  // The first pass numbers the distinct objects in order of first appearance, which gives the size
  // of the block. For the items A, null, B, A it gives A index 0 and B index 1, so two records are
  // allocated for four entries.
  std::uint32_t unique = 0;
  for (const Value v : items) {
    if (v.IsNull()) continue;
    std::uint32_t& index = first_index.at(v.AsObject().index);
    if (index == kUnseen) index = unique++;
  }
  // The records start with their default values. The block is freed as a whole, when the last Ptr
  // to any of its records goes.
  const std::shared_ptr<T[]> block = std::make_shared<T[]>(unique);
  out.Items().reserve(items.size());
  // Counts the records filled so far. For A, null, B, A, the first A matches 0 and B matches 1, so
  // both are converted; the last A has index 0 while the counter is at 2, so its finished record
  // is reused.
  std::uint32_t converted = 0;
  for (const Value v : items) {
    if (v.IsNull()) {
      out.Add(Ptr<T>());
      continue;
    }
    const Handle h = v.AsObject();
    const std::uint32_t index = first_index.at(h.index);
    T* record = block.get() + index;
    if (index == converted) {  // first occurrences come in index order
      convert(Fields(g, h, kMembers), *record);
      ++converted;
    }
    out.Add(Ptr<T>(std::shared_ptr<T>(block, record)));
  }
}

// Does all its work in the constructor: it declares the four classes, adds the root, then lets
// List add each list with its records. It keeps only a reference to the graph, which has to
// outlive it. The vectors and the map are scratch space shared by the three List calls, so a make
// callback must not call List itself.
class GraphBuilder {
 public:
  // Builds into `graph`, emptied first.
  GraphBuilder(const PlayerProgressData& data, Graph& graph) : g_(graph) {
    g_.Clear();
    const std::string library(kRecordLibrary);
    const std::size_t entries = static_cast<std::size_t>(data.namedCounts.Count() + data.itemStates.Count() +
                                                         data.levelResults.Count());
    // Sized from the entry count, with null and repeated entries counted too: 100 entries ask for
    // 208, 816 and 1600.
    g_.Reserve(2 * entries + 8, 8 * entries + 16, 16 * entries);
    // SetMember addresses members by the enum positions, so they are declared in that order, and
    // with the schema's names so that the file can be read back.
    named_ = g_.AddClass({"NamedCount", library, {{"name", TypeRef::String()}, {"count", Int32()}}});
    item_ = g_.AddClass({"ItemState", library, {{"id", TypeRef::String()}, {"unlocked", Bool()}}});
    level_ = g_.AddClass({"LevelResult",
                          library,
                          {{"levelId", TypeRef::String()},
                           {"bestTime", TypeRef::Primitive(PrimitiveType::Single)},
                           {"noFail", Bool()},
                           {"completed", Bool()}}});
    const TypeRef named_type = TypeRef::Class("NamedCount", library);
    const TypeRef item_type = TypeRef::Class("ItemState", library);
    const TypeRef level_type = TypeRef::Class("LevelResult", library);
    const auto list = nrbf::CollectionKind::List;
    const int root_class = g_.AddClass({"PlayerProgressData",
                                        library,
                                        {{"coins", Int32()},
                                         {"counter", Int32()},
                                         {"namedCounts", nrbf::CollectionMemberType(list, named_type)},
                                         {"itemStates", nrbf::CollectionMemberType(list, item_type)},
                                         {"levelResults", nrbf::CollectionMemberType(list, level_type)}}});
    const Handle root = g_.AddClassObject(root_class);
    g_.set_root(root);
    g_.SetMember(root, kCoins, Value::Int32(data.coins));
    g_.SetMember(root, kCounter, Value::Int32(data.counter));
    // Each call of this callback adds another object to the graph, so List has to call it once per
    // distinct entry for sharing to survive.
    g_.SetMember(root, kNamedCounts, List(named_type, data.namedCounts, [this](const NamedCount& n) {
      const Handle h = g_.AddClassObject(named_);
      g_.SetMember(h, kName, Text(n.name));
      g_.SetMember(h, kCount, Value::Int32(n.count));
      return h;
    }));
    g_.SetMember(root, kItemStates, List(item_type, data.itemStates, [this](const ItemState& s) {
      const Handle h = g_.AddClassObject(item_);
      g_.SetMember(h, kId, Text(s.id));
      g_.SetMember(h, kUnlocked, Value::Boolean(s.unlocked));
      return h;
    }));
    g_.SetMember(root, kLevelResults, List(level_type, data.levelResults, [this](const LevelResult& l) {
      const Handle h = g_.AddClassObject(level_);
      g_.SetMember(h, kLevelId, Text(l.levelId));
      g_.SetMember(h, kBestTime, Value::Single(l.bestTime));
      g_.SetMember(h, kNoFail, Value::Boolean(l.noFail));
      g_.SetMember(h, kCompleted, Value::Boolean(l.completed));
      return h;
    }));
  }

  const Graph& graph() const { return g_; }

 private:
  static TypeRef Int32() { return TypeRef::Primitive(PrimitiveType::Int32); }
  static TypeRef Bool() { return TypeRef::Primitive(PrimitiveType::Boolean); }

  // A missing text becomes the default Value, which stands for null, while an empty text becomes a
  // real string object, so the two stay distinct in the file.
  Value Text(const std::optional<std::string>& text) {
    if (!text.has_value()) return Value();
    return Value::Of(g_.AddString(text.value()));
  }

  // An entry whose object is shared with anything else may be listed twice; those are found by their
  // addresses: strictly increasing (as a list read from a file is) means no repeats, else they are sorted.
  template <class T, class Make>
  Value List(const TypeRef& element, const engine::List<Ptr<T>>& entries, Make make) {
    // The previous list's leftovers have to go, or its addresses would be taken for entries of
    // this one; clearing the vectors keeps their capacity.
    repeated_.clear();
    candidates_.clear();
    // An entry with a single owner cannot be listed twice, so it needs no check. Records read from
    // a file share one block and its use count, so there a count above one does not by itself mean
    // a repeat.
    for (const Ptr<T>& entry : entries)
      if (entry && entry.Shared().use_count() > 1) candidates_.push_back(entry.Shared().get());
    // With less_equal, equal neighbours count as unsorted too. Addresses 10, 20, 30 pass and skip
    // the sort; 10, 20, 20 fail and leave 20 in repeated_.
    if (!std::is_sorted(candidates_.begin(), candidates_.end(), std::less_equal<>())) {
      std::sort(candidates_.begin(), candidates_.end());
      // Sorting has put equal addresses side by side. The test against back() keeps an address
      // listed three times from being stored twice, and repeated_ comes out sorted, as the binary
      // search below requires.
      for (std::size_t i = 1; i < candidates_.size(); ++i)
        if (candidates_[i] == candidates_[i - 1] && (repeated_.empty() || repeated_.back() != candidates_[i]))
          repeated_.push_back(candidates_[i]);
    }
    written_.clear();
    items_.clear();
    for (const Ptr<T>& entry : entries) {
      if (!entry) {
        items_.push_back(Value());
        continue;
      }
      const void* address = entry.Shared().get();
      if (!repeated_.empty() && std::binary_search(repeated_.begin(), repeated_.end(), address)) {
        // The first occurrence inserts an empty handle and fills it from make; later ones find the
        // handle and point at the same object. The callbacks do not touch written_, so the
        // iterator stays valid across the call.
        const auto [it, added] = written_.try_emplace(address, Handle{});
        if (added) it->second = make(*entry);
        items_.push_back(Value::Of(it->second));
      } else {
        items_.push_back(Value::Of(make(*entry)));
      }
    }
    return Value::Of(nrbf::AddList(g_, element, items_));
  }

  Graph& g_;
  int named_ = 0, item_ = 0, level_ = 0;
  std::vector<Value> items_;
  std::vector<const void*> candidates_;
  std::vector<const void*> repeated_;
  std::unordered_map<const void*, Handle> written_;
};

// The null is printed without quotes, so it differs from a text that reads "null".
std::string QuoteOrNull(const std::optional<std::string>& text) {
  return text.has_value() ? nrbf::QuoteText(text.value()) : "null";
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays good. The order
// of members is part of the contract with ProgressFromGraph, which picks them by position and not
// by name.
const nrbf::Schema& ProgressSchema() {
  static const nrbf::Schema schema = [] {
    const FieldType text = FieldType::Text();
    const FieldType int32 = FieldType::Of(PrimitiveType::Int32);
    const FieldType boolean = FieldType::Of(PrimitiveType::Boolean);
    nrbf::Schema s{std::string(kRecordLibrary)};
    s.AddClass("NamedCount", {{"name", text}, {"count", int32}});
    s.AddClass("ItemState", {{"id", text}, {"unlocked", boolean}});
    s.AddClass("LevelResult", {{"levelId", text},
                               {"bestTime", FieldType::Of(PrimitiveType::Single)},
                               {"noFail", boolean},
                               {"completed", boolean}});
    s.AddClass("PlayerProgressData", {{"coins", int32},
                                      {"counter", int32},
                                      {"namedCounts", FieldType::ListOf(FieldType::Class("NamedCount"))},
                                      {"itemStates", FieldType::ListOf(FieldType::Class("ItemState"))},
                                      {"levelResults", FieldType::ListOf(FieldType::Class("LevelResult"))}});
    return s;
  }();
  return schema;
}

Ptr<PlayerProgressData> ReadProgressFile(std::string_view bytes, nrbf::ReadStats* stats) {
  // Built on the first read and shared by later ones, so the schema is not processed again for
  // each file.
  static const nrbf::Reader reader(ProgressSchema());
  return ProgressFromGraph(reader.Read(bytes, stats));
}

Ptr<PlayerProgressData> ProgressFromGraph(const Graph& g) {
  const Handle root = g.root();
  // The class is checked before the member count, so a wrong root is reported by its type and not
  // as a record with the wrong number of members.
  if (!g.IsClass(root) || g.ClassOf(root).name != "PlayerProgressData")
    throw engine::InvalidCastException("Unable to cast object of type '" + g.TypeNameOf(root) +
                                       "' to type 'PlayerProgressData'.");
  const std::span<const Value> m = Fields(g, root, 5);
  auto data = engine::MakePlain<PlayerProgressData>();
  data->coins = m[kCoins].AsInt32();
  data->counter = m[kCounter].AsInt32();
  // One slot per object in the graph, indexed by handle. The three lists share the table, which
  // needs every object to belong to one list only: an index given for one list means nothing in
  // the block of another.
  std::vector<std::uint32_t> first_index(static_cast<std::size_t>(g.ObjectCount()), kUnseen);
  // The number in the template arguments is the record's member count, which Fields enforces for
  // each entry before the callback uses its positions.
  ReadList<NamedCount, 2>(g, m[kNamedCounts], first_index, data->namedCounts, [&g](std::span<const Value> v, NamedCount& out) {
    ReadText(g, v[kName], out.name);
    out.count = v[kCount].AsInt32();
  });
  ReadList<ItemState, 2>(g, m[kItemStates], first_index, data->itemStates, [&g](std::span<const Value> v, ItemState& out) {
    ReadText(g, v[kId], out.id);
    out.unlocked = v[kUnlocked].AsBoolean();
  });
  ReadList<LevelResult, 4>(g, m[kLevelResults], first_index, data->levelResults, [&g](std::span<const Value> v, LevelResult& out) {
    ReadText(g, v[kLevelId], out.levelId);
    out.bestTime = v[kBestTime].AsSingle();
    out.noFail = v[kNoFail].AsBoolean();
    out.completed = v[kCompleted].AsBoolean();
  });
  return data;
}

// Each thread has its own scratch graph, so saves on two threads do not share one. GraphBuilder
// empties it first, so nothing of an earlier save reaches the bytes, and the temporary builder
// lives until Write has returned.
std::string WriteProgressFile(const PlayerProgressData& data) {
  // Saves come again and again: the graph keeps its memory between them instead of faulting fresh pages in.
  thread_local Graph scratch;
  return nrbf::Writer().Write(GraphBuilder(data, scratch).graph());
}

// Entries keep their list order. An object listed twice is printed twice, so the dump does not
// tell a shared object from an equal copy.
std::string DumpProgress(const PlayerProgressData& data) {
  std::string out = "coins=" + std::to_string(data.coins) + " counter=" + std::to_string(data.counter) + "\n";
  for (const Ptr<NamedCount>& n : data.namedCounts) {
    if (!n) {
      out += "count null\n";
      continue;
    }
    out += "count " + QuoteOrNull(n->name) + " " + std::to_string(n->count) + "\n";
  }
  for (const Ptr<ItemState>& i : data.itemStates) {
    if (!i) {
      out += "item null\n";
      continue;
    }
    out += "item " + QuoteOrNull(i->id) + " " + (i->unlocked ? "1" : "0") + "\n";
  }
  for (const Ptr<LevelResult>& l : data.levelResults) {
    if (!l) {
      out += "level null\n";
      continue;
    }
    // The flags are noFail and then completed, so a level finished without noFail ends in "0 1".
    out += "level " + QuoteOrNull(l->levelId) + " " + nrbf::FormatSingle(l->bestTime) + " " +
           (l->noFail ? "1" : "0") + " " + (l->completed ? "1" : "0") + "\n";
  }
  return out;
}
