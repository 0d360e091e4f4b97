#include "engine/services/analytics/http_hit_sink.h"

#include <httplib.h>

#include <utility>
#include <regex>

#include "engine/clr/log.h"

namespace engine {
namespace {
const std::regex& AddressForm() {
  static const std::regex form(R"(^(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?)(/[\x21-\x7e]*)?$)");
  return form;
}
}  // namespace

bool HttpHitSink::IsAddress(const std::string& address) { return std::regex_match(address, AddressForm()); }

HttpHitSink::HttpHitSink(const std::string& address, int timeoutSeconds) : timeout_(timeoutSeconds) {
  std::smatch parts;
  if (std::regex_match(address, parts, AddressForm())) {
    origin_ = parts[1].str();
    path_ = parts[3].matched && !parts[3].str().empty() ? parts[3].str() : "/";
  }
  worker_ = std::thread([this] { Run(); });
}

HttpHitSink::~HttpHitSink() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

bool HttpHitSink::Send(const std::vector<std::string>& hits) {
  std::vector<std::string> failures;
  std::size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    kept_.insert(kept_.end(), hits.begin(), hits.end());
    while (kept_.size() > kMaxKept) {
      kept_.pop_front();
      ++dropped_;
      ++droppedEver_;
    }
    if (!kept_.empty()) requested_ = true;
    failures.swap(failures_);
    std::swap(dropped, dropped_);
  }
  wake_.notify_all();
  for (const std::string& failure : failures) Debug::LogWarning("HttpHitSink: a post failed (kept for the next dispatch): " + failure);
  if (dropped > 0) Debug::LogWarning("HttpHitSink: " + std::to_string(dropped) + " hits dropped, too many waiting");
  return true;
}

std::size_t HttpHitSink::Delivered() const {
  std::lock_guard lock(mutex_);
  return delivered_;
}

std::size_t HttpHitSink::Attempts() const {
  std::lock_guard lock(mutex_);
  return attempts_;
}

void HttpHitSink::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || requested_; });
    if (stopping_) return;
    requested_ = false;
    const std::size_t count = kept_.size();
    std::string body = "[";
    for (std::size_t i = 0; i < count; ++i) body += (i ? "," : "") + kept_[i];
    body += "]";
    ++attempts_;
    const std::size_t droppedBefore = droppedEver_;
    lock.unlock();
    std::string failure;
    const bool ok = Post(body, failure);
    lock.lock();
    if (ok) {
      // Hits dropped for room while the post ran were the oldest: posted ones, no longer there to remove.
      const std::size_t lost = droppedEver_ - droppedBefore;
      const std::size_t posted = count > lost ? count - lost : 0;
      kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(posted));
      ++delivered_;
    } else {
      failures_.push_back(std::move(failure));
    }
  }
}

bool HttpHitSink::Post(const std::string& body, std::string& failure) {
  if (origin_.empty()) {
    failure = "the address is not an http or https address";
    return false;
  }
  httplib::Client client(origin_);
  client.set_connection_timeout(timeout_, 0);
  client.set_read_timeout(timeout_, 0);
  client.set_write_timeout(timeout_, 0);
  const httplib::Result result = client.Post(path_.c_str(), body, "application/json");
  if (!result) {
    failure = "no answer (" + httplib::to_string(result.error()) + ")";
    return false;
  }
  if (result->status < 200 || result->status >= 300) {
    failure = "the server answered " + std::to_string(result->status);
    return false;
  }
  return true;
}

}  // namespace engine
