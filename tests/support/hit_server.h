#pragma once
// A loopback HTTP endpoint for the analytics tests, on 127.0.0.1 and a free port: it refuses the first
// `refusals` posts to /collect with a 503 and keeps the bodies of the ones it takes.
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "real_time_wait.h"

class HitServer {
 public:
  explicit HitServer(int refusals) : refusals_(refusals) {
    server_.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      ++posts_;
      if (refusals_ > 0) {
        --refusals_;
        response.status = 503;
        return;
      }
      bodies_.push_back(request.body);
      response.status = 204;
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
    return posts_;
  }
  std::vector<std::string> Bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  int refusals_;
  int posts_ = 0;
  std::vector<std::string> bodies_;
};
