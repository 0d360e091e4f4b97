/*
 * Turns rows of characters into tile values and marks by looking each character up in a fixed
 * table. The first fault ends the parse with error set and may leave columns and marks partly
 * filled, so a caller checks ok() before using them.
 */
#include "world/track/chunk_text.h"

namespace {

struct Glyph {
  char symbol;
  int value;
  bool hasMark;
  ChunkMark mark;
};

// These helpers leave column and row at 0; Parse sets them for each cell.
ChunkMark Block(int kind) { return {0, 0, ChunkMarkKind::Block, kind, 0.0f}; }
ChunkMark Height(float offset) { return {0, 0, ChunkMarkKind::Height, 0, offset}; }
ChunkMark Sunken() { return {0, 0, ChunkMarkKind::Sunken, 0, 0.0f}; }

// A glyph with a mark yields both parts: 'H' writes value 2 and adds a Height mark of 9.
const Glyph kGlyphs[] = {
    {'.', 0, false, {}},
    {'_', 1, false, {}},
    {'=', 2, false, {}},
    {':', 3, false, {}},
    {'c', 4, false, {}},
    {'h', 5, false, {}},
    {'^', 0, true, Height(ChunkText::StepOffset)},
    {'H', 2, true, Height(ChunkText::RaisedOffset)},
    {'v', 0, true, Sunken()},
    {'o', 0, true, Block(0)},
    {'x', 0, true, Block(-2)},
    {'#', 0, true, Block(-1)},
    {'1', 0, true, Block(1)},
    {'2', 0, true, Block(2)},
    {'3', 0, true, Block(3)},
};

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.symbol == c) return &g;
  return nullptr;
}

}  // namespace

ChunkLayout ChunkText::Parse(const engine::List<std::string>& lines) {
  ChunkLayout layout;
  if (lines.Empty()) {
    layout.error = "the pattern has no rows";
    return layout;
  }
  layout.rows = lines.Count();
  layout.columns.assign(Width, std::vector<int>(static_cast<std::size_t>(layout.rows), 1));
  for (int row = 0; row < lines.Count(); ++row) {
    const std::string& line = lines[row];
    if (static_cast<int>(line.size()) != Width) {
      layout.error = "row " + std::to_string(row) + " has " + std::to_string(line.size()) + " characters; a row has " +
                     std::to_string(Width);
      return layout;
    }
    for (int column = 0; column < Width; ++column) {
      const char symbol = line.at(static_cast<std::size_t>(column));
      const Glyph* glyph = FindGlyph(symbol);
      if (!glyph) {
        layout.error = "row " + std::to_string(row) + ", column " + std::to_string(column) + ": unknown character '" +
                       std::string(1, symbol) + "'";
        return layout;
      }
      layout.columns.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row)) = glyph->value;
      if (glyph->hasMark) {
        // Copied because the table entry is const and shared by the cells that use its character.
        ChunkMark mark = glyph->mark;
        mark.column = column;
        mark.row = row;
        layout.marks.push_back(mark);
      }
    }
  }
  return layout;
}
