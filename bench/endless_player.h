#pragma once
// A scripted player for the long-session benchmark: a front end that reads the view it is drawn and
// answers with keys, as a person at the terminal would. On the run it steps ahead where the floor goes on
// and nobody watches, sidesteps when the way ahead is shut, and waits when both sides are; on any other
// screen it presses the button that plays again (walking the menu to it), so a caught run restarts.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "app/front_end.h"

namespace bench {

class EndlessPlayer final : public app::FrontEnd {
 public:
  app::ViewSize BeginFrame() override { return {13, 20}; }
  void Draw(const app::ViewModel& view) override { view_ = view; }
  std::vector<app::KeyEvent> PollInput(double now) override;
  void End() override {}

  int restarts() const { return restarts_; }
  int steps() const { return steps_; }
  int bestScore() const { return bestScore_; }

 private:
  // The column of the player's cell on the map and its row; none when it is not shown.
  std::optional<std::pair<int, int>> PlayerCell() const;
  bool Safe(int column, int row) const;
  std::optional<engine::KeyCode> ChooseStep() const;
  std::vector<app::KeyEvent> OnMenu(double now);

  app::ViewModel view_;
  std::optional<engine::KeyCode> held_;
  double nextMove_ = 0;
  int lastScore_ = 0;
  int restarts_ = 0;
  int steps_ = 0;
  int bestScore_ = 0;
  bool wasOver_ = false;
};

inline std::optional<std::pair<int, int>> EndlessPlayer::PlayerCell() const {
  for (int r = 0; r < view_.rows; ++r)
    for (int c = 0; c < view_.columns; ++c)
      if (view_.At(c, r).marker == app::Marker::Player) return std::pair{c, r};
  return std::nullopt;
}

inline bool EndlessPlayer::Safe(int column, int row) const {
  if (column < 0 || column >= view_.columns || row < 0 || row >= view_.rows) return false;
  const app::ViewCell& cell = view_.At(column, row);
  if (cell.marker != app::Marker::None && cell.marker != app::Marker::Goal && cell.marker != app::Marker::Gate) return false;
  const bool ground = cell.terrain == app::Terrain::Floor || cell.terrain == app::Terrain::Cover ||
                      cell.terrain == app::Terrain::GateCell;
  if (!ground || cell.level > 0) return false;
  // A cell next to one a guard watches is watched a moment later.
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      const int c = column + dc;
      const int r = row + dr;
      if (c < 0 || c >= view_.columns || r < 0 || r >= view_.rows) continue;
      const app::Marker m = view_.At(c, r).marker;
      if (m == app::Marker::Detection || (m >= app::Marker::GuardForward && m <= app::Marker::GuardLeft)) return false;
    }
  return true;
}

inline std::optional<engine::KeyCode> EndlessPlayer::ChooseStep() const {
  const auto at = PlayerCell();
  if (!at) return engine::KeyCode::UpArrow;
  const auto [c, r] = *at;
  if (Safe(c, r - 1)) return engine::KeyCode::UpArrow;
  // Sidestep toward the middle first, where the track usually goes on.
  const bool leftFirst = c > view_.columns / 2;
  const engine::KeyCode first = leftFirst ? engine::KeyCode::LeftArrow : engine::KeyCode::RightArrow;
  const engine::KeyCode second = leftFirst ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow;
  const int firstColumn = leftFirst ? c - 1 : c + 1;
  const int secondColumn = leftFirst ? c + 1 : c - 1;
  if (Safe(firstColumn, r) && Safe(firstColumn, r - 1)) return first;
  if (Safe(secondColumn, r) && Safe(secondColumn, r - 1)) return second;
  if (Safe(firstColumn, r)) return first;
  if (Safe(secondColumn, r)) return second;
  return std::nullopt;
}

inline std::vector<app::KeyEvent> EndlessPlayer::OnMenu(double now) {
  std::vector<app::KeyEvent> keys;
  if (now < nextMove_ || view_.menu.empty()) return keys;
  nextMove_ = now + 0.5;
  int wanted = -1;
  for (std::size_t i = 0; i < view_.menu.size(); ++i) {
    std::string label = view_.menu[i].label;
    for (char& ch : label) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (label.find("again") != std::string::npos || label.find("video") != std::string::npos) {
      wanted = static_cast<int>(i);
      break;
    }
  }
  if (wanted < 0) return keys;
  if (!view_.menu[static_cast<std::size_t>(wanted)].selected) {
    keys.push_back({engine::KeyCode::Tab, true});
    keys.push_back({engine::KeyCode::Tab, false});
  } else {
    keys.push_back({engine::KeyCode::Return, true});
    keys.push_back({engine::KeyCode::Return, false});
  }
  return keys;
}

inline std::vector<app::KeyEvent> EndlessPlayer::PollInput(double now) {
  std::vector<app::KeyEvent> keys;
  if (held_) {
    keys.push_back({*held_, false});
    held_.reset();
    return keys;
  }
  if (view_.over && !wasOver_) ++restarts_;
  wasOver_ = view_.over;
  if (view_.score > bestScore_) bestScore_ = view_.score;
  const bool onRun = !view_.over && (view_.screen == 0 || view_.screen == 1 || view_.screen == 8);
  if (!onRun) return OnMenu(now);
  if (now < nextMove_) return keys;
  // A step takes the character about half a second; asking sooner only queues it.
  nextMove_ = now + 0.55;
  if (std::optional<engine::KeyCode> step = ChooseStep()) {
    keys.push_back({*step, true});
    held_ = step;
    ++steps_;
  }
  return keys;
}

}  // namespace bench
