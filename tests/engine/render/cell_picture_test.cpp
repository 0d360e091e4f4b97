// The software renderer of cells: glyph shapes, terminal colours, the grid's fit in its target, and a
// camera rendering what its source shows into its render texture.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "../../support/picture_reader.h"
#include "engine/render/camera.h"
#include "engine/render/cell_picture.h"
#include "engine/render/glyph_font.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scriptable_object.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class CellPictureTest : public EngineFixture {
 protected:
  Ref<RenderTexture> Target(int width, int height) {
    Ref<RenderTexture> target = ScriptableObject::CreateInstance<RenderTexture>();
    target->width = width;
    target->height = height;
    return target;
  }
};

TEST(GlyphFont, EveryGlyphTheTerminalDrawsHasAShapeOfItsOwn) {
  // The map's glyphs, the digits and the capitals: two that looked alike would misread a picture.
  // (H, P, C and X are map glyphs and capitals alike.)
  const std::string drawn = "@^>v<w!*$u?o#~\"=+.,0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::set<GlyphFont::Rows> shapes;
  for (char c : drawn) {
    EXPECT_TRUE(GlyphFont::Has(c)) << "no shape for '" << c << "'";
    EXPECT_TRUE(shapes.insert(GlyphFont::Shape(c)).second) << "'" << c << "' looks like another glyph";
  }
  EXPECT_EQ(GlyphFont::Shape('e'), GlyphFont::Shape('E')) << "small letters take their capital's shape";
  EXPECT_NE(GlyphFont::Shape('v'), GlyphFont::Shape('V')) << "the guard facing back is a glyph of its own";
  EXPECT_FALSE(GlyphFont::Has('\x7f'));
  EXPECT_NE(GlyphFont::Shape('\x7f'), GlyphFont::Shape(' ')) << "a missing glyph shows as a box, not as nothing";
}

TEST_F(CellPictureTest, CellsDrawInTheTerminalColoursOverTheBackground) {
  CellPicture picture(4, 2);
  picture.PutText(0, 0, "@1", TerminalColour::Cyan, true);
  picture.Put(3, 1, {'#', TerminalColour::Yellow, false});
  Ref<RenderTexture> target = Target(48, 32);  // 24 x 16 pixels of cells at scale 2
  const Color background(0.1f, 0.2f, 0.3f);
  DrawCellPicture(picture, *target.Get(), background);

  const PixelBuffer& pixels = target->pixels();
  const CellLayout layout = CellLayout::Fit(4, 2, 48, 32);
  EXPECT_EQ(layout.scale, 2);
  EXPECT_EQ(layout.left, 0);
  EXPECT_EQ(layout.top, 31);
  for (const auto& [column, row, glyph, ink] :
       {std::tuple{0, 0, '@', ToRgb8(TerminalRgb(TerminalColour::Cyan, true))},
        std::tuple{1, 0, '1', ToRgb8(TerminalRgb(TerminalColour::Cyan, true))},
        std::tuple{3, 1, '#', ToRgb8(TerminalRgb(TerminalColour::Yellow, false))}})
    for (int gy = 0; gy < GlyphFont::kHeight; ++gy)
      for (int gx = 0; gx < GlyphFont::kWidth; ++gx)
        for (int d = 0; d < 4; ++d) {
          const int x = layout.BlockX(column, gx) + d % 2;
          const int y = layout.BlockY(row, gy) + d / 2;
          const Rgb8 expected = GlyphFont::Lit(glyph, gx, gy) ? ink : ToRgb8(background);
          ASSERT_EQ(pixels.At(x, y), expected) << "'" << glyph << "' block " << gx << "," << gy << " at pixel " << x
                                               << "," << y;
        }
  EXPECT_EQ(pixels.At(47, 0), ToRgb8(background)) << "an empty cell is background";
  EXPECT_EQ(picture_reader::ReadRows(pixels, 4, 2), (std::vector<std::string>{"@1  ", "   #"}));
}

TEST_F(CellPictureTest, TheGridIsCentredAtTheLargestWholeScaleThatFits) {
  struct Case {
    int columns, rows, width, height;
    CellLayout expected;
  };
  const Case cases[] = {
      {16, 8, 288, 192, {3, 0, 191 - 0}},    // 288 x 192 exactly
      {16, 8, 300, 200, {3, 6, 199 - 4}},    // 6 and 8 pixels over: half on each side
      {16, 8, 96, 200, {1, 0, 199 - 68}},    // the width decides
      {16, 8, 40, 20, {1, -28, 19 + 22}},    // too small: scale 1, cut at the edges
  };
  for (const Case& c : cases) {
    const CellLayout layout = CellLayout::Fit(c.columns, c.rows, c.width, c.height);
    EXPECT_EQ(layout.scale, c.expected.scale) << c.width << "x" << c.height;
    EXPECT_EQ(layout.left, c.expected.left) << c.width << "x" << c.height;
    EXPECT_EQ(layout.top, c.expected.top) << c.width << "x" << c.height;
  }
  CellPicture big(16, 8);
  big.PutText(0, 0, "################", TerminalColour::White, false);
  Ref<RenderTexture> small = Target(40, 20);
  DrawCellPicture(big, *small.Get(), Color::black());  // cut off, never out of bounds
}

TEST_F(CellPictureTest, ACameraRendersItsSourceIntoItsTargetOnlyWhenBothAreSet) {
  Ref<Camera> camera = GameObject::Create("Snap")->AddComponent<Camera>();
  camera->backgroundColor = Color(0, 0, 1, 1);
  camera->Render();  // neither a target nor a source: nothing to do

  Ref<RenderTexture> target = Target(12, 16);
  camera->targetTexture = target;
  camera->Render();
  EXPECT_EQ(target->pixels().At(0, 0), (Rgb8{0, 0, 0})) << "no source: the target keeps its last picture";

  int renders = 0;
  camera->cellSource = [&](const Camera&) {
    ++renders;
    CellPicture picture(2, 2);
    picture.Put(1, 1, {'$', TerminalColour::Yellow, true});
    return picture;
  };
  camera->Render();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(target->pixels().At(0, 15), (Rgb8{0, 0, 255})) << "the background colour fills the rest";
  EXPECT_EQ(picture_reader::ReadRows(target->pixels(), 2, 2), (std::vector<std::string>{"  ", " $"}));
}

}  // namespace
