/*
 * Turns a pattern into tile objects and turns those objects into the per-cell tables that the
 * lookups answer from. Data runs one way: the text is parsed into Pattern and marker objects,
 * Pattern becomes tiles under ContentRoot, and Build scans what stands under the chunk to fill
 * Heights, Blocks, Gates, CellCodes and Actors. Editing a pattern or moving a tile therefore
 * changes no lookup until a build runs again. Tables are indexed by CellIndex and sized from
 * Length, so Length has to be right before Build. The activation window and the two visual effects
 * work on the finished content and leave the tables alone.
 */
#include "world/track/track_chunk.h"

#include <algorithm>

#include "core/audio/sound_manager.h"
#include "core/events/cell_code.h"
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"
#include "world/blocks/kind_minus_one_block.h"
#include "world/blocks/kind_minus_two_block.h"
#include "world/blocks/kind_one_block.h"
#include "world/blocks/kind_three_block.h"
#include "world/blocks/kind_two_block.h"
#include "world/gates/start_gate.h"
#include "world/track/chunk_text.h"
#include "world/track/edge_piece.h"
#include "world/track/floor_prop.h"
#include "world/track/height_marker.h"
#include "world/track/sunken_cell.h"
#include "world/track/track_hooks.h"
#include "world/track/track_manager.h"

using engine::CastToInt;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// Marks hang under the chunk itself, beside the tile root. Replacing the tile root leaves them in
// place, and BuildHeights never takes them for tiles.
const std::string kMarksName = "Marks";
// ResourceNames composes its list from these same prefixes and suffixes, so a new naming scheme
// has to be changed there as well as where tiles are placed.
const std::string kFloorPrefix = "Tiles/floor_t";
const std::string kOddRowSuffix = "_odd";
const std::string kEdgePrefix = "Tiles/edge_";
const std::string kTileA = "Tiles/slab";
const std::string kTileB = "Tiles/gravel";
const std::string kObjectC = "Props/crate";
const std::string kObjectD = "Props/hedge";
const std::string kScatterPrefab = "Effects/scatter";
// World units per cell. It is also the depth at which tiles are placed, so adding it back in
// GetHeight gives 0 for plain floor: -9 + 9.
constexpr float kCell = 9.0f;

std::string TierText(int tier) {
  return std::string(TierKindName(static_cast<TierKind>(tier))) + " (" + std::to_string(tier) + ")";
}

std::string CodeName(int code) { return CellCodeName(static_cast<CellCode>(code)); }

// For log text only: each axis is truncated toward zero, so a height of -0.5 prints as 0.
std::string CellText(Vector3 v) {
  return "(" + std::to_string(CastToInt(v.x)) + ", " + std::to_string(CastToInt(v.y)) + ", " +
         std::to_string(CastToInt(v.z)) + ")";
}

// Looks at direct children only and returns the first with that name, or an empty reference. The
// parent must exist.
Ref<engine::Transform> FindChild(const Ref<engine::Transform>& parent, const std::string& name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    Ref<engine::Transform> child = parent->GetChild(i);
    if (child->gameObject()->name() == name) return child;
  }
  return {};
}

// A block component of the given kind on a fresh object.
void AddBlock(const Ref<GameObject>& go, int kind) {
  // Kind 0 and every unlisted kind get a plain LevelBlock, so a block mark always ends up with a
  // block component.
  switch (kind) {
    case -2: go->AddComponent<KindMinusTwoBlock>(); break;
    case -1: go->AddComponent<KindMinusOneBlock>(); break;
    case 1: go->AddComponent<KindOneBlock>(); break;
    case 2: go->AddComponent<KindTwoBlock>(); break;
    case 3: go->AddComponent<KindThreeBlock>(); break;
    default: go->AddComponent<LevelBlock>(); break;
  }
}
}  // namespace

// Registers fields and methods under the names that reflection finds them by. Gates, OwnObject and
// RegionLift are left out; Build, Start or OnPlayerMoved, and ShowFloorRegions set them at run
// time.
void TrackChunk::Describe(engine::TypeBuilder<TrackChunk>& t) {
  t.Field("Pattern", &TrackChunk::Pattern)
      .Field("Tiles", &TrackChunk::Tiles)
      .Field("Tier", &TrackChunk::Tier)
      .Field("ThemeTier", &TrackChunk::ThemeTier)
      .Field("Length", &TrackChunk::Length)
      .Field("EntryProfile", &TrackChunk::EntryProfile)
      .Field("ExitProfile", &TrackChunk::ExitProfile)
      .Field("Actors", &TrackChunk::Actors)
      .Field("Blocks", &TrackChunk::Blocks)
      .Field("CellCodes", &TrackChunk::CellCodes)
      .Field("ContentRoot", &TrackChunk::ContentRoot)
      .Field("Heights", &TrackChunk::Heights)
      .Field("StartRow", &TrackChunk::StartRow)
      .Field("patternText", &TrackChunk::patternText)
      .Method("BuildFromPattern", &TrackChunk::BuildFromPattern)
      .Method("BuildFromText", &TrackChunk::BuildFromText)
      .Method("Build", &TrackChunk::Build)
      .Method("ScatterEffects", &TrackChunk::ScatterEffects)
      .Method("ShowFloorRegions", &TrackChunk::ShowFloorRegions);
}

// Does nothing when a build has already run, for example because the chunk was built before it
// woke.
void TrackChunk::Awake() { EnsureBuilt(); }

// OnPlayerMoved fills the same field itself if it is called before Start.
void TrackChunk::Start() { OwnObject = gameObject(); }

// --- Lookups -------------------------------------------------------------------------------------------

bool TrackChunk::InsideChunk(float x, float z) const {
  // The 4 is Columns / 2 written out, so a change to Columns must be made here too. With Length 0
  // no cell is inside.
  return !(x < -4 || x > 4 || z < 0 || z >= static_cast<float>(Length));
}

// Rows lie one after another, 9 entries each: (-4, 0) is 0, (4, 0) is 8 and (-4, 1) is 9. There is
// no range check, and x = 5 would name a cell of the next row, so test InsideChunk first.
int TrackChunk::CellIndex(int x, int z) { return x + Columns / 2 + z * Columns; }

// Truncates before indexing: (-3.9, 2.7) becomes (-3, 2), which is index 1 + 18 = 19.
int TrackChunk::CellIndex(float x, float z) { return CellIndex(CastToInt(x), CastToInt(z)); }

float TrackChunk::GetHeight(int x, int /*y*/, int z) {
  if (!InsideChunk(static_cast<float>(x), static_cast<float>(z))) return OutsideHeight;
  // Inside the chunk the index cannot be negative, but it can lie past the table's end when Length
  // has changed and the tables have not been rebuilt.
  const int i = CellIndex(x, z);
  // An unbuilt table holds no tile.
  const float stored = i < Heights.Length() ? Heights[i] : NoTile;
  // A tile at y = -9 answers 0. A cell with no tile answers 999 + 9 = 1008, which differs from the
  // 999 given outside the chunk.
  return stored + kCell;
}

float TrackChunk::GetHeight(float x, float y, float z) { return GetHeight(CastToInt(x), CastToInt(y), CastToInt(z)); }

int TrackChunk::GetCellCode(int x, int /*y*/, int z) {
  if (!InsideChunk(static_cast<float>(x), static_cast<float>(z))) return OutsideCode;
  const int i = CellIndex(x, z);
  // A cell past the end of the table reads as open, whereas a missing height reads as no tile.
  return i < CellCodes.Length() ? CellCodes[i] : static_cast<int>(CellCode::Open);
}

int TrackChunk::GetCellCode(float x, float y, float z) {
  return GetCellCode(CastToInt(x), CastToInt(y), CastToInt(z));
}

int TrackChunk::ClaimCollectibleCell(int x, int /*y*/, int z) {
  const int i = CellIndex(x, z);
  // Only a start-gate code is cleared; blocks keep theirs. The check is on the table index, not on
  // x and z, and the returned index may be outside the table: (0, -1) gives -5.
  if (i >= 0 && i < CellCodes.Length() && CellCodes[i] == static_cast<int>(CellCode::StartGate))
    CellCodes[i] = static_cast<int>(CellCode::Open);
  return i;
}

Vector3 TrackChunk::RelativeCell(Vector3 worldPosition) {
  // The chunk's position is read on every call, so the answer follows a chunk that has been moved.
  const Vector3 own = transform()->position();
  // Each position is rounded to its cell before subtracting, so the result is always a whole
  // number of cells. Rounding the difference instead could land on a neighbour when both positions
  // are off centre. The x scale serves all three axes.
  auto axis = [](float world, float origin) {
    return static_cast<float>(RoundToCell(world, InverseCellSize.x) - RoundToCell(origin, InverseCellSize.x));
  };
  return Vector3(axis(worldPosition.x, own.x), axis(worldPosition.y, own.y), axis(worldPosition.z, own.z));
}

// --- Names ---------------------------------------------------------------------------------------------

std::string TrackChunk::FloorTileName(int themeTier) {
  // An unknown tier is logged and drawn as tier 0, so a bad value still gives a loadable name.
  if (themeTier < 0 || themeTier > 3) {
    engine::Debug::LogError("TrackChunk: no tile set for theme tier " + TierText(themeTier));
    themeTier = 0;
  }
  return kFloorPrefix + std::to_string(themeTier);
}

std::string TrackChunk::EdgePieceName(int themeTier) {
  // The integer range excludes its upper end, so k is 1 to 6, matching the loop in ResourceNames.
  // Each call draws again, so two calls with the same tier can give different pieces.
  const int k = engine::Random::Range(1, 7);
  const std::string base = kEdgePrefix + std::to_string(k);
  switch (themeTier) {
    // Tiers 0 and 3 share the pieces without a suffix.
    case 0:
    case 3: return base;
    case 1: return base + "_t1";
    case 2: return base + "_t2";
    default:
      engine::Debug::LogError("TrackChunk: no tile set for theme tier " + TierText(themeTier));
      return base;
  }
}

// Must cover every name the builders can compose: 8 floor names, 18 edge names and 5 fixed ones,
// 31 in all.
std::vector<std::string> TrackChunk::ResourceNames() {
  std::vector<std::string> names;
  for (int tier = 0; tier <= 3; ++tier) {
    names.push_back(kFloorPrefix + std::to_string(tier));
    names.push_back(kFloorPrefix + std::to_string(tier) + kOddRowSuffix);
  }
  for (int k = 1; k <= 6; ++k)
    for (const char* suffix : {"", "_t1", "_t2"}) names.push_back(kEdgePrefix + std::to_string(k) + suffix);
  for (const std::string& name : {kTileA, kTileB, kObjectC, kObjectD, kScatterPrefab}) names.push_back(name);
  return names;
}

// --- Building ------------------------------------------------------------------------------------------

void TrackChunk::EnsureBuilt() {
  if (built_) return;
  // Set before the work starts, so a nested call returns at once. It also stays set when the text
  // is bad or there is nothing to build, so EnsureBuilt never retries; call a build method
  // directly for that.
  built_ = true;
  if (!patternText.Empty()) {
    BuildFromText();
    return;
  }
  // Without text, the chunk builds only if it already has a tile root. One with neither is left
  // alone and logs no error.
  if (ContentRoot != nullptr || FindChild(transform(), ContentRootName) != nullptr) Build();
}

void TrackChunk::BuildFromText() {
  built_ = true;
  const ChunkLayout layout = ChunkText::Parse(patternText);
  // Returns before anything is replaced, so the earlier pattern, tiles and tables survive bad
  // text.
  if (!layout.ok()) {
    engine::Debug::LogError("TrackChunk: " + gameObject()->name() + ": bad pattern: " + layout.error);
    return;
  }
  GridPatternData pattern;
  pattern.Columns = engine::Array<GridPatternColumn>(static_cast<int>(layout.columns.size()));
  for (int c = 0; c < pattern.Columns.Length(); ++c) {
    const std::vector<int>& values = layout.columns.at(static_cast<std::size_t>(c));
    engine::Array<int> cells(static_cast<int>(values.size()));
    for (int r = 0; r < cells.Length(); ++r) cells[r] = values.at(static_cast<std::size_t>(r));
    pattern.Columns[c].Cells = std::move(cells);
  }
  pattern.Width = ChunkText::Width;
  pattern.Length = layout.rows;
  Pattern = std::move(pattern);

  // The old marks must be gone at once, not at the end of the frame, because the Build at the end
  // of this call would still find their blocks and height markers and count them twice.
  if (Ref<engine::Transform> old = FindChild(transform(), kMarksName); old != nullptr)
    engine::Object::DestroyImmediate(old->gameObject());
  Ref<GameObject> marks = GameObject::Create(kMarksName);
  marks->transform()->SetParent(transform(), false);
  const float chunkZ = transform()->position().z;
  const int half = ChunkText::Width / 2;
  for (const ChunkMark& mark : layout.marks) {
    Ref<GameObject> go = GameObject::Create(kMarksName + "/" + std::to_string(mark.column) + "," +
                                            std::to_string(mark.row));
    go->transform()->SetParent(marks->transform(), false);
    // World coordinates, set after parenting so that the parent does not shift them. With a width
    // of 9, column 0 of row 2 lands at x = -36 and z = chunkZ + 18. The chunk's own x is not
    // added.
    go->transform()->set_position(Vector3(static_cast<float>(mark.column - half) * kCell, 0.0f,
                                          chunkZ + static_cast<float>(mark.row) * kCell));
    switch (mark.kind) {
      case ChunkMarkKind::Block: AddBlock(go, mark.blockKind); break;
      case ChunkMarkKind::Height: go->AddComponent<HeightMarker>()->offset = mark.offset; break;
      case ChunkMarkKind::Sunken: go->AddComponent<SunkenCell>(); break;
    }
  }
  // Comes last because the Build inside it collects the components just added to the marks.
  BuildFromPattern();
}

void TrackChunk::BuildFromPattern() {
  built_ = true;
  if (ContentRoot == nullptr) ContentRoot = FindChild(transform(), ContentRootName);
  // Removed immediately so that the scans in Build see only the new tiles. Anything placed by hand
  // under the root goes with it.
  if (ContentRoot != nullptr) engine::Object::DestroyImmediate(ContentRoot->gameObject());
  Ref<GameObject> root = GameObject::Create(ContentRootName);
  root->transform()->set_position(Vector3(0, 0, 0));
  // The root is put at the world origin first and keeps that world position when parented,
  // wherever the chunk stands.
  root->transform()->SetParent(transform(), true);
  ContentRoot = root->transform();

  const int n = Pattern.Columns.Length();
  // The first column decides the row count for the whole chunk; an empty pattern gives 0 and so
  // empty tables.
  Length = n > 0 ? Pattern.Columns[0].Cells.Length() : 0;
  Tiles.Clear();
  for (int c = 0; c < n; ++c) {
    engine::List<Ref<GameObject>> column;
    // Gives Tiles the pattern's shape with empty references, so a cell can be assigned by index
    // below and cells other than value 0 stay empty.
    for (int r = 0; r < Pattern.Columns[c].Cells.Length(); ++r) column.Add(Ref<GameObject>());
    Tiles.Add(std::move(column));
  }

  const float chunkZ = transform()->position().z;
  auto place = [&](const std::string& name, Vector3 p) -> Ref<GameObject> {
    Ref<GameObject> prefab = engine::Resources::Load<GameObject>(name);
    if (prefab == nullptr) {
      engine::Debug::LogError("TrackChunk: " + gameObject()->name() + ": no tile resource '" + name + "'");
      return {};
    }
    return engine::Instantiate(prefab, p, engine::Quaternion::identity(), ContentRoot);
  };

  for (int c = 0; c < n; ++c) {
    const engine::Array<int>& cells = Pattern.Columns[c].Cells;
    for (int r = 0; r < cells.Length(); ++r) {
      const int v = cells[r];
      // With 9 columns, cell (0, 2) goes to (-36, -9, chunkZ + 18). Column n / 2 is the centre, at
      // x = 0.
      const Vector3 p(static_cast<float>(c - n / 2) * kCell, -kCell, chunkZ + static_cast<float>(r) * kCell);
      switch (v) {
        case 0: {
          Ref<GameObject> tile = place(FloorTileName(ThemeTier) + (r % 2 == 1 ? kOddRowSuffix : ""), p);
          // A missing resource ends the whole build, not just this cell. Build is not reached, so
          // the tables keep their earlier content while the tiles placed so far remain.
          if (tile == nullptr) return;
          // The last column gets an edge piece on top of its floor tile, at the same position.
          // Tiles keeps the edge piece, while BuildHeights skips objects with an EdgePiece
          // component and reads the floor.
          if (c == n - 1) {
            tile = place(EdgePieceName(ThemeTier), p);
            if (tile == nullptr) return;
          }
          Tiles[c][r] = tile;
          break;
        }
        case 2:
        case 3:
          if (place(v == 2 ? kTileA : kTileB, p) == nullptr) return;
          break;
        case 4:
        // The prop shares its cell with the slab beneath it. BuildHeights skips objects with a
        // FloorProp component, so the slab gives the height.
        case 5:
          if (place(kTileA, p) == nullptr) return;
          if (place(v == 4 ? kObjectC : kObjectD, p) == nullptr) return;
          break;
        default: break;  // 1 is a gap; other values build nothing
      }
    }
  }
  Build();
}

void TrackChunk::Build() {
  built_ = true;
  engine::Debug::Log(gameObject()->name() + ": building the chunk tables");
  if (ContentRoot == nullptr) {
    ContentRoot = FindChild(transform(), ContentRootName);
    if (ContentRoot == nullptr) {
      engine::Debug::LogError("TrackChunk: " + gameObject()->name() + " has no tile root named '" + ContentRootName +
                              "'; its tables stay as they were");
      return;
    }
  }
  // The world z origin of the block cells; registration alone owns StartRow, so every lookup and the
  // activation window keep answering in rows after a rebuild.
  const int originZ = CastToInt(transform()->position().z);
  // Needs ContentRoot, which the check above guarantees. Length is not worked out here: content
  // without a pattern is measured against the Length already set.
  BuildHeights();
  Blocks.Clear();
  for (const auto& block : GetComponentsInChildren<LevelBlock>()) Blocks.Add(block);
  Gates.Clear();
  for (const auto& gate : GetComponentsInChildren<StartGate>()) Gates.Add(gate);
  // Must follow both lists, since it reads Blocks and Gates. A chunk at z = 90 passes 10, so a
  // block cell at z = 12 falls on row 2.
  BuildCellCodes(static_cast<float>(originZ) / kCell);
  Actors.Clear();
  for (const auto& actor : GetComponentsInChildren<GridActor>()) Actors.Add(actor);
}

void TrackChunk::BuildHeights() {
  const int size = std::max(Length, 0) * Columns;
  Heights = engine::Array<float>(size);
  // The sentinel marks a cell as still free, which the duplicate test below relies on.
  for (float& h : Heights) h = NoTile;

  for (int i = 0; i < ContentRoot->childCount(); ++i) {
    Ref<engine::Transform> child = ContentRoot->GetChild(i);
    Ref<GameObject> go = child->gameObject();
    // Only direct children of the root count as tiles, and hidden ones leave their cell without a
    // floor.
    if (!go->activeSelf()) continue;
    if (go->GetComponent<EdgePiece>() != nullptr || go->GetComponent<FloorProp>() != nullptr) continue;
    const Vector3 cell = RelativeCell(child->position());
    if (!InsideChunk(cell.x, cell.z)) continue;
    const int index = CellIndex(cell.x, cell.z);
    // The first tile in child order keeps the cell; a later one is logged and ignored. Comparing
    // floats exactly works because the sentinel is stored unchanged.
    if (Heights[index] != NoTile) {
      engine::Debug::LogError("TrackChunk: " + gameObject()->name() + ": a second tile on cell " + CellText(cell) +
                              " (index " + std::to_string(index) + ", height " + std::to_string(Heights[index]) +
                              "): " + go->name() + " at local " + CellText(child->localPosition()) +
                              " is ignored");
      continue;
    }
    Heights[index] = child->position().y;
  }
  // Runs after the tiles because it adds to their heights: an offset of 2 turns -9 into -7, which
  // GetHeight answers as 2. Markers are searched for in the whole chunk, and several on one cell
  // add up.
  for (const auto& marker : GetComponentsInChildren<HeightMarker>()) {
    const Vector3 cell = RelativeCell(marker->transform()->position());
    if (InsideChunk(cell.x, cell.z)) Heights[CellIndex(cell.x, cell.z)] += marker->offset;
  }
  for (const auto& marker : GetComponentsInChildren<SunkenCell>()) {
    const Vector3 cell = RelativeCell(marker->transform()->position());
    // Lowers the cell by 1 on top of any height marker, so plain floor answers -1.
    if (InsideChunk(cell.x, cell.z)) Heights[CellIndex(cell.x, cell.z)] += -1.0f;
  }
}

void TrackChunk::BuildCellCodes(float originRows) {
  // The rules below count on a new array reading as Open in every cell.
  CellCodes = engine::Array<int>(std::max(Length, 0) * Columns);
  for (const auto& block : Blocks) {
    const int kind = block->Kind();
    for (const Vector3& cell : block->OccupiedCells()) {
      // Block cells carry track-wide rows; subtracting the origin gives the chunk's own row. Cells
      // that reach beyond the chunk are dropped silently.
      const float row = cell.z - originRows;
      if (!InsideChunk(cell.x, row)) continue;
      const int i = CellIndex(cell.x, row);
      const int code = CellCodes[i];
      // The first block on a cell wins, except that a KindTwo code gives way to whatever comes
      // later. The order of Blocks therefore matters: KindTwo followed by kind -1 ends as -1, and
      // so does the reverse, each with a warning.
      if (code == static_cast<int>(CellCode::Open)) {
        CellCodes[i] = kind;
      } else if (code == static_cast<int>(CellCode::KindTwo)) {
        engine::Debug::LogWarning(gameObject()->name() + ": a KindTwo cell is overwritten by " + CodeName(kind));
        CellCodes[i] = kind;
      } else {
        engine::Debug::LogWarning(gameObject()->name() + ": cell already " + CodeName(code) + ", not " +
                                  CodeName(kind) + ", at " + CellText(cell) + " (index " + std::to_string(i) +
                                  " of " + std::to_string(CellCodes.Length()) + ")");
      }
    }
  }
  // Gates are written last and without a test, so a gate replaces any block code on its cell.
  for (const auto& gate : Gates) {
    const Vector3 cell = gate->UpdateCell();
    const float row = cell.z - originRows;
    if (!InsideChunk(cell.x, row)) continue;
    CellCodes[CellIndex(cell.x, row)] = static_cast<int>(CellCode::StartGate);
  }
}

// --- Activation window ---------------------------------------------------------------------------------

void TrackChunk::OnPlayerMoved(int playerRow) {
  if (OwnObject == nullptr) OwnObject = gameObject();
  const int L = TrackManager::LookAhead;
  // Both ends are inclusive. With a look-ahead of 30, StartRow 20 and Length 10, the chunk is
  // shown for player rows -10 to 60.
  const bool outside = playerRow < StartRow - L || playerRow > StartRow + Length + L;
  // Returns when the object is already in the wanted state, so the timers are cancelled or resumed
  // once per change and not on every step.
  if (outside == !OwnObject->activeSelf()) return;
  OwnObject->SetActive(!outside);
  // The guard's own operations are reached by name: the guard class registers them with its patrol, and
  // its type with the track.
  const engine::TypeInfo* const guardType = TrackHooks::pausedActorType;
  // With no type registered, the chunk still shows and hides; only the timers are left alone.
  if (guardType == nullptr) return;
  const char* const operation = outside ? "CancelActionTimers" : "ResumeAction";
  for (const auto& actor : Actors) {
    // The list dates from the last Build, so an actor destroyed since then is still in it as a
    // null reference.
    if (actor == nullptr) continue;
    Ref<engine::Component> guard = actor->gameObject()->GetComponent(*guardType);
    if (guard == nullptr) continue;
    if (const engine::MethodInfo* method = guard->GetType().FindMethod(operation))
      engine::GuardedCall([&] { method->invoke(*guard, engine::MethodArg{}); });
  }
}

// --- Effects and authoring -----------------------------------------------------------------------------

void TrackChunk::ScatterEffects() {
  // The sound plays even when the chunk has no tiles to scatter over.
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(sound->scatterClip);
  if (ContentRoot == nullptr) return;
  Ref<GameObject> prefab = engine::Resources::Load<GameObject>(kScatterPrefab);
  std::vector<Ref<engine::Transform>> children;
  for (int i = 0; i < ContentRoot->childCount(); ++i) children.push_back(ContentRoot->GetChild(i));
  for (const auto& child : children) {
    // The draw is 0 to 99, so each child has a 20 in 100 chance of a piece.
    if (engine::Random::Range(0, 100) >= 20) continue;
    if (prefab == nullptr) {
      engine::Debug::LogError("TrackChunk: no scatter resource '" + kScatterPrefab + "'");
      return;
    }
    const Vector3 at = child->position();
    // The piece starts 100 above its tile and moves down to one cell height over it, so for a tile
    // at -9 it ends at 0. It gets no parent, so it is not part of the chunk's content and a
    // rebuild does not remove it.
    Ref<GameObject> piece = engine::Instantiate(prefab, at + Vector3(0, 100, 0), engine::Quaternion::identity());
    engine::tween::MoveY(piece, at.y + kCell, engine::Random::Range(1.0f, 2.0f));
  }
}

void TrackChunk::FillPatternColumn(int column, int value) {
  if (column < 0 || column >= Pattern.Columns.Length()) {
    engine::Debug::LogError("TrackChunk: " + gameObject()->name() + " has no pattern column " + std::to_string(column));
    return;
  }
  // Changes the pattern only; tiles and tables follow when BuildFromPattern is called.
  for (int& cell : Pattern.Columns[column].Cells) cell = value;
}

void TrackChunk::ShowFloorRegions() {
  if (ContentRoot == nullptr) return;
  std::vector<Ref<GameObject>> freeTiles;
  // The pool of tiles not yet in a region. Each region takes its tiles out, so no tile is lifted
  // twice.
  for (int i = 0; i < ContentRoot->childCount(); ++i) freeTiles.push_back(ContentRoot->GetChild(i)->gameObject());
  const int columns = Pattern.Columns.Length();
  const int rows = columns > 0 ? Pattern.Columns[0].Cells.Length() : 0;
  engine::Debug::Log(gameObject()->name() + ": " + std::to_string(freeTiles.size()) + " tiles over " +
                     std::to_string(columns) + " columns and " + std::to_string(rows) + " rows");
  // Restarts the steps, so the first region rises by 5, the second by 10 and so on.
  RegionLift = 5.0f;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < Pattern.Columns[c].Cells.Length(); ++r) GrowFloorRegion(c, r, freeTiles);
}

int TrackChunk::GrowFloorRegion(int column, int row, std::vector<Ref<GameObject>>& freeTiles) {
  const int columns = Pattern.Columns.Length();
  auto tileAt = [&](int c, int r) -> Ref<GameObject> {
    if (c < 0 || c >= Tiles.Count() || r < 0 || r >= Tiles[c].Count()) return {};
    return Tiles[c][r];
  };
  auto qualifies = [&](int c, int r) {
    if (c >= columns || r >= Pattern.Columns[c].Cells.Length()) return false;
    Ref<GameObject> tile = tileAt(c, r);
    // Plain floor means pattern value 0, a looked-up height of exactly 0, and a recorded tile
    // still in the pool. Height markers and sunken cells break a region this way. The height comes
    // from the table, so tiles lifted earlier do not affect it.
    return GetHeight(c - columns / 2, 0, r) == 0.0f && Pattern.Columns[c].Cells[r] == 0 && tile != nullptr &&
           std::find(freeTiles.begin(), freeTiles.end(), tile) != freeTiles.end();
  };
  if (!qualifies(column, row)) {
    const int value = column < columns && row < Pattern.Columns[column].Cells.Length() ? Pattern.Columns[column].Cells[row] : -1;
    engine::Debug::Log(gameObject()->name() + ": cell " + std::to_string(column) + "," + std::to_string(row) +
                       " starts no region (value " + std::to_string(value) + ", height " +
                       std::to_string(GetHeight(column - columns / 2, 0, row)) + ")");
    return 0;
  }
  int size = 1;
  for (;;) {
    bool ring = true;
    // Tests the next column and the next row, corner included, around the current square. From
    // size 1 at (0, 0) it checks (1, 0), (0, 1) and (1, 1); if all qualify the size becomes 2. One
    // failure ends the growth.
    for (int i = 0; i <= size && ring; ++i) ring = qualifies(column + size, row + i) && qualifies(column + i, row + size);
    if (!ring) break;
    ++size;
  }
  std::vector<Ref<GameObject>> square;
  for (int c = column; c < column + size; ++c)
    for (int r = row; r < row + size; ++r) {
      Ref<GameObject> tile = tileAt(c, r);
      // Taken from the pool at once, so later starting cells in this square log that they start no
      // region and return 0. Squares are thus claimed in scan order, column by column.
      std::erase(freeTiles, tile);
      square.push_back(tile);
    }
  LiftFloorRegion(column, row, size, square);
  return size;
}

void TrackChunk::LiftFloorRegion(int column, int row, int size, std::vector<Ref<GameObject>>& tiles) {
  engine::Debug::Log(gameObject()->name() + ": region at " + std::to_string(column) + "," + std::to_string(row) +
                     " of size " + std::to_string(size) + " with " + std::to_string(tiles.size()) + " tiles");
  for (const auto& tile : tiles) {
    if (tile == nullptr) continue;
    // Moves the tile relative to where it stands and leaves Heights as it was. A later Build would
    // read the raised position, and running the view again adds to it.
    tile->transform()->Translate(Vector3(0, RegionLift, 0));
  }
  // The next region goes 5 higher, so neighbouring squares end at different levels.
  RegionLift += 5.0f;
}
