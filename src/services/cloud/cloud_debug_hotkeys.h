#pragma once
// The developer's letter keys for the cloud backend: A lists the entries, Z gets the first test entry, E
// submits 250 for it, P reads the stored file (each logging its reply); S and D do the same get and
// submit for the second test entry without reading the reply. Only when the game was started with its
// developer option.
#include <functional>

#include "engine/object/mono_behaviour.h"
#include "services/cloud/cloud_records.h"

class CloudDebugHotkeys : public engine::MonoBehaviour {
  ENGINE_OBJECT(CloudDebugHotkeys, engine::MonoBehaviour)

 public:
  static constexpr int TestValue = 250;
  // Set by the front end from its developer option; off in every new engine.
  static inline bool developerKeys = false;

  void Update() override;

 private:
  static const std::function<void(const EntryListReply&)>& OnEntries();
  static const std::function<void(const EntryReply&)>& OnEntry();
  static const std::function<void(const SubmitValueReply&)>& OnSubmitted();
  static const std::function<void(const CloudFileReply&)>& OnFile();
};
