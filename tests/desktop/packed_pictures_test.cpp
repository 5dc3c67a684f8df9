// The GL renderer's economies, in a real window: pictures packed 16 bits a pixel (where the GL keeps
// them so) look as their pictures do, opaque ones are drawn without blending, a fade's black is
// given to what is below it rather than drawn over it, and a frame that would draw what the last one
// drew is not drawn.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/gl_fixture.h"

using desktop_test::GlTest;
using desktop_test::Rgb;

namespace {

// An opaque picture of 256 x 192: a slow slope from top to bottom (a sky), which five bits a
// channel, rounded, would show as bands.
void writeSky(const std::string& path) {
  engine::Image sky;
  sky.width = 256;
  sky.height = 192;
  for (int y = 0; y < sky.height; ++y) {
    for (int x = 0; x < sky.width; ++x) {
      const std::uint8_t row[4] = {static_cast<std::uint8_t>(90 + y / 3), static_cast<std::uint8_t>(150 + y / 4), 250,
                                   255};
      sky.rgba.insert(sky.rgba.end(), row, row + 4);
    }
  }
  const auto bytes = engine::encodePng(sky);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

engine::Sprite* background(engine::Node* parent, const std::string& picture, float w, float h) {
  engine::Sprite* s = engine::Sprite::create(picture);
  s->setPosition(512, 384);
  s->setScale(1024 / w, 768 / h);
  parent->addChild(s);
  return s;
}

} // namespace

TEST(GlPacking, PicturesArePackedUnlessTheGlStoresEveryTextureAt32BitsAPixel) {
  const struct {
    const char* renderer;
    bool packs;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {"softpipe", false},
      {"Software Rasterizer", false},
      {"Mesa DRI swrast", false},
      {"LLVMPIPE", false},
      {"Mali-G52", true},
      {"Adreno (TM) 618", true},
      {"PowerVR Rogue GE8320", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::gles::keepsSixteenBitTextures(c.renderer), c.packs) << c.renderer;
  }
}

TEST_F(GlTest, TheRendererPacksPicturesAsThisGlKeepsThem) {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(renderer.takesPackedPictures(), engine::gles::keepsSixteenBitTextures(name)) << name;
}

TEST_F(GlTest, AnOpaquePicturePackedOrNotIsDrawnWithoutBlendingAndLooksAsItsPictureDoes) {
  engine::Layer* layer = showLayer();
  engine::Sprite* red = engine::Sprite::create("gfx/red.png");
  red->setPosition(900, 100);
  layer->addChild(red, 1);
  for (const bool packs : {true, false}) {
    SCOPED_TRACE(packs ? "packed" : "in 8 bits a channel");
    renderer.setPacksPictures(packs);
    const std::string picture = packs ? "gfx/sky-packed.png" : "gfx/sky.png";
    writeSky(assets + "/" + picture);
    engine::Sprite* shown = background(layer, picture, 256, 192);
    red->setOpacity(255);
    frame();
    const engine::Texture* sky = engine::textureCache().get(picture);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->bytesPerPixel(), packs ? 2U : 4U) << "RGB565 packed";
    EXPECT_TRUE(sky->opaque);
    EXPECT_EQ(renderer.lastFrame().opaqueBatches, 2U) << "the sky, and the red picture at full opacity";
    // Down the slope (left of the red picture), the mean of each band of four of the picture's rows
    // (a tile of its dither) follows the picture's within a level or two: dithered, with no band.
    double worst = 0;
    for (int row = 0; row < 188; row += 4) {
      double seen = 0;
      double wanted = 0;
      for (int r = row; r < row + 4; ++r) {
        wanted += 90 + r / 3;
        for (int x = 0; x < 800; ++x) {
          seen += at(static_cast<float>(x) + 0.5f, 768 - (static_cast<float>(r) + 0.5f) * 4).r;
        }
      }
      worst = std::max(worst, std::abs(seen / 3200 - wanted / 4));
    }
    EXPECT_LE(worst, 2);
    red->setOpacity(128);
    frame();
    EXPECT_EQ(renderer.lastFrame().opaqueBatches, 1U) << "half transparent: blended";
    EXPECT_GT(at(900, 100).b, 100) << "the sky shows through";
    shown->removeFromParent();
  }
}

TEST_F(GlTest, AFadesBlackDarkensWhatIsBelowItWithoutADrawOfItsOwn) {
  engine::Layer* first = showLayer();
  background(first, "gfx/red.png", 100, 100);
  engine::Sprite* blue = engine::Sprite::create("gfx/blue.png");
  blue->setPosition(200, 200);
  blue->setOpacity(128);
  first->addChild(blue);
  frame();
  const Rgb beforeBlue = at(200, 200);
  engine::Scene* next = engine::Scene::create();
  next->addChild(engine::Layer::create(), 0, 1);
  engine::director().replaceScene(next, 1.0f);
  for (int i = 0; i < 15; ++i) {
    frame();
  }
  // A quarter of the way: the overlay stands at half its opacity.
  EXPECT_TRUE(renderer.lastFrame().shaded);
  EXPECT_EQ(renderer.lastFrame().drawCalls, renderer.lastFrame().stateChanges) << "no call for the black";
  EXPECT_EQ(renderer.lastFrame().drawCalls, 2U);
  EXPECT_NEAR(at(512, 600).r, 127, 3);
  EXPECT_NEAR(at(200, 200).r, beforeBlue.r / 2, 3);
  EXPECT_NEAR(at(200, 200).b, beforeBlue.b / 2, 3);
}

TEST_F(GlTest, AFrameThatWouldDrawWhatTheLastDrewIsNotDrawnUntilSomethingChanges) {
  renderer.setSkipsUnchangedFrames(true);
  engine::Layer* layer = showLayer();
  engine::Sprite* red = engine::Sprite::create("gfx/red.png");
  red->setPosition(300, 300);
  layer->addChild(red);
  frame();
  const std::uint64_t drawn = renderer.framesRendered();
  frame();
  frame();
  EXPECT_EQ(renderer.framesRendered(), drawn) << "nothing moved";
  EXPECT_EQ(renderer.framesSkipped(), 2U);
  red->setPosition(301, 300);
  frame();
  EXPECT_EQ(renderer.framesRendered(), drawn + 1) << "it moved";
  // A label drawn again in place is new pixels under the same quad.
  engine::Label* label = engine::Label::create("One", "fonts/Dimbo.ttf", 40);
  label->setPosition(600, 600);
  layer->addChild(label);
  frame();
  frame();
  const std::uint64_t withLabel = renderer.framesRendered();
  label->setString("Two");
  frame();
  EXPECT_EQ(renderer.framesRendered(), withLabel + 1) << "its picture was uploaded anew";
  frame();
  renderer.invalidate();
  frame();
  EXPECT_EQ(renderer.framesRendered(), withLabel + 2) << "asked for: drawn whatever it shows";
  EXPECT_EQ(at(300, 300).r, 255) << "and what it drew is the scene";
}
