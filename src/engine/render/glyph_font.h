#pragma once
// A 5x7 bitmap font for the characters the terminal draws: digits, capitals and the map's glyphs. Small
// letters take their capital's shape, except those the map draws as glyphs of their own (o u v w).
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class GlyphFont {
 public:
  static constexpr int kWidth = 5;
  static constexpr int kHeight = 7;
  // One row per entry, top first; bit 4 is the leftmost column.
  using Rows = std::array<std::uint8_t, kHeight>;

  // A hollow box for a character the font lacks, so a missing glyph shows rather than vanishing.
  static Rows Shape(char c);
  static bool Has(char c);
  // Every character with a shape of its own, in the font's order.
  static std::string Characters();
  static bool Lit(char c, int column, int row);
};

}  // namespace engine
