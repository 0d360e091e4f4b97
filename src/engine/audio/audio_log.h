#pragma once
// The per-engine audio recorder: nothing is heard. Requests are written down only while a test asks for
// them, so a long real run does not keep every request it ever made.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/engine.h"

namespace engine {

struct AudioEvent {
  enum class Kind { Play, PlayOneShot, Stop, Pause, UnPause, Rejected };

  Kind kind = Kind::Play;
  // For a rejection, the call that was refused (Play or PlayOneShot).
  Kind request = Kind::Play;
  std::string clip;    // the clip's name; empty when none
  float volume = 1;    // a one-shot's is the source volume times its scale
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  std::string source;  // the source's object name
  double realtime = 0;
  int frame = 0;
};

const char* ToString(AudioEvent::Kind kind);
std::ostream& operator<<(std::ostream& os, const AudioEvent& e);

class AudioLog final : public EngineSubsystem {
 public:
  // This engine's log, created on first use.
  static AudioLog& Current();

  void Record(AudioEvent e) {
    if (recording_) events_.push_back(std::move(e));
  }
  // Off in a new engine; the test fixture turns it on.
  void SetRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  const std::vector<AudioEvent>& events() const { return events_; }
  // Events of a kind, of one clip or (empty name) any.
  std::vector<AudioEvent> Of(AudioEvent::Kind kind, std::string_view clip = {}) const;
  int Count(AudioEvent::Kind kind, std::string_view clip = {}) const {
    return static_cast<int>(Of(kind, clip).size());
  }
  void Clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
  bool recording_ = false;
};

}  // namespace engine
