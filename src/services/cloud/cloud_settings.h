#pragma once
// Where the cloud backend lives, read from a settings file in the data folder; every field missing from
// the file keeps the built-in value below. With no identity pool id the backend is not configured, and
// every call completes with an error reply saying so. The file is only ever read.
#include <string>

#include "engine/object/reflect.h"

struct CloudSettings {
  ENGINE_RECORD(CloudSettings)

  static constexpr const char* FileName = "cloud_settings.json";

  std::string identityPoolId;
  std::string region = "us-east-1";
  std::string bucketName;
  std::string fileKey = "cloud_file.json";
  std::string listFunction = "ListEntries";
  std::string getFunction = "GetEntry";
  std::string submitFunction = "SubmitValue";
  std::string listPayload = "{}";
  std::string firstTestId = "test-entry-1";
  std::string secondTestId = "test-entry-2";
  // Empty: the region's public endpoints.
  std::string identityEndpoint;
  std::string functionEndpoint;
  std::string storageEndpoint;
  // The longest a whole call may take, key fetches included.
  double timeoutSeconds = 10.0;
  // A larger reply is an error and is read no further; 0 or less keeps the built-in limit.
  int maxReplyBytes = 1 << 20;

  bool Configured() const { return !identityPoolId.empty(); }

  // The file in the data folder; a missing file gives the built-in values, a file that cannot be read is
  // logged and left alone.
  static CloudSettings Load();

  static void Describe(engine::TypeBuilder<CloudSettings>& t) {
    t.Field("identityPoolId", &CloudSettings::identityPoolId)
        .Field("region", &CloudSettings::region)
        .Field("bucketName", &CloudSettings::bucketName)
        .Field("fileKey", &CloudSettings::fileKey)
        .Field("listFunction", &CloudSettings::listFunction)
        .Field("getFunction", &CloudSettings::getFunction)
        .Field("submitFunction", &CloudSettings::submitFunction)
        .Field("listPayload", &CloudSettings::listPayload)
        .Field("firstTestId", &CloudSettings::firstTestId)
        .Field("secondTestId", &CloudSettings::secondTestId)
        .Field("identityEndpoint", &CloudSettings::identityEndpoint)
        .Field("functionEndpoint", &CloudSettings::functionEndpoint)
        .Field("storageEndpoint", &CloudSettings::storageEndpoint)
        .Field("timeoutSeconds", &CloudSettings::timeoutSeconds)
        .Field("maxReplyBytes", &CloudSettings::maxReplyBytes);
  }
};
