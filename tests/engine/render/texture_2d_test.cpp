// Reading a render target back into a texture: the rectangle lands where asked, the rest stays as set,
// and without an active target the read fails loudly.
#include <gtest/gtest.h>

#include "engine/clr/exceptions.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scriptable_object.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class Texture2DTest : public EngineFixture {};

TEST_F(Texture2DTest, ReadPixelsCopiesTheActiveTargetsRectangle) {
  Ref<RenderTexture> target = ScriptableObject::CreateInstance<RenderTexture>();
  target->width = 4;
  target->height = 3;
  target->pixels().Set(0, 0, {255, 0, 0});
  target->pixels().Set(3, 2, {0, 255, 0});
  RenderTexture::set_active(target);

  Texture2D texture(5, 5);
  texture.SetPixel(4, 4, Color(0, 0, 1, 0));
  texture.ReadPixels(0, 0, 4, 3, 1, 1);
  EXPECT_EQ(texture.pixels().At(1, 1), (Rgb8{255, 0, 0})) << "the target's bottom left at the destination";
  EXPECT_EQ(texture.pixels().At(4, 3), (Rgb8{0, 255, 0}));
  EXPECT_EQ(texture.pixels().At(4, 4), (Rgb8{0, 0, 255})) << "outside the copied rectangle; alpha is dropped";
  texture.ReadPixels(2, 1, 10, 10, 0, 0);  // runs past both pictures: the overlap only
  EXPECT_EQ(texture.pixels().At(1, 1), (Rgb8{0, 255, 0}));

  RenderTexture::set_active(Ref<RenderTexture>());
  EXPECT_THROW(texture.ReadPixels(0, 0, 1, 1, 0, 0), InvalidOperationException);
  EXPECT_THROW(Texture2D(0, 4), ArgumentOutOfRangeException);
}

}  // namespace
