#pragma once
// A loopback HTTP endpoint for the analytics tests, on 127.0.0.1 and a free port: it answers the posts to
// /collect with the given statuses in turn (204 once they run out) and keeps every post it gets, with the
// status it answered and the User-Agent it was sent.
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "real_time_wait.h"

class HitServer {
 public:
  struct Post {
    int status = 0;
    std::string body;
    std::string userAgent;
  };

  explicit HitServer(std::vector<int> answers) : answers_(std::move(answers)) {
    server_.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      const std::size_t n = posts_.size();
      response.status = n < answers_.size() ? answers_[n] : 204;
      posts_.push_back({response.status, request.body, request.get_header_value("User-Agent")});
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    WaitInRealTime([this] { return server_.is_running(); });
  }
  ~HitServer() {
    server_.stop();
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  int Posts() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(posts_.size());
  }
  std::vector<Post> All() {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  // The bodies of the posts it took (a 2xx answer).
  std::vector<std::string> Bodies() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> bodies;
    for (const Post& post : posts_)
      if (post.status >= 200 && post.status < 300) bodies.push_back(post.body);
    return bodies;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<int> answers_;
  std::vector<Post> posts_;
};
