#include "engine/services/analytics/http_hit_sink.h"

#include <deque>
#include <mutex>
#include <optional>
#include <regex>
#include <utility>

#include "engine/clr/log.h"
#include "engine/net/background_calls.h"
#include "engine/net/http_client.h"

namespace engine {

struct HttpHitSink::State {
  std::optional<net::Endpoint> endpoint;
  std::string path;
  double timeout = 5;
  std::size_t maxReplyBytes = kDefaultMaxReplyBytes;

  std::mutex mutex;
  std::deque<std::string> kept;
  bool requested = false;
  bool posting = false;
  bool stopped = false;
  std::size_t delivered = 0;
  std::size_t attempts = 0;
  std::size_t dropped = 0;  // since the last log line
  std::size_t droppedEver = 0;
  std::vector<std::string> failures;

  // The post of one batch; true when the server took it.
  bool Post(const std::string& body, const std::shared_ptr<const net::CancelSource>& cancel, std::string& failure) const;
  // Posts while a dispatch asks for one; runs on a worker.
  static void PostWhileAsked(const std::shared_ptr<State>& state, const std::shared_ptr<const net::CancelSource>& cancel);
};

namespace {
const std::regex& AddressForm() {
  static const std::regex form(R"(^(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?)(/[\x21-\x7e]*)?$)");
  return form;
}
}  // namespace

bool HttpHitSink::IsAddress(const std::string& address) { return std::regex_match(address, AddressForm()); }

HttpHitSink::HttpHitSink(const std::string& address, double timeoutSeconds, std::size_t maxReplyBytes)
    : state_(std::make_shared<State>()) {
  state_->timeout = timeoutSeconds;
  state_->maxReplyBytes = maxReplyBytes;
  std::smatch parts;
  if (std::regex_match(address, parts, AddressForm())) {
    state_->endpoint = net::Endpoint::Parse(parts[1].str());
    state_->path = parts[3].matched && !parts[3].str().empty() ? parts[3].str() : "/";
  }
}

HttpHitSink::~HttpHitSink() {
  std::lock_guard lock(state_->mutex);
  state_->stopped = true;
}

bool HttpHitSink::Send(const std::vector<std::string>& hits) {
  State& state = *state_;
  std::vector<std::string> failures;
  std::size_t dropped = 0;
  bool start = false;
  {
    std::lock_guard lock(state.mutex);
    state.kept.insert(state.kept.end(), hits.begin(), hits.end());
    while (state.kept.size() > kMaxKept) {
      state.kept.pop_front();
      ++state.dropped;
      ++state.droppedEver;
    }
    if (!state.kept.empty()) state.requested = true;
    start = state.requested && !state.posting;
    if (start) state.posting = true;
    failures.swap(state.failures);
    std::swap(dropped, state.dropped);
  }
  if (start && !net::BackgroundCalls::Run([state = state_](const std::shared_ptr<const net::CancelSource>& cancel) {
        State::PostWhileAsked(state, cancel);
      })) {
    std::lock_guard lock(state.mutex);
    state.posting = false;
    failures.push_back("not sent, too many outside calls are waiting");
  }
  for (const std::string& failure : failures) Debug::LogWarning("HttpHitSink: a post failed (kept for the next dispatch): " + failure);
  if (dropped > 0) Debug::LogWarning("HttpHitSink: " + std::to_string(dropped) + " hits dropped, too many waiting");
  return true;
}

std::size_t HttpHitSink::Delivered() const {
  std::lock_guard lock(state_->mutex);
  return state_->delivered;
}

std::size_t HttpHitSink::Attempts() const {
  std::lock_guard lock(state_->mutex);
  return state_->attempts;
}

void HttpHitSink::State::PostWhileAsked(const std::shared_ptr<State>& state,
                                        const std::shared_ptr<const net::CancelSource>& cancel) {
  std::unique_lock lock(state->mutex);
  while (state->requested && !state->stopped && !cancel->Cancelled()) {
    state->requested = false;
    const std::size_t count = state->kept.size();
    std::string body = "[";
    for (std::size_t i = 0; i < count; ++i) {
      if (i) body += ',';
      body += state->kept[i];
    }
    body += "]";
    ++state->attempts;
    const std::size_t droppedBefore = state->droppedEver;
    lock.unlock();
    std::string failure;
    const bool ok = state->Post(body, cancel, failure);
    lock.lock();
    if (ok) {
      // Hits dropped for room while the post ran were the oldest: posted ones, no longer there to remove.
      const std::size_t lost = state->droppedEver - droppedBefore;
      const std::size_t posted = count > lost ? count - lost : 0;
      state->kept.erase(state->kept.begin(), state->kept.begin() + static_cast<std::ptrdiff_t>(posted));
      ++state->delivered;
    } else {
      state->failures.push_back(std::move(failure));
    }
  }
  state->posting = false;
}

bool HttpHitSink::State::Post(const std::string& body, const std::shared_ptr<const net::CancelSource>& cancel,
                              std::string& failure) const {
  if (!endpoint) {
    failure = "the address is not an http or https address";
    return false;
  }
  net::SignableRequest request;
  request.method = "POST";
  request.path = path;
  request.headers = {{"Host", endpoint->HostHeader()}, {"Content-Type", "application/json"}};
  request.body = body;
  const net::HttpResponse response =
      net::HttpClient::Send(*endpoint, request, net::HttpLimits::Within(timeout, maxReplyBytes, cancel));
  if (response.status != 0 && (response.status < 200 || response.status >= 300)) {
    failure = "the server answered " + std::to_string(response.status);
    return false;
  }
  if (!response.Completed()) {
    failure = "no answer (" + response.transportError + ")";
    return false;
  }
  return true;
}

}  // namespace engine
