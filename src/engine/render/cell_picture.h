#pragma once
// A grid of character cells as the terminal draws them (a glyph in one of its colours), and the software
// renderer that turns it into pixels: each cell a block of the same size, its glyph from the bitmap font
// scaled by whole pixels, the grid centred in the target.
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/render_texture.h"
#include "engine/render/terminal_colour.h"

namespace engine {

struct PictureCell {
  char glyph = ' ';
  TerminalColour colour = TerminalColour::White;
  bool bold = false;
  bool operator==(const PictureCell&) const = default;
};

class CellPicture {
 public:
  CellPicture(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Row 0 is the top. ArgumentOutOfRangeException outside the grid.
  const PictureCell& At(int column, int row) const;
  // Outside the grid: nothing.
  void Put(int column, int row, PictureCell cell);
  // One cell a character from (column, row) rightwards, cut at the edge.
  void PutText(int column, int row, std::string_view text, TerminalColour colour, bool bold);
  // The text centred on the row (its left half-cell rounded down).
  void PutCentred(int row, std::string_view text, TerminalColour colour, bool bold);

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<PictureCell> cells_;
};

// The pixel box of one cell: the glyph plus a pixel of spacing on the right and at the bottom.
inline constexpr int kCellUnitsWide = 6;
inline constexpr int kCellUnitsHigh = 8;

// Where a grid lands in a picture: the largest whole scale at which it fits (at least 1), centred.
struct CellLayout {
  int scale = 1;
  int left = 0;  // the pixel column of the grid's left edge
  int top = 0;   // the pixel row of the grid's top edge (rows count up from the bottom)

  static CellLayout Fit(int columns, int rows, int width, int height);
  // The bottom-left pixel of the scale x scale block that draws the glyph's (gx, gy), gy counted from the
  // glyph's top.
  int BlockX(int column, int gx) const { return left + column * kCellUnitsWide * scale + gx * scale; }
  int BlockY(int row, int gy) const { return top - row * kCellUnitsHigh * scale - gy * scale - (scale - 1); }
};

// Fills the target with the background, then draws every cell. The target's pixels hold the result.
void DrawCellPicture(const CellPicture& picture, RenderTexture& target, const Color& background);

}  // namespace engine
