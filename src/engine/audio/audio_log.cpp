/*
 * Turns audio events into readable text and picks recorded ones out of the current engine's log by
 * kind and clip name.
 */
#include "engine/audio/audio_log.h"

namespace engine {

const char* ToString(AudioEvent::Kind kind) {
  switch (kind) {
    case AudioEvent::Kind::Play: return "Play";
    case AudioEvent::Kind::PlayOneShot: return "PlayOneShot";
    case AudioEvent::Kind::Stop: return "Stop";
    case AudioEvent::Kind::Pause: return "Pause";
    case AudioEvent::Kind::UnPause: return "UnPause";
    case AudioEvent::Kind::Rejected: return "Rejected";
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets a
  // compiler warn when a new kind is not handled.
  return "?";
}

std::ostream& operator<<(std::ostream& os, const AudioEvent& e) {
  os << ToString(e.kind);
  // A refused call shows what was asked for, as in Rejected(Play).
  if (e.kind == AudioEvent::Kind::Rejected) os << "(" << ToString(e.request) << ")";
  return os << " '" << e.clip << "' on '" << e.source << "' volume " << e.volume << " pitch " << e.pitch
            << (e.loop ? " loop" : "") << (e.mute ? " mute" : "") << " at frame " << e.frame;
}

AudioLog& AudioLog::Current() { return Engine::Current().Subsystem<AudioLog>(); }

// Returns copies in recording order, so the result outlives a Clear. An empty name matches every
// clip and therefore cannot single out the events that had none.
std::vector<AudioEvent> AudioLog::Of(AudioEvent::Kind kind, std::string_view clip) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : events_)
    if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
  return out;
}

}  // namespace engine
