/*
 * Builds a request's signature as a chain of text steps: the canonical request is hashed into the
 * string to sign, and a key derived from the secret, day, region and service signs that. Sign runs
 * the whole chain and appends the results to the request's headers; the other steps only read the
 * request, so each can be computed alone. Header names and credential scope come from the same
 * helpers wherever they appear, which keeps the Authorization text in step with what was hashed.
 */
#include "engine/net/sigv4_signer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>

namespace engine::net {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Trims both ends and folds runs of spaces into one, as canonical header values require.
std::string TrimAll(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      // A blank is only remembered here and written when another character follows, so trailing
      // blanks vanish, and leading ones never count because `out` is still empty. "  a \t b "
      // gives "a b".
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// `lowerName` must already be lower case: only the request's own names are folded.
bool HasHeader(const SignableRequest& request, std::string_view lowerName) {
  return std::any_of(request.headers.begin(), request.headers.end(),
                     [&](const auto& h) { return Lower(h.first) == lowerName; });
}

// Lower-case names to their values joined with commas, sorted by name.
std::map<std::string, std::string> CanonicalHeaders(const SignableRequest& request) {
  std::map<std::string, std::string> headers;
  for (const auto& [name, value] : request.headers) {
    // Names that differ only in case share one entry, their values in request order: "X-A: 1" and
    // "x-a: 2" become "x-a:1,2".
    std::string& joined = headers[Lower(name)];
    if (!joined.empty()) joined += ',';
    joined += TrimAll(value);
  }
  return headers;
}

std::string SignedHeaderNames(const std::map<std::string, std::string>& headers) {
  std::string names;
  for (const auto& entry : headers) names += (names.empty() ? "" : ";") + entry.first;
  return names;
}

std::string CredentialScope(const SigningScope& scope) {
  return scope.amzDate.substr(0, 8) + "/" + scope.region + "/" + scope.service + "/aws4_request";
}

}  // namespace

std::string SigV4Signer::Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that bytes from 0x80 up index the table correctly: 0xAF gives 10 and 15, hence
  // "af".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string SigV4Signer::Sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string SigV4Signer::HmacSha256(std::string_view key, std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), digest, &length);
  // Built with a length because the digest is raw bytes and may contain zeros.
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string SigV4Signer::UriEncode(std::string_view text, bool keepSlash) {
  // Upper-case digits here, unlike Hex: the encoded text is itself signed, so "%2f" and "%2F"
  // would give different signatures.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && c == '/')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

std::string SigV4Signer::WireQuery(const SignableRequest& request) {
  std::vector<std::pair<std::string, std::string>> pairs;
  // Slashes are encoded too, and an empty value keeps its '=': ("prefix", "a/b") gives
  // "prefix=a%2Fb", ("acl", "") gives "acl=".
  for (const auto& [name, value] : request.query) pairs.emplace_back(UriEncode(name, false), UriEncode(value, false));
  // By encoded name, then encoded value: sorting the joined "name=value" texts would put "max-keys" before
  // "max", as '-' sorts below '='.
  std::sort(pairs.begin(), pairs.end());
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += name;
    out += '=';
    out += value;
  }
  return out;
}

std::string SigV4Signer::CanonicalRequest(const SignableRequest& request, const SigningScope& scope) {
  const std::string wirePath = request.path.empty() ? "/" : request.path;
  const auto headers = CanonicalHeaders(request);
  std::string text = request.method + "\n";
  // Outside storage the '%' of an already encoded path is encoded again: "/a%20b" is signed as
  // "/a%2520b".
  text += (scope.storageRules ? wirePath : UriEncode(wirePath, true)) + "\n";
  text += WireQuery(request) + "\n";
  for (const auto& [name, value] : headers) text += name + ":" + value + "\n";
  // Each header line has ended itself, so this newline makes the blank line that closes the header
  // block.
  text += '\n';
  text += SignedHeaderNames(headers);
  text += '\n';
  text += Sha256Hex(request.body);
  return text;
}

std::string SigV4Signer::StringToSign(const SignableRequest& request, const SigningScope& scope) {
  return "AWS4-HMAC-SHA256\n" + scope.amzDate + "\n" + CredentialScope(scope) + "\n" +
         Sha256Hex(CanonicalRequest(request, scope));
}

std::string SigV4Signer::Signature(const SignableRequest& request, const SigningScope& scope,
                                   const AwsCredentials& credentials) {
  // Each HMAC's raw 32 bytes are the key of the next, and only the final signature is turned into
  // hex. The order day, region, service is fixed; swapping two steps yields another key.
  std::string key = HmacSha256("AWS4" + credentials.secretKey, scope.amzDate.substr(0, 8));
  key = HmacSha256(key, scope.region);
  key = HmacSha256(key, scope.service);
  key = HmacSha256(key, "aws4_request");
  return Hex(HmacSha256(key, StringToSign(request, scope)));
}

void SigV4Signer::Sign(SignableRequest& request, const SigningScope& scope, const AwsCredentials& credentials) {
  // A header the caller has set is kept, so its date must equal scope.amzDate, which the string to
  // sign uses.
  if (!HasHeader(request, "x-amz-date")) request.headers.emplace_back("X-Amz-Date", scope.amzDate);
  if (!credentials.sessionToken.empty() && !HasHeader(request, "x-amz-security-token"))
    request.headers.emplace_back("X-Amz-Security-Token", credentials.sessionToken);
  if (scope.storageRules && !HasHeader(request, "x-amz-content-sha256"))
    request.headers.emplace_back("X-Amz-Content-Sha256", Sha256Hex(request.body));
  // Every header present is signed, so the additions above must come first, and Authorization is
  // appended only afterwards. Changing the headers or body after this point invalidates the
  // signature.
  const std::string signature = Signature(request, scope, credentials);
  request.headers.emplace_back("Authorization", "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" +
                                                    CredentialScope(scope) + ", SignedHeaders=" +
                                                    SignedHeaderNames(CanonicalHeaders(request)) +
                                                    ", Signature=" + signature);
}

std::string SigV4Signer::AmzDateNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  // gmtime_r fills the local struct, where gmtime would share one static buffer between threads.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace engine::net
