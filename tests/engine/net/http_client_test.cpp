#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include "../../support/hostile_server.h"
#include "engine/loop/application.h"

namespace engine::net {
namespace {

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  X509_sign(cert, key, EVP_sha256());
  FILE* certFile = std::fopen(certPath.c_str(), "w");
  FILE* keyFile = std::fopen(keyPath.c_str(), "w");
  PEM_write_X509(certFile, cert);
  PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(certFile);
  std::fclose(keyFile);
  X509_free(cert);
  EVP_PKEY_free(key);
}

template <class ServerType>
class RunningServer {
 public:
  template <class... Args>
  explicit RunningServer(Args&&... args) : server(std::forward<Args>(args)...) {
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + std::to_string(req.get_header_value_count("Content-Type")) +
                          "|" + req.body,
                      "text/plain");
    });
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("User-Agent") + "|" + std::to_string(req.get_header_value_count("User-Agent")),
                      "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~RunningServer() {
    server.stop();
    thread.join();
  }
  ServerType server;
  int port = 0;
  std::thread thread;
};

SignableRequest Request(const char* method, const char* path, int port) {
  SignableRequest r;
  r.method = method;
  r.path = path;
  r.headers = {{"Host", "127.0.0.1:" + std::to_string(port)}};
  return r;
}

TEST(HttpClientTest, PostSendsTheBodyWithOneContentType) {
  RunningServer<httplib::Server> running;
  SignableRequest post = Request("POST", "/echo", running.port);
  post.headers.emplace_back("Content-Type", "application/json");
  post.body = R"({"id":"abc"})";
  const HttpResponse response = HttpClient::Send(*Endpoint::Parse("http://127.0.0.1:" + std::to_string(running.port)), post, 5);
  ASSERT_TRUE(response.Completed()) << response.transportError;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, R"(application/json|1|{"id":"abc"})");
  EXPECT_EQ(response.Header("content-TYPE"), "text/plain");
}

// Every call names the game and its version, unless the request names itself.
TEST(HttpClientTest, EveryRequestNamesTheGameAsItsUserAgent) {
  RunningServer<httplib::Server> running;
  const Endpoint endpoint = *Endpoint::Parse("http://127.0.0.1:" + std::to_string(running.port));
  const HttpResponse plain = HttpClient::Send(endpoint, Request("GET", "/agent", running.port), 5);
  ASSERT_TRUE(plain.Completed()) << plain.transportError;
  EXPECT_EQ(plain.body, std::string("Brindlefox/") + Application::version() + "|1");
  EXPECT_TRUE(std::regex_match(std::string(Application::version()), std::regex(R"(\d+\.\d+\.\d+)"))) << Application::version();

  SignableRequest own = Request("GET", "/agent", running.port);
  own.headers.emplace_back("user-agent", "probe/2");
  EXPECT_EQ(HttpClient::Send(endpoint, own, 5).body, "probe/2|1");
}

TEST(HttpClientTest, ARefusedConnectionIsATransportFailure) {
  const HttpResponse response = HttpClient::Send(*Endpoint::Parse("http://127.0.0.1:1"), Request("GET", "/", 1), 5);
  EXPECT_FALSE(response.Completed());
  EXPECT_FALSE(response.Ok());
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.requestSent) << "nothing can have reached a server";
}

TEST(HttpClientTest, HttpsTrustsOnlyCertificatesItCanVerify) {
  const std::string folder = (std::filesystem::temp_directory_path() / ("brindlefox-tls-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  const std::string certPath = folder + "/cert.pem";
  const std::string keyPath = folder + "/key.pem";
  WriteSelfSignedCertificate(certPath, keyPath);
  RunningServer<httplib::SSLServer> running(certPath.c_str(), keyPath.c_str());
  ASSERT_TRUE(running.server.is_valid());
  const Endpoint endpoint = *Endpoint::Parse("https://127.0.0.1:" + std::to_string(running.port));

  // Not signed by anyone the system trusts: refused before a byte of the request is sent.
  const HttpResponse refused = HttpClient::Send(endpoint, Request("GET", "/hello", running.port), 5);
  EXPECT_FALSE(refused.Completed());

  // Trusted as the system's certificate file, the same server answers over TLS.
  ::setenv("SSL_CERT_FILE", certPath.c_str(), 1);
  const HttpResponse trusted = HttpClient::Send(endpoint, Request("GET", "/hello", running.port), 5);
  ::unsetenv("SSL_CERT_FILE");
  ASSERT_TRUE(trusted.Completed()) << trusted.transportError;
  EXPECT_EQ(trusted.body, "hello");
  std::filesystem::remove_all(folder);
}

// Runs one exchange on its own thread and waits for it with a generous bound, so a client that never
// ends fails the test instead of hanging it.
HttpResponse SendWithin(const Endpoint& endpoint, const SignableRequest& request, const HttpLimits& limits) {
  auto exchange = std::async(std::launch::async, [&] { return HttpClient::Send(endpoint, request, limits); });
  if (exchange.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the exchange did not end";
    std::abort();
  }
  return exchange.get();
}

Endpoint At(const HostileServer& server) { return *Endpoint::Parse(server.Url()); }

bool SigpipePendingOrBlocked() {
  sigset_t pending;
  sigset_t mask;
  sigpending(&pending);
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&pending, SIGPIPE) == 1 || sigismember(&mask, SIGPIPE) == 1;
}

// A peer that drips its reply (a byte every 50 ms, the status line too) or stalls after the request holds
// the call only until the whole call's deadline, however often each read gets a byte.
TEST(HttpClientTest, APeerThatDripsOrStallsEndsAtTheWholeCallsDeadline) {
  for (const HostileServer::Mode mode : {HostileServer::Mode::Drip, HostileServer::Mode::Stall}) {
    HostileServer server(mode);
    const HttpResponse response = SendWithin(At(server), Request("GET", "/", server.port()), HttpLimits::Within(0.4));
    EXPECT_FALSE(response.Completed()) << "mode " << static_cast<int>(mode);
    EXPECT_NE(response.transportError.find("timed out"), std::string::npos) << response.transportError;
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(response.requestSent) << "the server may have acted on it";
  }
}

TEST(HttpClientTest, ACancelEndsACallAtOnce) {
  HostileServer server(HostileServer::Mode::Drip);
  auto cancel = std::make_shared<CancelSource>();
  std::thread canceller([&] {
    server.WaitForRequests(1);
    cancel->Cancel();
  });
  // A deadline far beyond the test's own bound: only the cancel can end the call in time.
  const HttpResponse response =
      SendWithin(At(server), Request("GET", "/", server.port()), HttpLimits::Within(3600, HttpLimits::kDefaultMaxReplyBytes, cancel));
  canceller.join();
  EXPECT_FALSE(response.Completed());
  EXPECT_EQ(response.transportError, "cancelled");
}

// A peer that hangs up while a large body is still going out ends the call with an error; the process
// gets no SIGPIPE (it would die of it), and the thread's signal state is as it was.
TEST(HttpClientTest, APeerThatHangsUpMidBodyIsAnErrorNotASignal) {
  HostileServer server(HostileServer::Mode::HangUpMidBody);
  SignableRequest post = Request("POST", "/", server.port());
  post.body.assign(std::size_t{16} << 20, 'b');
  const HttpResponse response = SendWithin(At(server), post, HttpLimits::Within(20));
  EXPECT_FALSE(response.Completed());
  EXPECT_FALSE(response.transportError.empty());
  EXPECT_FALSE(SigpipePendingOrBlocked());
}

// Over TLS too, where writes cannot ask the system for silence: a peer that hangs up, or refuses with 413
// and hangs up, while a large body is going out ends the call without a SIGPIPE.
TEST(HttpClientTest, ATlsPeerThatHangsUpMidBodyIsAnErrorNotASignal) {
  const std::string folder = (std::filesystem::temp_directory_path() / ("brindlefox-tls-pipe-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  WriteSelfSignedCertificate(folder + "/cert.pem", folder + "/key.pem");
  ::setenv("SSL_CERT_FILE", (folder + "/cert.pem").c_str(), 1);
  for (const HostileServer::Mode mode : {HostileServer::Mode::HangUpMidBody, HostileServer::Mode::Refuse413}) {
    HostileServer server(mode, HostileServer::Framing::Length, folder + "/cert.pem", folder + "/key.pem");
    SignableRequest post = Request("POST", "/", server.port());
    post.body.assign(std::size_t{64} << 20, 'b');
    const HttpResponse response =
        SendWithin(*Endpoint::Parse("https://127.0.0.1:" + std::to_string(server.port())), post, HttpLimits::Within(20));
    EXPECT_EQ(server.Requests(), 1) << "the handshake passed";
    EXPECT_FALSE(response.Ok()) << response.status;
    EXPECT_FALSE(SigpipePendingOrBlocked());
  }
  ::unsetenv("SSL_CERT_FILE");
  std::filesystem::remove_all(folder);
}

// A server that refuses a large request at once is heard: its 413 is the answer, not a broken pipe.
TEST(HttpClientTest, ARefusalBeforeTheBodyIsThroughIsTheAnswer) {
  HostileServer server(HostileServer::Mode::Refuse413);
  SignableRequest post = Request("POST", "/", server.port());
  post.body.assign(std::size_t{64} << 20, 't');
  const HttpResponse response = SendWithin(At(server), post, HttpLimits::Within(20));
  EXPECT_EQ(response.status, 413) << response.transportError;
  EXPECT_FALSE(response.Ok());
  EXPECT_FALSE(response.requestSent) << "the body stopped short";
  EXPECT_FALSE(SigpipePendingOrBlocked());
}

// A 500 MB reply, however it is framed, ends as an error at the limit: the client neither keeps nor reads
// it, so the server gets no further than the limit and the sockets' buffers.
TEST(HttpClientTest, RepliesPastTheLimitEndAsErrorsAndAreReadNoFurther) {
  using Framing = HostileServer::Framing;
  for (const Framing framing : {Framing::Length, Framing::Chunked, Framing::UntilClose}) {
    SCOPED_TRACE(static_cast<int>(framing));
    HostileServer server(HostileServer::Mode::Huge, framing);
    const HttpResponse response =
        SendWithin(At(server), Request("GET", "/", server.port()), HttpLimits::Within(20, 1 << 20));
    EXPECT_FALSE(response.Completed());
    EXPECT_EQ(response.status, 200) << "the reply began";
    EXPECT_NE(response.transportError.find("larger than the limit of 1048576 bytes"), std::string::npos)
        << response.transportError;
    EXPECT_TRUE(response.body.empty());
    ASSERT_TRUE(server.WaitForHandled(1)) << "the client hung up";
    EXPECT_LT(server.BodyBytesSent(), std::size_t{64} << 20);
  }
}

}  // namespace
}  // namespace engine::net
