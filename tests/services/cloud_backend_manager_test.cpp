/*
 * Checks the layer below the typed replies, where a function is invoked by name with a JSON
 * payload and answers with text. It also covers how settings are read from the data folder and how
 * unusable ones become an error text instead of a request. Each test writes its settings before it
 * first asks for the manager.
 */
#include "services/cloud/cloud_backend_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "cloud_fixture.h"
#include "engine/net/cloud_dispatcher.h"
#include "engine/persist/file_io.h"
#include "services/cloud/cloud_records.h"

namespace {

class CloudBackendManagerTest : public CloudFixture {
 protected:
  std::string Invoke(const std::string& function, const std::string& payload) {
    return AwaitOne<std::string>([&](CloudBackendManager::TextCallback done) {
      CloudBackendManager::Instance()->Invoke(function, payload, done);
    });
  }
};

TEST_F(CloudBackendManagerTest, InvokeKeepsTheReplyTextAndItStillReadsAsJson) {
  UseBackend();
  backend->SetFunction("Echo", {200, R"({"value":7})", {}, false});
  engine::Ref<CloudBackendManager> manager = CloudBackendManager::Instance();
  const std::string text = Invoke("Echo", R"({"id":"x"})");
  // The manager appends ReplySuffix to what the backend sent, so the text is not the bare body;
  // Parse must still find 7 in it.
  EXPECT_EQ(text, std::string(R"({"value":7})") + CloudBackendManager::ReplySuffix);
  EXPECT_EQ(manager->lastReply, text);
  EXPECT_EQ(SubmitValueReply::Parse(text).value, 7);
  EXPECT_NE(manager->GetComponent<engine::net::CloudDispatcher>(), nullptr) << "Start attaches the dispatcher";
}

TEST_F(CloudBackendManagerTest, SettingsComeFromTheDataFolderWithBuiltInDefaults) {
  WriteSettings(R"({"identityPoolId":"eu-west-2:p","region":"eu-west-2","getFunction":"Fetch"})");
  engine::Ref<CloudBackendManager> manager = CloudBackendManager::Instance();
  EXPECT_EQ(manager->identityPoolId, "eu-west-2:p");
  EXPECT_EQ(manager->LambdaRegion(), "eu-west-2");
  EXPECT_EQ(manager->S3Region(), "eu-west-2");
  EXPECT_EQ(manager->settings().getFunction, "Fetch");
  // Comparing with a default CloudSettings instead of a literal name keeps this check true if the
  // default changes.
  EXPECT_EQ(manager->settings().listFunction, CloudSettings().listFunction);
  EXPECT_EQ(manager->bucketName, "");
}

TEST_F(CloudBackendManagerTest, UnreadableSettingsAreLoggedLeftAloneAndNotUsed) {
  const std::string path = engine::PathCombine(dataPath(), CloudSettings::FileName);
  WriteSettings(R"({"identityPoolId": "eu-west-1:pool", )");
  const std::string text = Invoke("Echo", "{}");
  EXPECT_TRUE(log().Contains("cannot be read", engine::LogLevel::Error));
  EXPECT_NE(text.find("not configured"), std::string::npos) << text;
  // Reading the same text back shows that a file that fails to parse is not overwritten with
  // defaults, so a user's typing slip can still be corrected.
  EXPECT_EQ(engine::ReadFileBytes(path).value_or(""), R"({"identityPoolId": "eu-west-1:pool", )");
}

TEST_F(CloudBackendManagerTest, ABadRegionOrEndpointIsAnErrorNotARequest) {
  // Nothing listens at this endpoint, so a request that was really sent would end as a refused
  // connection and not with the region error expected below.
  WriteSettings(R"({"identityPoolId":"p","region":"eu-west-1/../x","functionEndpoint":"http://127.0.0.1:1"})");
  const std::string text = Invoke("Echo", "{}");
  EXPECT_NE(text.find("no region name"), std::string::npos) << text;
}

}  // namespace
