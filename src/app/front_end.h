#pragma once
// The one seam between the game and its front ends. A front end draws a view model and reports keys; it
// never reaches into the scene, and neither the game nor the engine includes it.
#include <vector>

#include "app/key_event.h"
#include "app/view_model.h"

namespace app {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Starts a frame; answers how many map cells there is room for.
  virtual ViewSize BeginFrame() = 0;
  // Called from the engine's render hook with the settled state of the frame.
  virtual void Draw(const ViewModel& view) = 0;
  // The keys that went down or up since the last poll, in order; `now` is the frame's clock in seconds.
  virtual std::vector<KeyEvent> PollInput(double now) = 0;
  // Gives the screen back; called once, also after a failure.
  virtual void End() = 0;
};

}  // namespace app
