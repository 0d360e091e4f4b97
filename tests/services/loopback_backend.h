/*
 * Runs an HTTP server on its own thread and answers from a map of scripted replies, keyed by text
 * such as "function:GetEntry" or "identity:GetId". A request is recorded first, with its signature
 * checked if it is for a function or an object, and then gets the scripted answer or its route's
 * fallback. Because recording comes first, a test that has seen a reply will also find the
 * arrival. Handlers run beside the test's thread, so answers_, arrivals_ and stopping_ are used
 * only under mutex_.
 */
#pragma once
// A cloud backend on 127.0.0.1 for the cloud client's tests: the identity service's two calls, function
// invocations and stored objects, each answered as scripted. It checks every signed request's signature
// against the keys it handed out, and records what arrived.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/sigv4_signer.h"

class LoopbackBackend {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Held until the backend stops: the client's timeout is what ends the exchange.
    bool hang = false;
  };
  struct Arrival {
    std::string method;
    std::string path;
    std::string target;  // X-Amz-Target, for the identity calls
    std::string body;
    std::string token;   // X-Amz-Security-Token
    bool signatureOk = false;
  };

  static constexpr const char* AccessKey = "ASIALOOPBACKKEY";
  static constexpr const char* SecretKey = "loopback-secret-key-never-logged";
  static constexpr const char* SessionToken = "loopback-session-token-never-logged";

  LoopbackBackend() {
    server_.Post("/", [this](const httplib::Request& req, httplib::Response& res) { Identity(req, res); });
    server_.Post(R"(/2015-03-31/functions/([^/]+)/invocations)", [this](const httplib::Request& req, httplib::Response& res) {
      Serve(req, res, "function:" + std::string(req.matches[1]));
    });
    server_.Get(R"(/([^/]+)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Serve(req, res, "object:" + std::string(req.matches[1]) + "/" + std::string(req.matches[2]));
    });
    // The system picks a free port. Binding before the thread starts means port_ is set by the
    // time a test can call Url().
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Bound and listening already; stop() only works once the accept loop runs.
    while (!server_.is_running()) std::this_thread::yield();
  }

  ~LoopbackBackend() {
    {
      // A handler held in Respond waits for this flag. Without the flag and the notify, stopping
      // could wait up to 60 seconds for that handler. The lock is released before the notify so
      // that the woken handler can take it.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void SetFunction(const std::string& name, Answer answer) { Set("function:" + name, std::move(answer)); }
  void SetObject(const std::string& bucketAndKey, Answer answer) { Set("object:" + bucketAndKey, std::move(answer)); }
  void SetGetId(Answer answer) { Set("identity:GetId", std::move(answer)); }

  // Returns a copy made under the lock, so the caller can walk it while handlers add more
  // arrivals.
  std::vector<Arrival> Arrivals() {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrivals_;
  }
  // Arrivals() takes the lock, so this method must not hold it as well: std::mutex cannot be
  // locked twice by one thread.
  std::vector<Arrival> ArrivalsAt(const std::string& pathPrefix) {
    std::vector<Arrival> found;
    for (const Arrival& a : Arrivals())
      if (a.path.rfind(pathPrefix, 0) == 0) found.push_back(a);
    return found;
  }

 private:
  // A later answer replaces the earlier one under the same key, which lets a test change the
  // script between calls.
  void Set(const std::string& key, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[key] = std::move(answer);
  }

  // Takes one value out of the Authorization header: from "SignedHeaders=host;x-amz-date,
  // Signature=ab12" the name SignedHeaders gives "host;x-amz-date". For the last value no
  // separator is found, and the huge length that results makes substr run to the end. A name that
  // is absent gives an empty string.
  static std::string Param(const std::string& header, const std::string& name) {
    const std::size_t at = header.find(name + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 1;
    return header.substr(start, header.find_first_of(", ", start) - start);
  }

  // Signs the request again from what arrived, with the keys handed out, and compares.
  static bool SignatureMatches(const httplib::Request& req, const std::string& service) {
    const std::string authorization = req.get_header_value("Authorization");
    engine::net::SignableRequest signable;
    signable.method = req.method;
    signable.path = req.path;
    for (const auto& [name, value] : req.params) signable.query.emplace_back(name, value);
    // Only the headers the client listed go into the signature, in its order. Adding others that
    // arrived, such as ones the HTTP library sends by itself, would change the result.
    std::stringstream names(Param(authorization, "SignedHeaders"));
    for (std::string name; std::getline(names, name, ';');) signable.headers.emplace_back(name, req.get_header_value(name));
    signable.body = req.body;
    const std::string date = req.get_header_value("X-Amz-Date");
    // The region is fixed, so a client set to another region fails the check.
    const engine::net::SigningScope scope{"eu-west-1", service, date, service == "s3"};
    const std::string expected = engine::net::SigV4Signer::Signature(signable, scope, {AccessKey, SecretKey, SessionToken});
    // A request without a date fails outright. The slash after the access key stops a longer key
    // with the same beginning from matching.
    return !date.empty() && Param(authorization, "Signature") == expected &&
           Param(authorization, "Credential").rfind(std::string(AccessKey) + "/", 0) == 0;
  }

  void Record(const httplib::Request& req, bool signatureOk) {
    std::lock_guard<std::mutex> lock(mutex_);
    arrivals_.push_back({req.method, req.path, req.get_header_value("X-Amz-Target"), req.body,
                         req.get_header_value("X-Amz-Security-Token"), signatureOk});
  }

  void Respond(const std::string& key, httplib::Response& res, Answer fallback) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = answers_.find(key);
    // The answer is copied because the wait below lets go of the lock, and a test may then replace
    // the entry in the map.
    const Answer answer = it == answers_.end() ? std::move(fallback) : it->second;
    // Waiting releases mutex_, so other requests and the test go on meanwhile. The predicate ends
    // the wait at once if stopping_ is already set, and ignores stray wake-ups.
    if (answer.hang) released_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_; });
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    res.set_content(answer.body, "application/json");
  }

  void Identity(const httplib::Request& req, httplib::Response& res) {
    // Recorded as true without a check: the client gets its keys from these calls, so it has
    // nothing to sign them with yet.
    Record(req, true);
    const std::string target = req.get_header_value("X-Amz-Target");
    if (target == "AWSCognitoIdentityService.GetId") {
      Respond("identity:GetId", res, {200, R"({"IdentityId":"eu-west-1:loopback-identity"})", {}, false});
    } else if (target == "AWSCognitoIdentityService.GetCredentialsForIdentity") {
      // Whole seconds since the epoch, one hour ahead, so the keys do not run out during a test
      // and the client can keep them.
      const long long expires =
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 3600;
      Respond("identity:Credentials", res,
              {200,
               std::string(R"({"IdentityId":"eu-west-1:loopback-identity","Credentials":{"AccessKeyId":")") + AccessKey +
                   R"(","SecretKey":")" + SecretKey + R"(","SessionToken":")" + SessionToken +
                   R"(","Expiration":)" + std::to_string(expires) + "}}",
               {},
               false});
    } else {
      res.status = 400;
    }
  }

  void Serve(const httplib::Request& req, httplib::Response& res, const std::string& key) {
    // The kind of key selects the service name, which is part of the signing scope; the wrong name
    // would make a good signature fail.
    const bool object = key.rfind("object:", 0) == 0;
    Record(req, SignatureMatches(req, object ? "s3" : "lambda"));
    // Without a script, both kinds answer 404 in their own style, XML for objects and JSON for
    // functions, so a test can meet a missing item without setting anything up.
    if (object) Respond(key, res, {404, "<Error><Code>NoSuchKey</Code></Error>", {}, false});
    else Respond(key, res, {404, R"({"Type":"User","message":"Function not found"})", {{"x-amzn-ErrorType", "ResourceNotFoundException"}}, false});
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Answer> answers_;
  std::vector<Arrival> arrivals_;
};
