/*
 * Draws kernel random bytes in chunks and appends them as hex, with std::random_device filling any
 * chunk the kernel does not.
 */
#include "engine/clr/entropy.h"

#include <sys/random.h>

#include <algorithm>
#include <random>

namespace engine {

std::string EntropyHex(std::size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  std::random_device fallback;
  while (out.size() < bytes * 2) {
    unsigned char chunk[32];
    // Two characters make one byte, so 40 bytes take chunks of 32 and 8.
    const std::size_t want = std::min(sizeof chunk, bytes - out.size() / 2);
    // GRND_NONBLOCK fails instead of waiting for an unready pool; a short read also refills the
    // whole chunk.
    if (::getrandom(chunk, want, GRND_NONBLOCK) != static_cast<ssize_t>(want))
      for (std::size_t i = 0; i < want; ++i) chunk[i] = static_cast<unsigned char>(fallback());
    for (std::size_t i = 0; i < want; ++i) {
      out += kHex[chunk[i] >> 4];
      out += kHex[chunk[i] & 15];
    }
  }
  return out;
}

}  // namespace engine
