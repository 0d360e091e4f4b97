#include "engine/net/sigv4_signer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace engine::net {
namespace {

const AwsCredentials kSuiteKeys{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", ""};
const AwsCredentials kStorageKeys{"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", ""};

struct PublishedCase {
  const char* name;
  SignableRequest request;
  SigningScope scope;
  AwsCredentials keys;
  const char* signature;
};

SignableRequest SuiteRequest(const char* method, const char* path) {
  SignableRequest r;
  r.method = method;
  r.path = path;
  r.headers = {{"Host", "example.amazonaws.com"}, {"X-Amz-Date", "20150830T123600Z"}};
  return r;
}

const SigningScope kSuiteScope{"us-east-1", "service", "20150830T123600Z", false};

// The published example requests and their signatures: the signature test suite, the identity-management
// ListUsers example and the storage service's GET object example.
std::vector<PublishedCase> PublishedCases() {
  std::vector<PublishedCase> cases;
  cases.push_back({"get-vanilla", SuiteRequest("GET", "/"), kSuiteScope, kSuiteKeys,
                   "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"});
  cases.push_back({"post-vanilla", SuiteRequest("POST", "/"), kSuiteScope, kSuiteKeys,
                   "5da7c1a2acd57cee7505fc6676e4e544621c30862966e37dddb68e92efbe5d6b"});
  cases.push_back({"get-utf8", SuiteRequest("GET", "/\xE1\x88\xB4"), kSuiteScope, kSuiteKeys,
                   "8318018e0b0f223aa2bbf98705b62bb787dc9c0e678f255a891fd03141be5d85"});
  SignableRequest query = SuiteRequest("GET", "/");
  query.query = {{"Param1", "value1"}};
  cases.push_back({"get-vanilla-empty-query-key", query, kSuiteScope, kSuiteKeys,
                   "a67d582fa61cc504c4bae71f336f98b97f1ea3c7a6bfe1b6e45aec72011b9aeb"});
  SignableRequest listUsers;
  listUsers.path = "/";
  // Given out of order: the canonical query sorts them.
  listUsers.query = {{"Version", "2010-05-08"}, {"Action", "ListUsers"}};
  listUsers.headers = {{"Host", "iam.amazonaws.com"},
                       {"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"},
                       {"X-Amz-Date", "20150830T123600Z"}};
  cases.push_back({"iam-list-users", listUsers, {"us-east-1", "iam", "20150830T123600Z", false}, kSuiteKeys,
                   "5d672d79c15b13162d9279b0855cfba6789a8edb4c82c400e06b5924a6f2b5d7"});
  SignableRequest object;
  object.path = "/test.txt";
  object.headers = {{"Host", "examplebucket.s3.amazonaws.com"},
                    {"Range", "bytes=0-9"},
                    {"x-amz-content-sha256", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                    {"x-amz-date", "20130524T000000Z"}};
  cases.push_back({"s3-get-object", object, {"us-east-1", "s3", "20130524T000000Z", true}, kStorageKeys,
                   "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"});
  return cases;
}

TEST(SigV4SignerTest, PublishedExamplesSignAsPublished) {
  for (const PublishedCase& c : PublishedCases())
    EXPECT_EQ(SigV4Signer::Signature(c.request, c.scope, c.keys), c.signature) << "example " << c.name;
}

TEST(SigV4SignerTest, CanonicalRequestOfTheSuitesUtf8Path) {
  EXPECT_EQ(SigV4Signer::CanonicalRequest(SuiteRequest("GET", "/\xE1\x88\xB4"), kSuiteScope),
            "GET\n/%E1%88%B4\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n"
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(SigV4SignerTest, SignAddsTheHeadersItSigned) {
  SignableRequest request = SuiteRequest("GET", "/");
  SigV4Signer::Sign(request, kSuiteScope, kSuiteKeys);
  ASSERT_EQ(request.headers.back().first, "Authorization");
  EXPECT_EQ(request.headers.back().second,
            "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
            "SignedHeaders=host;x-amz-date, Signature=5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31");

  // Temporary keys sign their token, and storage declares the body's hash; both are signed headers.
  SignableRequest object;
  object.path = "/bucket/key";
  object.headers = {{"Host", "s3.example"}};
  SigV4Signer::Sign(object, {"eu-west-1", "s3", "20240101T000000Z", true}, {"AKID", "SECRET", "TOKEN"});
  const std::string& authorization = object.headers.back().second;
  EXPECT_NE(authorization.find("SignedHeaders=host;x-amz-content-sha256;x-amz-date;x-amz-security-token,"),
            std::string::npos)
      << authorization;
  EXPECT_EQ(authorization.find("SECRET"), std::string::npos) << "the secret key never leaves the signature";
}

// The canonical query orders by encoded name, then by encoded value: a name that is a prefix of another
// comes first even when the next character of the longer one sorts below '='.
TEST(SigV4SignerTest, QueryParametersSortByNameThenValue) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> query;
    const char* wire;
  };
  const Case cases[] = {
      {{{"max-keys", "2"}, {"max", "1"}}, "max=1&max-keys=2"},
      {{{"page2", "2"}, {"page", "1"}}, "page=1&page2=2"},
      {{{"Filter.1", "2"}, {"Filter", "1"}}, "Filter=1&Filter.1=2"},
      {{{"a b", "2"}, {"a", "1"}}, "a=1&a%20b=2"},
      {{{"a", "2"}, {"a", "10"}, {"B", "x"}}, "B=x&a=10&a=2"},
      {{{"k", "v w"}, {"k", "v"}}, "k=v&k=v%20w"},
      {{{"Version", "2010-05-08"}, {"Action", "ListUsers"}}, "Action=ListUsers&Version=2010-05-08"},
  };
  for (const Case& c : cases) {
    SignableRequest request;
    request.query = c.query;
    EXPECT_EQ(SigV4Signer::WireQuery(request), c.wire);
    // The signed form and the sent form agree.
    EXPECT_NE(SigV4Signer::CanonicalRequest(request, kSuiteScope).find("\n" + std::string(c.wire) + "\n"), std::string::npos)
        << c.wire;
  }
}

TEST(SigV4SignerTest, UriEncodeKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(SigV4Signer::UriEncode("a-b_c.d~e/f g+h:%", false), "a-b_c.d~e%2Ff%20g%2Bh%3A%25");
  EXPECT_EQ(SigV4Signer::UriEncode("dir/file name", true), "dir/file%20name");
}

TEST(EndpointTest, ParsesOnlyHttpAndHttpsAddresses) {
  struct Case {
    const char* url;
    bool ok;
    const char* scheme;
    const char* host;
    int port;
    const char* hostHeader;
  };
  const Case cases[] = {
      {"https://lambda.eu-west-1.amazonaws.com", true, "https", "lambda.eu-west-1.amazonaws.com", 443,
       "lambda.eu-west-1.amazonaws.com"},
      {"http://127.0.0.1:8080/", true, "http", "127.0.0.1", 8080, "127.0.0.1:8080"},
      {"https://host:443", true, "https", "host", 443, "host"},
      {"ftp://host", false, "", "", 0, ""},
      {"host:80", false, "", "", 0, ""},
      {"http://host:0", false, "", "", 0, ""},
      {"http://host:99999", false, "", "", 0, ""},
      {"http://ho st", false, "", "", 0, ""},
      {"http://", false, "", "", 0, ""},
  };
  for (const Case& c : cases) {
    const std::optional<Endpoint> e = Endpoint::Parse(c.url);
    ASSERT_EQ(e.has_value(), c.ok) << c.url;
    if (!e) continue;
    EXPECT_EQ(e->scheme, c.scheme) << c.url;
    EXPECT_EQ(e->host, c.host) << c.url;
    EXPECT_EQ(e->port, c.port) << c.url;
    EXPECT_EQ(e->HostHeader(), c.hostHeader) << c.url;
  }
}

}  // namespace
}  // namespace engine::net
