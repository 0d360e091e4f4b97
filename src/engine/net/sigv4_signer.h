#pragma once
// Signature Version 4 request signing: the canonical request, the string to sign and the derived key,
// added to a request as its date, token and Authorization headers. Pure text in, text out, so the
// published example requests check it byte for byte.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

struct AwsCredentials {
  std::string accessKeyId;
  std::string secretKey;
  // Empty for long-term keys; temporary credentials send it as X-Amz-Security-Token.
  std::string sessionToken;
};

struct SignableRequest {
  std::string method = "GET";
  // As sent: the caller percent-encodes what its segments need (UriEncode).
  std::string path = "/";
  // Decoded names and values, in any order.
  std::vector<std::pair<std::string, std::string>> query;
  // Every header is signed; names in any case. Signing adds its own.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct SigningScope {
  std::string region;
  std::string service;
  // "YYYYMMDDTHHMMSSZ", in UTC.
  std::string amzDate;
  // Storage signs the path as sent and declares the body's hash in a header; other services encode the
  // path a second time.
  bool storageRules = false;
};

class SigV4Signer {
 public:
  static std::string Sha256Hex(std::string_view data);
  static std::string HmacSha256(std::string_view key, std::string_view data);
  static std::string Hex(std::string_view bytes);
  // Unreserved characters (A-Z a-z 0-9 - _ . ~) stay; every other byte becomes %XX; '/' stays when asked.
  static std::string UriEncode(std::string_view text, bool keepSlash);
  static std::string WireQuery(const SignableRequest& request);
  static std::string CanonicalRequest(const SignableRequest& request, const SigningScope& scope);
  static std::string StringToSign(const SignableRequest& request, const SigningScope& scope);
  static std::string Signature(const SignableRequest& request, const SigningScope& scope,
                               const AwsCredentials& credentials);
  // Adds X-Amz-Date, the token header when there is a token, the body hash header under storage rules,
  // then Authorization.
  static void Sign(SignableRequest& request, const SigningScope& scope, const AwsCredentials& credentials);
  // The current UTC time in the amzDate form.
  static std::string AmzDateNow();
};

}  // namespace engine::net
