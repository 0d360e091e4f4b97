#pragma once
// Reads the backend's stored JSON file. `done` (which may be absent) runs once per Fetch with the reply of
// that read, a failed one included; `lastFile` keeps the last file read without error.
#include <functional>
#include <optional>

#include "engine/object/mono_behaviour.h"
#include "services/cloud/cloud_records.h"

class CloudFileService : public engine::MonoBehaviour {
  ENGINE_OBJECT(CloudFileService, engine::MonoBehaviour)

 public:
  static engine::Ref<CloudFileService> Instance();

  const std::optional<CloudFileReply>& lastFile() const { return lastFile_; }
  void set_lastFile(std::optional<CloudFileReply> file) { lastFile_ = std::move(file); }

  void Fetch(std::function<void(const CloudFileReply&)> done);

 private:
  std::optional<CloudFileReply> lastFile_;
};
