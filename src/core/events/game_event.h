#pragma once
// An event raised through the bus: an integer code and an optional table of named, boxed parameters.
#include <string>
#include <type_traits>

#include "engine/clr/boxed.h"
#include "engine/clr/collections.h"
#include "engine/object/ref.h"

using ParamTable = engine::OrderedMap<std::string, engine::Boxed>;

namespace event_detail {
template <class T>
struct IsReference : std::false_type {};
template <class T>
struct IsReference<engine::Ptr<T>> : std::true_type {};
template <class T>
struct IsReference<engine::Ref<T>> : std::true_type {};
// Text is a reference in the class library: a missing one is none (empty), not an error.
template <>
struct IsReference<std::string> : std::true_type {};
}  // namespace event_detail

class GameEvent {
 public:
  explicit GameEvent(int code) : code_(code) {}
  // Keeps the caller's table object itself, which may be none.
  GameEvent(int code, engine::Ptr<ParamTable> table) : code_(code), params_(std::move(table)) {}
  virtual ~GameEvent() = default;

  int code() const { return code_; }
  const engine::Ptr<ParamTable>& params() const { return params_; }

  void EnsureParams();
  GameEvent& SetParam(const std::string& key, engine::Boxed value);
  bool HasParam(const std::string& key);
  // None when the key is absent.
  engine::Boxed GetValue(const std::string& key);
  // Value types: a missing key is a null reference, another stored type an invalid cast naming both.
  // Reference types (Ptr, Ref, text): none when missing.
  template <class T>
  T GetParam(const std::string& key) {
    engine::Boxed v = GetValue(key);
    if constexpr (event_detail::IsReference<T>::value) return v.As<T>();
    else return v.Unbox<T>();
  }

 private:
  int code_;
  engine::Ptr<ParamTable> params_;
};

// The parameter keys shared by raisers and listeners.
namespace EventKeys {
inline const std::string Position = "position";
inline const std::string State = "state";
inline const std::string EnemyKind = "enemyKind";
inline const std::string EnemyState = "enemyState";
inline const std::string PlayerState = "playerState";
inline const std::string PlayerStateFlag = "playerStateFlag";
inline const std::string PlayerFlag = "playerFlag";
inline const std::string Name = "name";
inline const std::string Value = "value";
inline const std::string Kind = "kind";
inline const std::string Amount = "amount";
inline const std::string Total = "total";
// Of a score added: the points that reached the run's total, 0 when no run was running to keep them.
inline const std::string Kept = "kept";
inline const std::string Spent = "spent";
inline const std::string Tag = "tag";
inline const std::string PowerUpType = "powerUpType";
inline const std::string Price = "price";
inline const std::string Success = "success";
inline const std::string Message = "message";
inline const std::string ObjectiveId = "objectiveId";
// The plain object an event 35 carries; nothing raises that event yet.
inline const std::string Subject = "subject";
}  // namespace EventKeys
