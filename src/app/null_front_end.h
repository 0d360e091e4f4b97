#pragma once
// The front end of the headless runner and the tests: it draws nothing, keeps the last view, and reports
// the keys of a script when their time has come.
#include <cstddef>
#include <vector>

#include "app/front_end.h"
#include "app/input_script.h"

namespace app {

class NullFrontEnd final : public FrontEnd {
 public:
  NullFrontEnd() = default;
  explicit NullFrontEnd(std::vector<ScriptEvent> script, ViewSize size = {}) : script_(std::move(script)), size_(size) {}

  ViewSize BeginFrame() override { return size_; }
  void Draw(const ViewModel& view) override {
    last_ = view;
    ++draws_;
  }
  // The script's events with a time up to `now` that have not been reported yet.
  std::vector<KeyEvent> PollInput(double now) override;
  void End() override { ended_ = true; }

  const ViewModel& lastView() const { return last_; }
  int draws() const { return draws_; }
  bool ended() const { return ended_; }

 private:
  std::vector<ScriptEvent> script_;
  std::size_t next_ = 0;
  ViewSize size_;
  ViewModel last_;
  int draws_ = 0;
  bool ended_ = false;
};

}  // namespace app
