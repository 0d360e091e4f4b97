/*
 * Stores a row-by-row grid of character cells and paints it into a render texture. The text
 * helpers write through Put, which does the clipping for them. DrawCellPicture fills the
 * background, asks CellLayout for the scale and offsets, then paints one square block for each lit
 * glyph dot.
 */
#include "engine/render/cell_picture.h"

#include <algorithm>
#include <string>

#include "engine/clr/exceptions.h"
#include "engine/render/glyph_font.h"

namespace engine {

// Negative sizes become 0 first; cast to size_t they would ask for a huge allocation.
CellPicture::CellPicture(int columns, int rows) : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)) {
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), PictureCell{});
}

const PictureCell& CellPicture::At(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
    throw ArgumentOutOfRangeException("CellPicture::At: cell " + std::to_string(column) + "," + std::to_string(row) +
                                      " is outside the grid");
  return cells_.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column));
}

void CellPicture::Put(int column, int row, PictureCell cell) {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
  cells_.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)) = cell;
}

void CellPicture::PutText(int column, int row, std::string_view text, TerminalColour colour, bool bold) {
  for (std::size_t i = 0; i < text.size(); ++i) Put(column + static_cast<int>(i), row, {text[i], colour, bold});
}

void CellPicture::PutCentred(int row, std::string_view text, TerminalColour colour, bool bold) {
  // Five characters in 10 columns start at column 2; 14 characters start at -2, so Put cuts two at
  // each end.
  PutText((columns_ - static_cast<int>(text.size())) / 2, row, text, colour, bold);
}

CellLayout CellLayout::Fit(int columns, int rows, int width, int height) {
  CellLayout layout;
  // The guard avoids dividing by zero for an empty grid. An 80x24 grid in 1000x800 pixels gives
  // min(1000 / 480, 800 / 192) = 2.
  if (columns > 0 && rows > 0)
    layout.scale = std::max(1, std::min(width / (columns * kCellUnitsWide), height / (rows * kCellUnitsHigh)));
  layout.left = (width - columns * kCellUnitsWide * layout.scale) / 2;
  // Pixel rows count upwards, so the margin comes off the highest row: in that example 799 - (800
  // - 384) / 2 = 591.
  layout.top = height - 1 - (height - rows * kCellUnitsHigh * layout.scale) / 2;
  return layout;
}

void DrawCellPicture(const CellPicture& picture, RenderTexture& target, const Color& background) {
  PixelBuffer& pixels = target.pixels();
  pixels.Fill(ToRgb8(background));
  const CellLayout layout = CellLayout::Fit(picture.columns(), picture.rows(), pixels.width(), pixels.height());
  for (int row = 0; row < picture.rows(); ++row)
    for (int column = 0; column < picture.columns(); ++column) {
      const PictureCell& cell = picture.At(column, row);
      // Blank cells, like unlit dots, just let the fill show through.
      if (cell.glyph == ' ') continue;
      const Rgb8 ink = ToRgb8(TerminalRgb(cell.colour, cell.bold));
      for (int gy = 0; gy < GlyphFont::kHeight; ++gy)
        for (int gx = 0; gx < GlyphFont::kWidth; ++gx)
          if (GlyphFont::Lit(cell.glyph, gx, gy))
            pixels.FillRect(layout.BlockX(column, gx), layout.BlockY(row, gy), layout.scale, layout.scale, ink);
    }
}

}  // namespace engine
