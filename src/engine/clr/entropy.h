#pragma once
// Random names and ids from the system's entropy, never the game's seeded Random: a name that must not be
// guessed (a temporary file) or must differ between two runs of one seed (an analytics session).
#include <string>

namespace engine {

// `bytes` random bytes as lower-case hex, two characters each.
std::string EntropyHex(std::size_t bytes);

}  // namespace engine
