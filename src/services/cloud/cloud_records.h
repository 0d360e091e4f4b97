#pragma once
// The JSON records of the cloud backend's calls, read and written with JsonUtility: the base reply's
// `error` first, then each record's own fields.
#include <string>
#include <string_view>

#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "engine/serial/json_utility.h"

struct CloudResponse {
  std::string error;
  bool HasError() const { return !error.empty(); }
};

struct NoCloudBase {};

// ToJson and Parse for every record; Parse throws ArgumentException for text that is not a JSON object.
// One chain of single bases, so the base's `error` sits where the reflection table expects it.
template <class T, class Base = NoCloudBase>
struct CloudRecord : Base {
  std::string ToJson() const { return engine::JsonUtility::ToJson(static_cast<const T&>(*this)); }
  static T Parse(std::string_view json) { return engine::JsonUtility::FromJson<T>(json); }
};

struct EntryRequest : CloudRecord<EntryRequest> {
  ENGINE_RECORD(EntryRequest)
  std::string id;
  static void Describe(engine::TypeBuilder<EntryRequest>& t) { t.Field("id", &EntryRequest::id); }
};

struct SubmitValueRequest : CloudRecord<SubmitValueRequest> {
  ENGINE_RECORD(SubmitValueRequest)
  std::string id;
  int value = 0;
  static void Describe(engine::TypeBuilder<SubmitValueRequest>& t) {
    t.Field("id", &SubmitValueRequest::id).Field("value", &SubmitValueRequest::value);
  }
};

struct EntryReply : CloudRecord<EntryReply, CloudResponse> {
  ENGINE_RECORD(EntryReply)
  std::string id;
  int value = 0;
  std::string note;
  static void Describe(engine::TypeBuilder<EntryReply>& t) {
    t.Field("error", &EntryReply::error).Field("id", &EntryReply::id).Field("value", &EntryReply::value)
        .Field("note", &EntryReply::note);
  }
};

struct EntryListReply : CloudRecord<EntryListReply, CloudResponse> {
  ENGINE_RECORD(EntryListReply)
  engine::List<EntryReply> entries;
  static void Describe(engine::TypeBuilder<EntryListReply>& t) {
    t.Field("error", &EntryListReply::error).Field("entries", &EntryListReply::entries);
  }
};

struct SubmitValueReply : CloudRecord<SubmitValueReply, CloudResponse> {
  ENGINE_RECORD(SubmitValueReply)
  int value = 0;
  static void Describe(engine::TypeBuilder<SubmitValueReply>& t) {
    t.Field("error", &SubmitValueReply::error).Field("value", &SubmitValueReply::value);
  }
};

struct CloudFileReply : CloudRecord<CloudFileReply, CloudResponse> {
  ENGINE_RECORD(CloudFileReply)
  std::string content;
  static void Describe(engine::TypeBuilder<CloudFileReply>& t) {
    t.Field("error", &CloudFileReply::error).Field("content", &CloudFileReply::content);
  }
};

// A reply record for text that could not be read as one: its `error` says why, so the caller still
// hears of the call.
template <class T>
T ParseCloudReply(std::string_view text) {
  try {
    return T::Parse(text);
  } catch (const std::exception& e) {
    T reply;
    reply.error = std::string("the reply is not a JSON object (") + e.what() + ")";
    return reply;
  }
}
