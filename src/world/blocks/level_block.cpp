/*
 * Supplies what a block kind inherits unless it overrides it: the open cell code, one covered
 * cell, and two hooks that log the same warning.
 */
#include "world/blocks/level_block.h"

#include "core/events/cell_code.h"
#include "engine/clr/log.h"

namespace {
const char* const kHookWarning = "LevelBlock: this hook does nothing on a level block";
}

int LevelBlock::Kind() { return static_cast<int>(CellCode::Open); }

engine::List<engine::Vector3> LevelBlock::OccupiedCells() { return {UpdateCell()}; }

void LevelBlock::FirstHook() { engine::Debug::LogWarning(kHookWarning); }

void LevelBlock::SecondHook() { engine::Debug::LogWarning(kHookWarning); }
