/*
 * Turns the player's missions into a binary object graph and back, and also into a text dump. A
 * table ties each mission class to a layout of its own members, and that one layout drives the
 * schema, the class records written, the values read and the dump. Reading goes from bytes through
 * the schema to a graph, then through one MissionReader that rebuilds each mission; writing goes
 * from the save data through one GraphBuilder to a graph and then to bytes. Both directions
 * address members by position, own members first and the shared base members after them, so the
 * orders in the member lists, OwnOf, SetOwn and the two classes must change together.
 */
#include "progression/missions/mission_records.h"

#include <unordered_map>
#include <variant>
#include <vector>

#include "core/progress/progress_records.h"
#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/collections.h"
#include "engine/serial/nrbf/dump.h"
#include "engine/serial/nrbf/reader.h"
#include "engine/serial/nrbf/writer.h"
#include "progression/missions/mission_kinds.h"

namespace nrbf = engine::nrbf;
using engine::Ptr;
using nrbf::FieldType;
using nrbf::Graph;
using nrbf::Handle;
using nrbf::MemberSchema;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

namespace {

// The kinds' own members come in these layouts.
enum class Shape { Counting, QuickRun, CleanRun, CleanStreak, Burst, Streak };

// One row of the table: the record name in the file, the layout of the class's own members, and a
// factory for a blank instance that the reader then fills.
struct MissionClass {
  const char* name;
  Shape shape;
  Ptr<Mission> (*make)();
};

// Widens the new object to Ptr<Mission>, so that every row can hold the same plain function
// pointer type.
template <class T>
Ptr<Mission> Make() {
  return engine::MakePlain<T>();
}

// The name comes from the class's own constant, so a row cannot pair one class's name with
// another's factory. The shape is still given by hand.
template <class T>
constexpr MissionClass Entry(Shape shape) {
  return {T::kClassName, shape, &Make<T>};
}

// The shape picks the static_cast in OwnOf and SetOwn, and nothing checks that cast at run time. A
// class listed as Counting must therefore derive from CountingMission, one listed as CleanRun from
// CleanRunMission, and both streak shapes from StreakMission. A class without a row can be neither
// read nor written.
constexpr MissionClass kClasses[] = {
    Entry<EventOneCountMission>(Shape::Counting),   Entry<TakedownCountMission>(Shape::Counting),
    Entry<UnraisedEventMission>(Shape::Counting),   Entry<CharacterStateMission>(Shape::Counting),
    Entry<SwipeCountMission>(Shape::Counting),      Entry<TakedownAllMission>(Shape::Counting),
    Entry<GatePassMission>(Shape::Counting),        Entry<SpecialMoveMission>(Shape::Counting),
    Entry<StateTakedownMission>(Shape::Counting),   Entry<FlaggedTakedownMission>(Shape::Counting),
    Entry<PickupCountMission>(Shape::Counting),     Entry<RunCountMission>(Shape::Counting),
    Entry<ScoreSumMission>(Shape::Counting),        Entry<PowerUpUseMission>(Shape::Counting),
    Entry<MoveCountMission>(Shape::Counting),       Entry<TreasureCountMission>(Shape::Counting),
    Entry<GoalReachedMission>(Shape::Counting),     Entry<QuickRunMission>(Shape::QuickRun),
    Entry<CleanRunMission>(Shape::CleanRun),        Entry<CleanRunMissionB>(Shape::CleanRun),
    Entry<CleanRunMissionC>(Shape::CleanRun),       Entry<CleanRunMissionD>(Shape::CleanRun),
    Entry<CleanStreakMission>(Shape::CleanStreak),  Entry<TakedownBurstMission>(Shape::Burst),
    Entry<TakedownStreakMission>(Shape::Streak),
};

// Compares the text, not the pointers, and gives null for an unknown name. The reader and the
// builder turn that null into an exception, while the dump carries on with the base members alone.
const MissionClass* FindClass(std::string_view name) {
  for (const MissionClass& c : kClasses)
    if (name == c.name) return &c;
  return nullptr;
}

// A member's name and the file's type for it; the schema and the writer's class records both come from here.
struct Member {
  const char* name;
  enum class Type { Int32, Boolean, Single, DateTime, Reward, FloatQueue } type;
};
using T = Member::Type;

// The position in each list is the member's index in the file and in Fields, so reordering a list
// changes the file's layout. The lists are function statics, which keeps the returned reference
// valid for the whole run.
const std::vector<Member>& OwnMembers(Shape shape) {
  static const std::vector<Member> kCounting = {{"target", T::Int32}, {"count", T::Int32}};
  static const std::vector<Member> kQuickRun = {
      {"duration", T::Single}, {"runStart", T::Single}, {"runEnd", T::Single}};
  static const std::vector<Member> kCleanRun = {{"failed", T::Boolean}};
  // Holds the same three StreakMission fields as kStreak, but with failed before count. The two
  // shapes stay apart because the order is part of the file's layout.
  static const std::vector<Member> kCleanStreak = {{"target", T::Int32}, {"failed", T::Boolean}, {"count", T::Int32}};
  static const std::vector<Member> kBurst = {
      {"target", T::Int32}, {"window", T::Single}, {"count", T::Int32}, {"hitTimes", T::FloatQueue}};
  static const std::vector<Member> kStreak = {{"target", T::Int32}, {"count", T::Int32}, {"failed", T::Boolean}};
  switch (shape) {
    case Shape::Counting: return kCounting;
    case Shape::QuickRun: return kQuickRun;
    case Shape::CleanRun: return kCleanRun;
    case Shape::CleanStreak: return kCleanStreak;
    case Shape::Burst: return kBurst;
    case Shape::Streak: return kStreak;
  }
  // Reached only by a value outside the enum, since every shape has a case above.
  return kCounting;
}

// The members every mission shares, stored after its own ones. Read and Of use this order by hand:
// kind is base index 0 and rewardClaimed is base index 5.
const std::vector<Member> kBaseMembers = {{"kind", T::Int32},         {"done", T::Boolean},
                                          {"reward", T::Reward},      {"startTime", T::DateTime},
                                          {"expiryTime", T::DateTime}, {"rewardClaimed", T::Boolean}};

const std::string kLibrary(kRecordLibrary);

// The schema's view of a member type, used when reading. TypeOf is its counterpart for writing, so
// a new Member::Type needs a case in both; without one it would be treated as Int32.
FieldType FieldOf(T type) {
  switch (type) {
    case T::Int32: return FieldType::Of(PrimitiveType::Int32);
    case T::Boolean: return FieldType::Of(PrimitiveType::Boolean);
    case T::Single: return FieldType::Of(PrimitiveType::Single);
    case T::DateTime: return FieldType::Of(PrimitiveType::DateTime);
    case T::Reward: return FieldType::Class("Reward");
    case T::FloatQueue: return FieldType::QueueOf(FieldType::Of(PrimitiveType::Single));
  }
  return FieldType::Of(PrimitiveType::Int32);
}

// The type as it goes into a written class record. Unlike FieldOf, a class type here also names
// its library.
TypeRef TypeOf(T type) {
  switch (type) {
    case T::Int32: return TypeRef::Primitive(PrimitiveType::Int32);
    case T::Boolean: return TypeRef::Primitive(PrimitiveType::Boolean);
    case T::Single: return TypeRef::Primitive(PrimitiveType::Single);
    case T::DateTime: return TypeRef::Primitive(PrimitiveType::DateTime);
    case T::Reward: return TypeRef::Class("Reward", kLibrary);
    case T::FloatQueue:
      return nrbf::CollectionMemberType(nrbf::CollectionKind::Queue, TypeRef::Primitive(PrimitiveType::Single));
  }
  return TypeRef::Primitive(PrimitiveType::Int32);
}

// Keeps the list's order, which the positional reads in MissionReader depend on.
std::vector<MemberSchema> SchemaMembers(const std::vector<Member>& members) {
  std::vector<MemberSchema> out;
  for (const Member& m : members) out.push_back({m.name, FieldOf(m.type)});
  return out;
}

// A kind's own member values, in the order of OwnMembers: Int32, Boolean, Single or a float queue.
using Field = std::variant<int, bool, float, std::vector<float>>;
using Fields = std::vector<Field>;

// Copies the mission's own members out in the order of OwnMembers for the same shape. The variant
// alternative must match the listed type too: target goes in as int, window as float. SetOwn is
// the exact reverse.
Fields OwnOf(const Mission& m, Shape shape) {
  switch (shape) {
    case Shape::Counting: {
      const auto& c = static_cast<const CountingMission&>(m);
      return {c.target, c.count};
    }
    case Shape::QuickRun: {
      const auto& q = static_cast<const QuickRunMission&>(m);
      return {q.duration, q.runStart, q.runEnd};
    }
    case Shape::CleanRun: return {static_cast<const CleanRunMission&>(m).failed};
    case Shape::CleanStreak: {
      const auto& s = static_cast<const StreakMission&>(m);
      return {s.target, s.failed, s.count};
    }
    case Shape::Burst: {
      const auto& b = static_cast<const TakedownBurstMission&>(m);
      // The hit times are copied into a plain vector, so the variant does not depend on the
      // mission's own container type.
      return {b.target, b.window, b.count, std::vector<float>(b.hitTimes.begin(), b.hitTimes.end())};
    }
    case Shape::Streak: {
      const auto& s = static_cast<const StreakMission&>(m);
      return {s.target, s.count, s.failed};
    }
  }
  return {};
}

// Expects one value per entry of OwnMembers, each holding the listed type. A wrong alternative
// makes std::get throw, but the index itself is not checked; Read meets this by pushing exactly
// one value for each own member.
void SetOwn(Mission& m, Shape shape, const Fields& f) {
  const auto i = [&f](std::size_t n) { return std::get<int>(f[n]); };
  const auto b = [&f](std::size_t n) { return std::get<bool>(f[n]); };
  const auto r = [&f](std::size_t n) { return std::get<float>(f[n]); };
  switch (shape) {
    case Shape::Counting: {
      auto& c = static_cast<CountingMission&>(m);
      c.target = i(0);
      c.count = i(1);
      break;
    }
    case Shape::QuickRun: {
      auto& q = static_cast<QuickRunMission&>(m);
      q.duration = r(0);
      q.runStart = r(1);
      q.runEnd = r(2);
      break;
    }
    case Shape::CleanRun: static_cast<CleanRunMission&>(m).failed = b(0); break;
    case Shape::CleanStreak: {
      auto& s = static_cast<StreakMission&>(m);
      s.target = i(0);
      s.failed = b(1);
      s.count = i(2);
      break;
    }
    case Shape::Burst: {
      auto& t = static_cast<TakedownBurstMission&>(m);
      t.target = i(0);
      t.window = r(1);
      t.count = i(2);
      // Index 3 is hitTimes, the last of the four Burst members. assign replaces whatever the new
      // mission held, so an empty queue leaves it with no hits.
      const auto& hits = std::get<std::vector<float>>(f[3]);
      t.hitTimes.assign(hits.begin(), hits.end());
      break;
    }
    case Shape::Streak: {
      auto& s = static_cast<StreakMission&>(m);
      s.target = i(0);
      s.count = i(1);
      s.failed = b(2);
      break;
    }
  }
}

// Rebuilds missions from one graph. A single reader must serve the whole graph, because its table
// of missions already read is what lets a list entry and a slot come back as the same object.
class MissionReader {
 public:
  explicit MissionReader(const Graph& g) : g_(g) {}

  // A null value gives an empty pointer, which is how an empty slot is read. An unknown class or a
  // wrong member count throws before any mission is made.
  Ptr<Mission> Read(Value v) {
    if (v.IsNull()) return Ptr<Mission>();
    const Handle h = v.AsObject();
    // The same object twice (a MemberReference) stays one mission.
    if (auto it = seen_.find(h.index); it != seen_.end()) return it->second;
    const nrbf::ClassInfo& info = g_.ClassOf(h);
    const MissionClass* cls = FindClass(info.name);
    if (!cls) throw engine::SerializationException("'" + info.name + "' is no mission class");
    const std::vector<Member>& own = OwnMembers(cls->shape);
    const std::span<const Value> m = g_.Members(h);
    // Guards all the indexing below. A Counting mission has 2 own and 6 base members, so exactly 8
    // are accepted; a Burst mission has 4 and 6, so 10.
    if (m.size() != own.size() + kBaseMembers.size())
      throw engine::SerializationException(info.name + " has " + std::to_string(m.size()) + " members");
    Ptr<Mission> mission = cls->make();
    // Records the mission under its object index, so that a later reference finds this instance
    // instead of making a second one with separate progress.
    seen_.emplace(h.index, mission);
    Fields values;
    for (std::size_t i = 0; i < own.size(); ++i) values.push_back(ReadField(own[i].type, m[i]));
    SetOwn(*mission, cls->shape, values);
    // Skips the own members, so the base indexes are the same for every shape. For a Counting
    // mission base[0] is m[2], the kind, and base[5] is m[7], rewardClaimed.
    const std::span<const Value> base = m.subspan(own.size());
    mission->kind = static_cast<MissionKind>(base[0].AsInt32());
    mission->done = base[1].AsBoolean();
    mission->reward = ReadReward(base[2]);
    mission->startTime = ReadDate(base[3], info.name, "start");
    mission->expiryTime = ReadDate(base[4], info.name, "expiry");
    mission->rewardClaimed = base[5].AsBoolean();
    return mission;
  }

 private:
  // A date out of the class library's range is a fault of the file, not of the caller.
  static engine::DateTime ReadDate(Value v, const std::string& record, const char* which) {
    // Callers of the reader then get a SerializationException for a bad date as for other
    // malformed content, with the record and the date named in the message.
    try {
      return engine::DateTime::FromBinaryRaw(v.AsDateTime());
    } catch (const engine::ArgumentException& e) {
      throw engine::SerializationException(record + " has a " + which + " date out of range: " + e.Message());
    }
  }

  // Reads one own member into the alternative that SetOwn will ask for. What falls out of the
  // switch is the float queue, since no own member is listed as Reward or DateTime.
  Field ReadField(T type, Value v) {
    switch (type) {
      case T::Int32: return v.AsInt32();
      case T::Boolean: return v.AsBoolean();
      case T::Single: return v.AsSingle();
      default: break;
    }
    std::vector<float> times;
    // A null queue is accepted and gives an empty list of times.
    if (!v.IsNull())
      for (const Value t : nrbf::QueueItems(g_, v.AsObject())) times.push_back(t.AsSingle());
    return times;
  }

  // Makes a new Reward at each call and keeps no table of them, so missions do not share reward
  // objects after a load. A null reward stays null, and so does a null item inside a reward.
  Ptr<Reward> ReadReward(Value v) {
    if (v.IsNull()) return Ptr<Reward>();
    const std::span<const Value> r = g_.Members(v.AsObject());
    if (r.size() != 2) throw engine::SerializationException("Reward has " + std::to_string(r.size()) + " members");
    Ptr<ItemState> item;
    if (!r[1].IsNull()) {
      const std::span<const Value> s = g_.Members(r[1].AsObject());
      if (s.size() != 2) throw engine::SerializationException("ItemState has " + std::to_string(s.size()) + " members");
      item = engine::MakePlain<ItemState>();
      // The id is optional: a null in the file leaves it without a value, which is not the same as
      // an empty string.
      if (!s[0].IsNull()) item->id.emplace(g_.StringOf(s[0].AsObject()));
      item->unlocked = s[1].AsBoolean();
    }
    return engine::MakePlain<Reward>(r[0].AsInt32(), item);
  }

  // Borrowed, so the graph must outlive the reader.
  const Graph& g_;
  // Keyed by the object's index in the graph.
  std::unordered_map<std::uint32_t, Ptr<Mission>> seen_;
};

// Fills a graph from the save data. One builder serves one Build, since written_ holds handles
// into that graph and is not emptied when Build clears it.
class GraphBuilder {
 public:
  explicit GraphBuilder(Graph& g) : g_(g) {}

  void Build(const MissionSaveData& data) {
    g_.Clear();
    const TypeRef mission = TypeRef::Class("Mission", kLibrary);
    const int root_class = g_.AddClass({std::string(kMissionRootRecord),
                                        kLibrary,
                                        {{"missions", nrbf::CollectionMemberType(nrbf::CollectionKind::List, mission)},
                                         {"slotMission1", mission},
                                         {"slotMission2", mission},
                                         {"weeklyMission", mission}}});
    // The root object is created first and its members are set afterwards, once the missions they
    // point to have handles.
    const Handle root = g_.AddClassObject(root_class);
    g_.set_root(root);
    std::vector<Value> listed;
    // Empty list entries are kept as nulls, so the list has the same length and positions after a
    // load.
    for (const Ptr<Mission>& m : data.missions) listed.push_back(Of(m));
    g_.SetMember(root, 0, Value::Of(nrbf::AddList(g_, mission, listed)));
    // A slot mission that is also in the list was already written there, so this only stores a
    // reference to the same object.
    g_.SetMember(root, 1, Of(data.slotMission1));
    g_.SetMember(root, 2, Of(data.slotMission2));
    g_.SetMember(root, 3, Of(data.weeklyMission));
  }

 private:
  // Gives the reference to a mission, writing its object the first time it is met. An empty
  // pointer gives a null value.
  Value Of(const Ptr<Mission>& m) {
    if (!m) return Value();
    // Identity is the object's address, not its contents: two equal but separate missions are
    // written as two objects.
    if (auto it = written_.find(m.Shared().get()); it != written_.end()) return Value::Of(it->second);
    const MissionClass* cls = FindClass(m->ClassName());
    // One mission without a record stops the whole write, so WriteMissionFile returns no partial
    // bytes.
    if (!cls) throw engine::SerializationException("a mission of kind " + std::to_string(static_cast<int>(m->kind)) +
                                                   " has no record in the mission file");
    const std::vector<Member>& own = OwnMembers(cls->shape);
    nrbf::ClassInfo info{cls->name, kLibrary, {}};
    // Own members first, as the formatter writes a derived class.
    for (const Member& member : own) info.members.push_back({member.name, TypeOf(member.type)});
    for (const Member& member : kBaseMembers) info.members.push_back({member.name, TypeOf(member.type)});
    const Handle h = g_.AddClassObject(g_.AddClass(std::move(info)));
    written_.emplace(m.Shared().get(), h);
    const Fields values = OwnOf(*m, cls->shape);
    // One running index crosses from the own values to the base ones and must follow the order of
    // info.members. For a Counting mission target and count take 0 and 1, kind takes 2 and
    // rewardClaimed takes 7.
    int i = 0;
    for (const Field& field : values) g_.SetMember(h, i++, ValueOf(field));
    g_.SetMember(h, i++, Value::Int32(static_cast<int>(m->kind)));
    g_.SetMember(h, i++, Value::Boolean(m->done));
    g_.SetMember(h, i++, RewardOf(m->reward));
    g_.SetMember(h, i++, Value::DateTime(m->startTime.ToBinaryRaw()));
    g_.SetMember(h, i++, Value::DateTime(m->expiryTime.ToBinaryRaw()));
    g_.SetMember(h, i++, Value::Boolean(m->rewardClaimed));
    return Value::Of(h);
  }

  // The counterpart of ReadField. An empty list of times is written as a queue with no items, not
  // as null.
  Value ValueOf(const Field& field) {
    if (const int* n = std::get_if<int>(&field)) return Value::Int32(*n);
    if (const bool* b = std::get_if<bool>(&field)) return Value::Boolean(*b);
    if (const float* f = std::get_if<float>(&field)) return Value::Single(*f);
    std::vector<Value> items;
    for (const float t : std::get<std::vector<float>>(field)) items.push_back(Value::Single(t));
    return Value::Of(nrbf::AddQueue(g_, TypeRef::Primitive(PrimitiveType::Single), items));
  }

  // The two member positions here, and the two of ItemState below, are the ones ReadReward
  // indexes, and it refuses any other count.
  Value RewardOf(const Ptr<Reward>& reward) {
    if (!reward) return Value();
    const int reward_class = g_.AddClass(
        {"Reward",
         kLibrary,
         {{"amount", TypeRef::Primitive(PrimitiveType::Int32)}, {"item", TypeRef::Class("ItemState", kLibrary)}}});
    const Handle h = g_.AddClassObject(reward_class);
    g_.SetMember(h, 0, Value::Int32(reward->Amount()));
    if (const Ptr<ItemState>& item = reward->Item()) {
      const int item_class = g_.AddClass({"ItemState",
                                          kLibrary,
                                          {{"id", TypeRef::String()},
                                           {"unlocked", TypeRef::Primitive(PrimitiveType::Boolean)}}});
      const Handle s = g_.AddClassObject(item_class);
      // An item without an id gets no value set for this member, and a reward without an item
      // likewise skips member 1.
      if (item->id) g_.SetMember(s, 0, Value::Of(g_.AddString(*item->id)));
      g_.SetMember(s, 1, Value::Boolean(item->unlocked));
      g_.SetMember(h, 1, Value::Of(s));
    }
    return Value::Of(h);
  }

  Graph& g_;
  // The raw pointers stay valid because the save data holds the missions for as long as Build
  // runs.
  std::unordered_map<const Mission*, Handle> written_;
};

const char* KindName(engine::DateTimeKind kind) {
  switch (kind) {
    case engine::DateTimeKind::Local: return "Local";
    case engine::DateTimeKind::Utc: return "Utc";
    case engine::DateTimeKind::Unspecified: break;
  }
  return "Unspecified";
}

// Shows ticks and kind together, so two dates with the same ticks but a different kind give
// different text.
std::string Time(const engine::DateTime& t) { return std::to_string(t.Ticks()) + "/" + KindName(t.Kind()); }

// Shows a class without a row as "Mission" and leaves out its own members instead of throwing, so
// the dump also works for a mission that cannot be written.
std::string DumpMission(const Ptr<Mission>& m) {
  if (!m) return "null";
  const MissionClass* cls = FindClass(m->ClassName());
  std::string out = std::string(cls ? cls->name : "Mission") + " kind=" + std::to_string(static_cast<int>(m->kind)) +
                    " done=" + (m->done ? "1" : "0") + " reward=";
  if (!m->reward) {
    out += "null";
  } else {
    out += std::to_string(m->reward->Amount());
    // A reward of 100 shows as "100" without an item and as "100:" with an item that has no id.
    // The item's unlocked flag is not shown.
    if (const Ptr<ItemState>& item = m->reward->Item()) out += ":" + item->id.value_or("");
  }
  out += " start=" + Time(m->startTime) + " expiry=" + Time(m->expiryTime);
  out += std::string(" claimed=") + (m->rewardClaimed ? "1" : "0");
  if (!cls) return out;
  const Fields values = OwnOf(*m, cls->shape);
  const std::vector<Member>& own = OwnMembers(cls->shape);
  for (std::size_t i = 0; i < own.size(); ++i) {
    out.append(" ").append(own[i].name).append("=");
    const Field& field = values[i];
    if (const int* n = std::get_if<int>(&field)) out += std::to_string(*n);
    else if (const bool* b = std::get_if<bool>(&field)) out += *b ? "1" : "0";
    else if (const float* f = std::get_if<float>(&field)) out += nrbf::FormatSingle(*f);
    else
      for (const float t : std::get<std::vector<float>>(field)) out.append(nrbf::FormatSingle(t)).append(",");
  }
  return out;
}

}  // namespace

// Each class passes only its own members, and the base members are passed once for all of them. A
// new row in kClasses therefore reaches the schema without a change here.
void AddMissionRecords(nrbf::Schema& schema) {
  schema.AddClass("Reward", {{"amount", FieldType::Of(PrimitiveType::Int32)}, {"item", FieldType::Class("ItemState")}});
  std::vector<nrbf::ClassSchema> derived;
  for (const MissionClass& c : kClasses) derived.push_back({c.name, SchemaMembers(OwnMembers(c.shape))});
  schema.AddDerivedClasses("Mission", SchemaMembers(kBaseMembers), std::move(derived));
  schema.AddClass(std::string(kMissionRootRecord), {{"missions", FieldType::ListOf(FieldType::Class("Mission"))},
                                                    {"slotMission1", FieldType::Class("Mission")},
                                                    {"slotMission2", FieldType::Class("Mission")},
                                                    {"weeklyMission", FieldType::Class("Mission")}});
}

// Built once, on the first call. It uses kBaseMembers and kLibrary, which are set up at program
// start, so it must not be called from another file's static initialisers.
const nrbf::Schema& MissionSchema() {
  static const nrbf::Schema schema = [] {
    nrbf::Schema s{kLibrary};
    // Added first, because the Reward record refers to ItemState by name.
    s.AddClass("ItemState", {{"id", FieldType::Text()}, {"unlocked", FieldType::Of(PrimitiveType::Boolean)}});
    AddMissionRecords(s);
    return s;
  }();
  return schema;
}

// Checks the root before touching its members: a root of another type throws InvalidCastException,
// while a wrong member count throws SerializationException.
MissionSaveData MissionsFromGraph(const Graph& g) {
  const Handle root = g.root();
  if (!g.IsClass(root) || g.ClassOf(root).name != kMissionRootRecord)
    throw engine::InvalidCastException("Unable to cast object of type '" + g.TypeNameOf(root) + "' to type '" +
                                       std::string(kMissionRootRecord) + "'.");
  const std::span<const Value> m = g.Members(root);
  if (m.size() != 4)
    throw engine::SerializationException("MissionSaveData has " + std::to_string(m.size()) + " members");
  MissionReader reader(g);
  MissionSaveData data;
  // A null list is read as no missions, and the slots are still read after it.
  if (!m[0].IsNull())
    for (const Value v : nrbf::ListItems(g, m[0].AsObject())) data.missions.Add(reader.Read(v));
  // The same reader as for the list, so a slot that refers to a listed mission gets that very
  // object, and progress made through one is seen through the other.
  data.slotMission1 = reader.Read(m[1]);
  data.slotMission2 = reader.Read(m[2]);
  data.weeklyMission = reader.Read(m[3]);
  return data;
}

MissionSaveData ReadMissionFile(std::string_view bytes) {
  // Made once and reused by later calls. MissionSchema's own static is finished before this one,
  // so it is also destroyed after it.
  static const nrbf::Reader reader(MissionSchema());
  return MissionsFromGraph(reader.Read(bytes));
}

// Builds the whole graph in memory before any bytes are made; a mission that cannot be recorded
// throws out of Build.
std::string WriteMissionFile(const MissionSaveData& data) {
  Graph g;
  GraphBuilder(g).Build(data);
  return nrbf::Writer().Write(g);
}

// Lists only the number of missions and the three slots in full, so a change to a mission that is
// in the list alone does not show up in the text.
std::string DumpMissions(const MissionSaveData& data) {
  return "missions=" + std::to_string(data.missions.Count()) + "\nslot1 " + DumpMission(data.slotMission1) +
         "\nslot2 " + DumpMission(data.slotMission2) + "\nweekly " + DumpMission(data.weeklyMission) + "\n";
}
