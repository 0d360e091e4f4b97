#pragma once
// The backend's typed calls over CloudBackendManager::Invoke: list the entries, get one entry, submit a
// value. Each `done` (which may be absent) runs exactly once with a reply record; a transport failure,
// an answer that is no JSON and the list function's error object all arrive as a reply whose `error`
// is set.
#include <functional>
#include <string>

#include "engine/object/mono_behaviour.h"
#include "services/cloud/cloud_records.h"

class CloudApi : public engine::MonoBehaviour {
  ENGINE_OBJECT(CloudApi, engine::MonoBehaviour)

 public:
  static engine::Ref<CloudApi> Instance();

  void GetEntries(std::function<void(const EntryListReply&)> done);
  void GetEntry(const std::string& id, std::function<void(const EntryReply&)> done);
  void SubmitValue(const std::string& id, int value, std::function<void(const SubmitValueReply&)> done);

  template <class T>
  static void InvokeCallback(const T& value, const std::function<void(const T&)>& done) {
    if (done) done(value);
  }

  // The list function's answer: a bare array of entries, or an object carrying `error`.
  static EntryListReply ParseEntryList(const std::string& text);
};
