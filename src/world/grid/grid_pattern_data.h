#pragma once
// The authored grid layout of one track chunk: one column of pattern values per column across the chunk.
// Read by the chunk build; nothing at run time creates one.
#include "engine/clr/collections.h"
#include "engine/object/reflect.h"

struct GridPatternColumn {
  ENGINE_RECORD(GridPatternColumn)

  // One pattern value per row of the column; the chunk build gives them their meaning.
  engine::Array<int> Cells;

  static void Describe(engine::TypeBuilder<GridPatternColumn>& t) { t.Field("Cells", &GridPatternColumn::Cells); }
};

struct GridPatternData {
  ENGINE_RECORD(GridPatternData)

  engine::Array<GridPatternColumn> Columns = engine::Array<GridPatternColumn>(30);
  int Width = 9;
  int Length = 10;

  static void Describe(engine::TypeBuilder<GridPatternData>& t) {
    t.Field("Columns", &GridPatternData::Columns)
        .Field("Width", &GridPatternData::Width)
        .Field("Length", &GridPatternData::Length);
  }
};
