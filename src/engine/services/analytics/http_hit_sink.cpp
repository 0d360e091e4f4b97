/*
 * Keeps hits in batches and posts those that are due from a background worker. Send runs on the
 * caller's thread: it stores the batch, counts the dispatch, starts a worker if none is posting,
 * and logs what earlier posts left in the notes. The worker gathers due batches into one body,
 * posts it with the mutex released, then settles each batch by the outcome. Both sides share one
 * State, held by shared pointer, so a worker can outlive the sink. Time for retries is counted in
 * dispatches, not seconds.
 */
#include "engine/services/analytics/http_hit_sink.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <regex>
#include <utility>

#include "engine/clr/log.h"
#include "engine/net/background_calls.h"
#include "engine/net/http_client.h"

namespace engine {

namespace {
// The serial identifies a batch across a post: while the mutex is released others may be added or
// dropped, so a position or pointer would not stay valid.
struct Batch {
  std::uint64_t serial = 0;
  std::deque<std::string> hits;
  int failures = 0;
  std::uint64_t dueAt = 0;  // the dispatch from which it may go again
  bool inFlight = false;
};
}  // namespace

struct HttpHitSink::State {
  // These four are set in the constructor, before a worker can exist, and only read afterwards, so
  // Post uses them without the mutex.
  std::optional<net::Endpoint> endpoint;
  std::string path;
  double timeout = 5;
  std::size_t maxReplyBytes = kDefaultMaxReplyBytes;

  // Guards everything below it. AnyDue, DropForRoom and Settle expect the caller to hold it
  // already.
  std::mutex mutex;
  std::deque<Batch> kept;
  std::size_t keptHits = 0;
  std::uint64_t dispatches = 0;
  std::uint64_t nextSerial = 0;
  // Set when a batch is due and cleared by the worker as it starts a round; it stays set when no
  // worker could be started, so the next dispatch tries again.
  bool requested = false;
  // True from the moment Send decides to start a worker until that worker leaves its loop, which
  // keeps it to one worker per sink.
  bool posting = false;
  bool stopped = false;
  std::size_t delivered = 0;
  std::size_t attempts = 0;
  std::size_t dropped = 0;  // for room, since the last log line
  std::vector<std::string> notes;  // log lines for the main thread

  bool AnyDue() const {
    return std::any_of(kept.begin(), kept.end(), [&](const Batch& b) { return !b.inFlight && b.dueAt <= dispatches; });
  }
  void DropForRoom();
  // Applies a post's outcome to the batches it carried.
  void Settle(const std::vector<std::uint64_t>& serials, PostOutcome outcome, const std::string& failure);
  // The post of one body; the answer, or a transport failure.
  net::HttpResponse Post(const std::string& body, const std::shared_ptr<const net::CancelSource>& cancel) const;
  // Posts while a dispatch asks for one; runs on a worker.
  static void PostWhileAsked(const std::shared_ptr<State>& state, const std::shared_ptr<const net::CancelSource>& cancel);
};

namespace {
// Group 1 is the scheme, host and port that Endpoint::Parse gets; group 3 is the path, unmatched
// when the address ends at the host.
const std::regex& AddressForm() {
  static const std::regex form(R"(^(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?)(/[\x21-\x7e]*)?$)");
  return form;
}

std::string Failure(const net::HttpResponse& response) {
  if (response.status != 0) return "the server answered " + std::to_string(response.status);
  return response.requestSent ? "no answer after the request went out (" + response.transportError + ")"
                              : "no answer, the request did not go out (" + response.transportError + ")";
}
}  // namespace

bool HttpHitSink::IsAddress(const std::string& address) {
  std::smatch parts;
  return std::regex_match(address, parts, AddressForm()) && net::Endpoint::Parse(parts[1].str()).has_value();
}

// Status 0 means no status line arrived; only then does it matter whether the request was sent in
// full.
HttpHitSink::PostOutcome HttpHitSink::Judge(const net::HttpResponse& response) {
  const int status = response.status;
  // The status line is the server's word, whatever becomes of the rest of the reply.
  if (status >= 200 && status < 300) return PostOutcome::Stored;
  if (status == 408 || status == 429 || (status >= 500 && status < 600)) return PostOutcome::NotStored;
  if (status != 0) return PostOutcome::Refused;
  return response.requestSent ? PostOutcome::Unknown : PostOutcome::NotStored;
}

HttpHitSink::HttpHitSink(const std::string& address, double timeoutSeconds, std::size_t maxReplyBytes)
    : state_(std::make_shared<State>()) {
  state_->timeout = timeoutSeconds;
  state_->maxReplyBytes = maxReplyBytes;
  std::smatch parts;
  if (std::regex_match(address, parts, AddressForm())) {
    state_->endpoint = net::Endpoint::Parse(parts[1].str());
    // An address without a path posts to "/".
    state_->path = parts[3].matched && !parts[3].str().empty() ? parts[3].str() : "/";
  }
}

// Does not wait for a post under way. The worker's own pointer keeps State alive, and the flag
// ends its loop before another round.
HttpHitSink::~HttpHitSink() {
  std::lock_guard lock(state_->mutex);
  state_->stopped = true;
}

bool HttpHitSink::Send(const std::vector<std::string>& hits) {
  State& state = *state_;
  std::vector<std::string> notes;
  std::size_t dropped = 0;
  bool start = false;
  {
    std::lock_guard lock(state.mutex);
    // Counted for empty batches too, so backoff runs out even when no new hits come.
    ++state.dispatches;
    if (!hits.empty()) {
      Batch batch;
      batch.serial = state.nextSerial++;
      batch.hits.assign(hits.begin(), hits.end());
      // Due at the current dispatch, so a new batch can go at once.
      batch.dueAt = state.dispatches;
      state.keptHits += hits.size();
      state.kept.push_back(std::move(batch));
      state.DropForRoom();
    }
    if (state.AnyDue()) state.requested = true;
    // Decided and marked under one lock. When a worker is already posting, the request set above
    // is enough: it checks for one after its current round.
    start = state.requested && !state.posting;
    if (start) state.posting = true;
    // Taken out under the lock and logged after it, so the worker is not held up by logging.
    notes.swap(state.notes);
    std::swap(dropped, state.dropped);
  }
  if (start && !net::BackgroundCalls::Run([state = state_](const std::shared_ptr<const net::CancelSource>& cancel) {
        State::PostWhileAsked(state, cancel);
      })) {
    std::lock_guard lock(state.mutex);
    state.posting = false;
    notes.push_back("a post was not made, too many outside calls are waiting; the hits wait for the next dispatch");
  }
  for (const std::string& note : notes) Debug::LogWarning("HttpHitSink: " + note);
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

std::size_t HttpHitSink::Kept() const {
  std::lock_guard lock(state_->mutex);
  return state_->keptHits;
}

bool HttpHitSink::Posting() const {
  std::lock_guard lock(state_->mutex);
  return state_->posting;
}

// Hits go one at a time from the oldest batch: with 998 kept and 5 added, 3 are dropped. A single
// batch over the limit loses its own first hits.
void HttpHitSink::State::DropForRoom() {
  // A batch in flight may lose hits too: what its post carried is settled by serial, and only what is left.
  while (keptHits > kMaxKept && !kept.empty()) {
    Batch& oldest = kept.front();
    oldest.hits.pop_front();
    --keptHits;
    ++dropped;
    if (oldest.hits.empty()) kept.pop_front();
  }
}

void HttpHitSink::State::Settle(const std::vector<std::uint64_t>& serials, PostOutcome outcome, const std::string& failure) {
  std::size_t refused = 0;
  std::size_t exhausted = 0;
  bool again = false;
  for (auto it = kept.begin(); it != kept.end();) {
    // Batches that were not in this post, such as those queued while it ran, are left alone.
    if (std::find(serials.begin(), serials.end(), it->serial) == serials.end()) {
      ++it;
      continue;
    }
    it->inFlight = false;
    bool gone = outcome == PostOutcome::Stored || outcome == PostOutcome::Refused;
    if (outcome == PostOutcome::Refused) refused += it->hits.size();
    // Only NotStored and Unknown count as failures; the eighth drops the batch instead of
    // scheduling it again.
    if (!gone && ++it->failures >= kMaxAttempts) {
      exhausted += it->hits.size();
      gone = true;
    }
    if (gone) {
      keptHits -= it->hits.size();
      it = kept.erase(it);
      continue;
    }
    // Waits of 1, 2, 4, 8, 16, 32 and 32 dispatches follow failures one to seven. They count from
    // the dispatch number now, which may have grown during the post. The inner limit keeps the
    // shift within an int.
    it->dueAt = dispatches + static_cast<std::uint64_t>(std::min(1 << std::min(it->failures - 1, 30), kMaxBackoffDispatches));
    again = true;
    ++it;
  }
  if (refused > 0) notes.push_back(failure + ": " + std::to_string(refused) + " hits dropped, as they will never be taken");
  if (again) notes.push_back("a post failed (kept for a later dispatch): " + failure);
  if (exhausted > 0)
    notes.push_back(std::to_string(exhausted) + " hits dropped after " + std::to_string(kMaxAttempts) + " failed posts; the last: " + failure);
}

void HttpHitSink::State::PostWhileAsked(const std::shared_ptr<State>& state,
                                        const std::shared_ptr<const net::CancelSource>& cancel) {
  std::unique_lock lock(state->mutex);
  while (state->requested && !state->stopped && !cancel->Cancelled()) {
    // Cleared before the batches are gathered, so a request made while the post runs survives and
    // brings another round.
    state->requested = false;
    std::vector<std::uint64_t> serials;
    std::string body = "[";
    for (Batch& batch : state->kept) {
      if (batch.inFlight || batch.dueAt > state->dispatches) continue;
      batch.inFlight = true;
      serials.push_back(batch.serial);
      for (const std::string& hit : batch.hits) {
        // The body starts as "[" with size 1, so every hit but the first gets a comma before it.
        if (body.size() > 1) body += ',';
        body += hit;
      }
    }
    body += "]";
    // Nothing may be due by now, for instance when the due batch was dropped for room; no empty
    // array is posted.
    if (serials.empty()) continue;
    ++state->attempts;
    // Released for the network call, so Send and the counters do not wait for the server.
    lock.unlock();
    const net::HttpResponse response = state->Post(body, cancel);
    lock.lock();
    // An address that does not parse will never take anything.
    const PostOutcome outcome = state->endpoint ? Judge(response) : PostOutcome::Refused;
    if (outcome == PostOutcome::Stored) ++state->delivered;
    state->Settle(serials, outcome, state->endpoint ? Failure(response) : "the address is not an http or https address");
  }
  // Still under the lock that saw no request, so a Send cannot slip in between: it either sets the
  // request before the loop's check or finds no worker posting and starts one.
  state->posting = false;
}

net::HttpResponse HttpHitSink::State::Post(const std::string& body, const std::shared_ptr<const net::CancelSource>& cancel) const {
  // The empty answer is not judged: PostWhileAsked treats a missing endpoint as Refused, which
  // drops the batches.
  if (!endpoint) return {};
  net::SignableRequest request;
  request.method = "POST";
  request.path = path;
  request.headers = {{"Host", endpoint->HostHeader()}, {"Content-Type", "application/json"}};
  request.body = body;
  return net::HttpClient::Send(*endpoint, request, net::HttpLimits::Within(timeout, maxReplyBytes, cancel));
}

}  // namespace engine
