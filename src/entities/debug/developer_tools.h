#pragma once
// Whether the level-building tools (the frame-time overlay, the cell cursor, the raycast picker) work: only
// when the game was started with its developer option. Each tool switches itself off at Start otherwise,
// so it costs nothing in play.
struct DeveloperTools {
  // Set by the front end from its developer option; off in every new engine.
  static inline bool enabled = false;
};
