/*
 * Checks the read of one stored file and the copy the service keeps of the last good one. With a
 * bucket configured, a fetch is a signed GET of that object. The caller gets the reply whether
 * good or bad, while lastFile changes only after a good read, so the tests compare the two.
 */
#include "services/cloud/cloud_file_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud_fixture.h"

namespace {

class CloudFileServiceTest : public CloudFixture {
 protected:
  // Bucket, slash, then key: the same form the backend builds from a GET path to look up its
  // answer.
  static constexpr const char* FilePath = "brindlefox-bucket/cloud_file.json";

  CloudFileReply FetchOnce(const std::string& what = {}) {
    return AwaitOne<CloudFileReply>(
        [](std::function<void(const CloudFileReply&)> done) { CloudFileService::Instance()->Fetch(done); }, what);
  }
};

TEST_F(CloudFileServiceTest, AGoodReadIsKeptAndPassedOnDecodedAsUtf8) {
  UseBackend();
  // "café ሴ": the bytes arrive as they were stored.
  const std::string content = "caf\xC3\xA9 \xE1\x88\xB4";
  backend->SetObject(FilePath, {200, R"({"error":"","content":")" + content + R"("})", {}, false});
  const CloudFileReply reply = FetchOnce();
  EXPECT_FALSE(reply.HasError()) << reply.error;
  EXPECT_EQ(reply.content, content);
  ASSERT_TRUE(CloudFileService::Instance()->lastFile().has_value());
  EXPECT_EQ(CloudFileService::Instance()->lastFile()->content, content);
  const auto reads = backend->ArrivalsAt("/brindlefox-bucket/");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].method, "GET");
  EXPECT_TRUE(reads[0].signatureOk);
}

TEST_F(CloudFileServiceTest, AFailedReadPassesItsOwnReplyAndKeepsTheLastGoodFile) {
  UseBackend();
  backend->SetObject(FilePath, {200, R"({"content":"first"})", {}, false});
  // The good read has to come first, since lastFile holds no value until one succeeds.
  ASSERT_EQ(FetchOnce().content, "first");

  struct Case {
    const char* name;
    LoopbackBackend::Answer answer;
  };
  // The first case carries both an error and content: the error decides, so "second" must not
  // replace "first". An empty body with status 200 counts as a failed read, not as an empty file.
  const std::vector<Case> cases = {
      {"error object", {200, R"({"error":"stale","content":"second"})", {}, false}},
      {"missing object", {404, "<Error><Code>NoSuchKey</Code></Error>", {}, false}},
      {"not JSON", {200, "plain text", {}, false}},
      {"empty body", {200, "", {}, false}},
  };
  for (const Case& c : cases) {
    backend->SetObject(FilePath, c.answer);
    const CloudFileReply reply = FetchOnce(c.name);
    EXPECT_TRUE(reply.HasError()) << c.name;
    EXPECT_NE(reply.content, "first") << c.name << ": the failing reply, not the previous file";
    ASSERT_TRUE(CloudFileService::Instance()->lastFile().has_value()) << c.name;
    EXPECT_EQ(CloudFileService::Instance()->lastFile()->content, "first") << c.name;
  }
  EXPECT_TRUE(log().Contains("stale", engine::LogLevel::Error));
}

TEST_F(CloudFileServiceTest, AReadWithoutAResponseStillCompletes) {
  UseBackend(10.0, "http://127.0.0.1:1");
  const CloudFileReply reply = FetchOnce();
  EXPECT_TRUE(reply.HasError());
  // With no earlier good read, a failure must leave lastFile without a value instead of storing
  // the failed reply.
  EXPECT_FALSE(CloudFileService::Instance()->lastFile().has_value());
}

TEST_F(CloudFileServiceTest, WithoutABucketTheReadSaysSo) {
  // The identity pool is set, so the missing bucket is the thing the error has to name.
  WriteSettings(R"({"identityPoolId":"eu-west-1:pool"})");
  const CloudFileReply reply = FetchOnce();
  EXPECT_NE(reply.error.find("no bucketName"), std::string::npos) << reply.error;
}

}  // namespace
