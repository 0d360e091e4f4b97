/*
 * Looks a colour up in one of two byte tables and scales it to an opaque Color with components
 * from 0 to 1.
 */
#include "engine/render/terminal_colour.h"

#include <array>
#include <cstddef>

namespace engine {

Color TerminalRgb(TerminalColour colour, bool bright) {
  struct Rgb {
    int r, g, b;
  };
  // Both tables are indexed by the enum's value, so their order must follow TerminalColour: Red is
  // 1 and gives {205, 0, 0}.
  static constexpr std::array<Rgb, 8> kNormal = {
      {{0, 0, 0}, {205, 0, 0}, {0, 205, 0}, {205, 205, 0}, {0, 0, 238}, {205, 0, 205}, {0, 205, 205}, {229, 229, 229}}};
  static constexpr std::array<Rgb, 8> kBright = {{{127, 127, 127},
                                                  {255, 0, 0},
                                                  {0, 255, 0},
                                                  {255, 255, 0},
                                                  {92, 92, 255},
                                                  {255, 0, 255},
                                                  {0, 255, 255},
                                                  {255, 255, 255}}};
  // at() throws for a value cast from outside the eight colours.
  const Rgb rgb = (bright ? kBright : kNormal).at(static_cast<std::size_t>(colour));
  // 205 becomes about 0.804, which ToRgb8 rounds back to 205.
  return {static_cast<float>(rgb.r) / 255.0f, static_cast<float>(rgb.g) / 255.0f, static_cast<float>(rgb.b) / 255.0f,
          1.0f};
}

}  // namespace engine
