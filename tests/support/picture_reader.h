#pragma once
// Reads a picture of cells back into text, as a person would: each cell's blocks are split into ink and
// background by brightness, and the cell reads as the font's glyph that differs from it in the fewest
// blocks. Survives JPEG's blur at the scales the game renders with.
#include <string>
#include <vector>

#include "engine/render/cell_picture.h"
#include "engine/render/glyph_font.h"
#include "engine/render/pixel_buffer.h"

namespace picture_reader {

inline int Brightness(engine::Rgb8 p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

// The centre pixel of the glyph block (gx, gy) of a cell.
inline int BlockBrightness(const engine::PixelBuffer& pixels, const engine::CellLayout& layout, int column, int row,
                           int gx, int gy) {
  const int half = layout.scale / 2;
  return Brightness(pixels.At(layout.BlockX(column, gx) + half, layout.BlockY(row, gy) + half));
}

inline char ReadCell(const engine::PixelBuffer& pixels, const engine::CellLayout& layout, int column, int row,
                     int threshold) {
  using engine::GlyphFont;
  char best = ' ';
  int bestMisses = 0;
  for (int gy = 0; gy < GlyphFont::kHeight; ++gy)
    for (int gx = 0; gx < GlyphFont::kWidth; ++gx)
      if (BlockBrightness(pixels, layout, column, row, gx, gy) > threshold) ++bestMisses;
  for (char c : GlyphFont::Characters()) {
    int misses = 0;
    for (int gy = 0; gy < GlyphFont::kHeight; ++gy)
      for (int gx = 0; gx < GlyphFont::kWidth; ++gx)
        if ((BlockBrightness(pixels, layout, column, row, gx, gy) > threshold) != GlyphFont::Lit(c, gx, gy)) ++misses;
    if (misses < bestMisses) {
      best = c;
      bestMisses = misses;
    }
  }
  return best;
}

// One string a row, trailing blanks kept; `threshold` splits ink from background by brightness.
inline std::vector<std::string> ReadRows(const engine::PixelBuffer& pixels, int columns, int rows, int threshold = 60) {
  const engine::CellLayout layout = engine::CellLayout::Fit(columns, rows, pixels.width(), pixels.height());
  std::vector<std::string> out;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) line += ReadCell(pixels, layout, column, row, threshold);
    out.push_back(line);
  }
  return out;
}

}  // namespace picture_reader
