// The GL renderer in a real window: what reaches the screen, how many draw calls it takes, and
// what survives a lost context.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/sdl/sdl_input.h"
#include "support/gl_fixture.h"

using desktop_test::GlTest;
using desktop_test::Rgb;
using engine::BlendMode;

namespace {

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  // Each channel is compared on its own, limits included: with the default of 3, 252 passes for
  // 255 and 251 does not.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  // Both colours go into the message, so a failed EXPECT_TRUE(near(...)) shows what was read and
  // not just "false".
  return ::testing::AssertionFailure() << "colour (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}

// Returns the sprite so that a caller can go on setting it up, as the tests do with setBlendMode,
// before the next frame() draws it.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, float x, float y) {
  engine::Sprite* s = engine::Sprite::create(picture);
  s->setPosition(x, y);
  parent->addChild(s);
  return s;
}

// A picture stretched over the whole design space.
engine::Sprite* addBackground(engine::Node* parent, const std::string& picture) {
  // 512, 384 is the middle of the 1024 x 768 design space. The scale suits a picture of 100 x 100:
  // 100 * 10.24 = 1024 and 100 * 7.68 = 768, so a picture of another size would not fit exactly.
  engine::Sprite* s = addSprite(parent, picture, 512, 384);
  s->setScale(10.24f, 7.68f);
  return s;
}

} // namespace

// Seven sprites are added in an order that breaks the batch for each possible reason: another
// blend, another texture, and a texture seen before that comes back too late.
TEST_F(GlTest, SpritesSharingATextureAndBlendInDrawingOrderTakeOneDrawCall) {
  engine::Layer* layer = showLayer();
  addSprite(layer, "gfx/red.png", 100, 100);
  addSprite(layer, "gfx/red.png", 250, 100);
  // Shares its texture with the next sprite but not its blend mode, so the two cannot go out in
  // one call. On black, additive green looks just like normal green; only the counts below tell
  // them apart.
  addSprite(layer, "gfx/green.png", 400, 100)->setBlendMode(BlendMode::Additive);
  addSprite(layer, "gfx/green.png", 550, 100);
  // Red again, but green has been drawn since. Joining it to the first two would change the
  // drawing order, so it makes a run of its own.
  addSprite(layer, "gfx/red.png", 700, 100);
  addSprite(layer, "gfx/blue.png", 850, 100);
  addSprite(layer, "gfx/blue.png", 850, 300);
  frame();

  // Runs: red x2 | green additive | green | red | blue x2.
  const auto& stats = renderer.lastFrame();
  EXPECT_EQ(stats.quads, 7u);
  // The first run counts as a change too, which makes state changes equal to draw calls here.
  EXPECT_EQ(stats.stateChanges, 5u);
  EXPECT_EQ(stats.drawCalls, 5u);
  EXPECT_EQ(stats.skippedBatches, 0u);
  EXPECT_TRUE(near(at(100, 100), {255, 0, 0}));
  EXPECT_TRUE(near(at(250, 100), {255, 0, 0}));
  EXPECT_TRUE(near(at(400, 100), {0, 255, 0}));
  EXPECT_TRUE(near(at(550, 100), {0, 255, 0}));
  EXPECT_TRUE(near(at(700, 100), {255, 0, 0}));
  EXPECT_TRUE(near(at(850, 300), {0, 0, 255}));
  EXPECT_TRUE(near(at(512, 600), {0, 0, 0})) << "nothing is drawn there: the clear colour is black";
}

// One row of the blending table: "below" fills the screen, "above" is drawn over its middle with
// the given colour, opacity and blend, and "expected" is what the centre pixel must then show.
struct BlendCase {
  const char* name;
  const char* below;
  const char* above;
  engine::Color3B colour;
  std::uint8_t opacity;
  BlendMode blend;
  Rgb expected;
};

TEST_F(GlTest, OpacityColourAndAdditiveBlendingAreDrawnAsTheNodesAsk) {
  // Worked values: opacity 128 is 128 / 255, about 0.502. Red over white keeps 0.498 of the
  // white's green and blue, 255 * 0.498 = 127. Additive blue at half adds 255 * 0.502 = 128 to the
  // red without dimming it. A tint multiplies the picture, so white takes the tint itself, and
  // sums above 255 stay at 255.
  const std::vector<BlendCase> cases = {
      {"opaque", "gfx/white.png", "gfx/red.png", {255, 255, 255}, 255, BlendMode::Normal, {255, 0, 0}},
      {"half opacity over white",
       "gfx/white.png",
       "gfx/red.png",
       {255, 255, 255},
       128,
       BlendMode::Normal,
       {255, 127, 127}},
      {"invisible", "gfx/white.png", "gfx/red.png", {255, 255, 255}, 0, BlendMode::Normal, {255, 255, 255}},
      {"tinted white", "gfx/red.png", "gfx/white.png", {0, 128, 255}, 255, BlendMode::Normal, {0, 128, 255}},
      {"additive", "gfx/red.png", "gfx/blue.png", {255, 255, 255}, 255, BlendMode::Additive, {255, 0, 255}},
      {"additive at half", "gfx/red.png", "gfx/blue.png", {255, 255, 255}, 128, BlendMode::Additive, {255, 0, 128}},
      {"additive saturates",
       "gfx/white.png",
       "gfx/green.png",
       {255, 255, 255},
       255,
       BlendMode::Additive,
       {255, 255, 255}},
  };
  for (const BlendCase& c : cases) {
    // Names the row in any failure below, since all rows share the same lines.
    SCOPED_TRACE(c.name);
    engine::Layer* layer = showLayer();
    addBackground(layer, c.below);
    engine::Sprite* top = addSprite(layer, c.above, 512, 384);
    top->setColor(c.colour);
    top->setOpacity(c.opacity);
    top->setBlendMode(c.blend);
    frame();
    EXPECT_TRUE(near(at(512, 384), c.expected));
    // The upper picture covers only x 462..562 and y 334..434, so both points lie outside it and
    // must show the same stretched colour.
    EXPECT_TRUE(near(at(20, 20), at(1000, 700))) << "the picture below shows round the one above";
  }
}

TEST_F(GlTest, AReplaceWithAFadeDarkensToBlackAndBrightensIntoTheNewScene) {
  engine::Layer* first = showLayer();
  addBackground(first, "gfx/red.png");
  frame();
  // The fade is measured from full red, so the rest means nothing unless the old scene really
  // shows first.
  ASSERT_TRUE(near(at(512, 384), {255, 0, 0}));

  engine::Scene* next = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  next->addChild(layer, 0, 1);
  addBackground(layer, "gfx/green.png");
  engine::director().replaceScene(next, 1.0f);

  // 60 frames in all: the old scene darkens over the first 30, the new one brightens over the rest.
  std::vector<Rgb> seen;
  // One frame more than the fade takes, so that the last sample shows the new scene at rest.
  // seen[i - 1] holds frame i: seen[14] is frame 15, half of the 30 darkening frames, hence 255 /
  // 2 = 127.
  for (int i = 1; i <= 61; ++i) {
    frame();
    seen.push_back(at(512, 384));
  }
  EXPECT_TRUE(near(seen[14], {127, 0, 0})) << "a quarter of the way: the old scene at half brightness";
  EXPECT_TRUE(near(seen[29], {0, 0, 0})) << "half way: black";
  EXPECT_TRUE(near(seen[44], {0, 127, 0})) << "three quarters: the new scene at half brightness";
  EXPECT_TRUE(near(seen[60], {0, 255, 0}));
  // Between the sampled points the fade may never turn back. Equal neighbours are allowed, as
  // rounding can give two frames the same value. Red is followed up to the black frame, green from
  // there on.
  for (std::size_t i = 1; i < 30; ++i) {
    EXPECT_LE(seen[i].r, seen[i - 1].r) << "frame " << i + 1;
  }
  for (std::size_t i = 31; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].g, seen[i - 1].g) << "frame " << i + 1;
  }
}

TEST_F(GlTest, TheDesignSpaceIsStretchedOverAResizedWindowAndTheMouseFollows) {
  // Half as wide and as tall as the design: x shrinks by 2, y stays.
  resizeWindow(512, 768);
  int w = 0;
  int h = 0;
  // A resize is only a request to the window system. The pixel positions below hold for 512 x 768
  // alone, so any other size skips the test instead of failing it.
  window->drawableSize(w, h);
  if (w != 512 || h != 768) {
    GTEST_SKIP() << "the display did not resize the window (it is " << w << " x " << h << ")";
  }
  engine::Layer* layer = showLayer();
  // Covers design x 50..150, y 50..150.
  addSprite(layer, "gfx/red.png", 100, 100);
  frame();
  // These sizes must hold before the lambda below reads anything: it has the row width of 512
  // built in.
  ASSERT_EQ(pixels.width, 512);
  ASSERT_EQ(pixels.height, 768);
  // Reads the captured frame directly, in pixels and not design units: four bytes a pixel, rows
  // from the top. Pixel (26, 620) starts at byte (620 * 512 + 26) * 4 = 1269864.
  const auto pixel = [this](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 512 + static_cast<std::size_t>(x)) * 4;
    return Rgb{pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
  };
  // Rows from the top: design y 50..150 is pixel rows 618..718.
  EXPECT_TRUE(near(pixel(26, 620), {255, 0, 0}));
  // The sprite fills columns 25..75 (design 50..150 halved) and rows 768 - 150 = 618 to 768 - 50 =
  // 718. The red points lie just inside two opposite corners, the black ones 3 or 4 pixels beyond
  // each side.
  EXPECT_TRUE(near(pixel(73, 716), {255, 0, 0}));
  EXPECT_TRUE(near(pixel(22, 668), {0, 0, 0}));
  EXPECT_TRUE(near(pixel(78, 668), {0, 0, 0}));
  EXPECT_TRUE(near(pixel(50, 614), {0, 0, 0}));
  EXPECT_TRUE(near(pixel(50, 722), {0, 0, 0}));

  // The mouse, in window coordinates, lands at the design point drawn under it.
  engine::sdl::InputTranslator translator;
  int ww = 0;
  int wh = 0;
  // Window size and drawable size can differ on high-density displays. SDL reports the mouse in
  // the former while drawing uses the latter, so the translator is given both.
  window->windowSize(ww, wh);
  translator.setSizes(ww, wh, w, h);
  struct Click {
    int x, y;
    engine::Vec2 design;
  };
  // Window y runs down and design y runs up. The click at (50, 668) becomes x = 50 * 1024 / 512 =
  // 100 and y = 768 - 668 = 100, the centre of the red sprite.
  for (const Click& c :
       std::vector<Click>{{0, 0, {0, 768}}, {256, 384, {512, 384}}, {512, 768, {1024, 0}}, {50, 668, {100, 100}}}) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = c.x;
    e.button.y = c.y;
    std::vector<engine::sdl::InputEvent> out;
    translator.translate(e, out);
    ASSERT_EQ(out.size(), 1u);
    // Two steps make the mapping: the translator turns the SDL event into pixels, and the director
    // turns pixels into design units.
    const engine::Vec2 d = engine::director().pixelToDesign({out[0].x, out[0].y});
    EXPECT_FLOAT_EQ(d.x, c.design.x) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(d.y, c.design.y) << c.x << ", " << c.y;
    // Each press is released before the next click. What the release yields is not checked, and
    // "out" starts empty again for the next click.
    e.type = SDL_MOUSEBUTTONUP;
    translator.translate(e, out);
  }
}

namespace {
// The first and last columns (design x) in a row band where the text's colour shows.
std::pair<float, float> inkColumns(const std::function<Rgb(float, float)>& at, float y0, float y1) {
  // -1 stands for "no ink found"; callers must check for it before using the columns as a range.
  float first = -1;
  float last = -1;
  for (float x = 0; x < 1024; x += 2) {
    for (float y = y0; y <= y1; y += 2) {
      // Red above half strength counts as ink, which leaves out the faint edges of glyphs. The
      // break ends only the column: one hit is enough there, and "last" moves on with each later
      // column that has one. Steps of 2 make the result exact to about 2 units.
      if (at(x, y).r > 128) {
        if (first < 0) {
          first = x;
        }
        last = x;
        break;
      }
    }
  }
  return {first, last};
}
} // namespace

TEST_F(GlTest, LabelsAreDrawnFromGlyphsInTheirBoxWithTheirAlignmentAndColour) {
  struct Case {
    engine::HAlign align;
    const char* name;
  };
  // Filled in the order left, centre, right; the checks after the loop rely on these indexes.
  std::vector<std::pair<float, float>> columns;
  for (const Case& c : {Case{engine::HAlign::Left, "left"}, Case{engine::HAlign::Center, "centre"},
                        Case{engine::HAlign::Right, "right"}}) {
    SCOPED_TRACE(c.name);
    engine::Layer* layer = showLayer();
    // The box spans design x 212..812.
    engine::Label* label =
        engine::Label::create("Hello", "fonts/Dimbo.ttf", 48, {600, 120}, c.align, engine::VAlign::Center);
    label->setPosition(512, 384);
    label->setColor({255, 0, 0});
    layer->addChild(label);
    frame();
    // The box is 120 high round y 384, so 324..444; the band from 330 to 440 stays inside it.
    const auto ink = inkColumns([this](float x, float y) { return at(x, y); }, 330, 440);
    // Must stop the test here, or the loops below would start from column -1.
    ASSERT_GE(ink.first, 0) << "the text shows";
    EXPECT_GE(ink.first, 210);
    EXPECT_LE(ink.second, 814);
    // Red text: no green or blue anywhere in it.
    for (float x = ink.first; x <= ink.second; x += 2) {
      for (float y = 330; y <= 440; y += 2) {
        const Rgb p = at(x, y);
        EXPECT_LE(p.g, 3);
        EXPECT_LE(p.b, 3);
      }
    }
    columns.push_back(ink);
  }
  ASSERT_EQ(columns.size(), 3u);
  // 28 units of room from the edge at 212, and the same before 812 on the right, leave space for
  // the glyphs' own side margins.
  EXPECT_LT(columns[0].first, 240) << "left-aligned text starts at the box's left edge";
  EXPECT_GT(columns[2].second, 784) << "right-aligned text ends at the box's right edge";
  const float centreMiddle = (columns[1].first + columns[1].second) / 2;
  EXPECT_NEAR(centreMiddle, 512, 12) << "centred text sits in the middle";
  EXPECT_LT(columns[0].second, columns[1].second);
  EXPECT_LT(columns[1].second, columns[2].second);
}

TEST_F(GlTest, ParticlesAreDrawnAsTexturedQuads) {
  engine::Layer* layer = showLayer();
  engine::ParticleEmitter* burst = engine::ParticleEmitter::createExplosion(40);
  burst->setTexture("gfx/dot.png");
  burst->setPosition(512, 384);
  // Start and end colours are equal and their variances zero, so each particle stays yellow for
  // life. Additive overlaps keep it yellow too: red and green are already full and blue adds
  // nothing.
  burst->setStartColor({1, 1, 0, 1});
  burst->setStartColorVar({0, 0, 0, 0});
  burst->setEndColor({1, 1, 0, 1});
  burst->setEndColorVar({0, 0, 0, 0});
  burst->setBlendAdditive(true);
  layer->addChild(burst);
  for (int i = 0; i < 10; ++i) {
    frame();
  }
  // With no living particles the quad count would be compared with zero and prove nothing.
  ASSERT_GT(burst->particleCount(), 0);
  const auto& stats = renderer.lastFrame();
  EXPECT_EQ(stats.quads, static_cast<std::size_t>(burst->particleCount()));
  EXPECT_EQ(stats.drawCalls, 1u) << "one texture, one blend: one draw call";
  EXPECT_EQ(stats.textureBinds, 1u);
  bool yellow = false;
  // Particles fly at random, so no single point is sure to be hit. The square of 200 units each
  // way round the emitter is searched until the first yellow pixel.
  for (float x = 312; x <= 712 && !yellow; x += 1) {
    for (float y = 184; y <= 584 && !yellow; y += 1) {
      const Rgb p = at(x, y);
      yellow = p.r > 200 && p.g > 200 && p.b < 60;
    }
  }
  EXPECT_TRUE(yellow) << "yellow particles show round the emitter";
}

TEST_F(GlTest, ALostContextRecreatesTheGlObjectsAndReloadsEveryTexture) {
  engine::Layer* layer = showLayer();
  addBackground(layer, "gfx/blue.png");
  addSprite(layer, "gfx/red.png", 300, 300);
  addSprite(layer, "gfx/green.png", 700, 300)->setBlendMode(BlendMode::Additive);
  engine::Label* label = engine::Label::create("Trip", "fonts/Dimbo.ttf", 64);
  label->setPosition(512, 600);
  layer->addChild(label);
  frame();
  // Kept apart because each frame() renews "pixels"; the last check compares against it.
  const engine::Image before = pixels;
  const std::size_t textures = renderer.liveTextures();
  ASSERT_GE(textures, 4u) << "three pictures and the label's text";
  ASSERT_GT(distinctColours(), 3u);

  std::string error;
  ASSERT_TRUE(window->recreateContext(&error)) << error;
  // Without the reload the old handles name nothing: those pictures are left out, not misdrawn.
  renderer.contextRecreated();
  frame();
  // Nothing is uploaded in the new context yet, so every batch is skipped, the blue background
  // included, and the clear colour shows where red was.
  EXPECT_EQ(renderer.liveTextures(), 0u);
  EXPECT_EQ(renderer.lastFrame().skippedBatches, renderer.lastFrame().batches);
  EXPECT_TRUE(near(at(300, 300), {0, 0, 0}));

  // Comes after the new context and the renderer's own recovery, since textures must be uploaded
  // into the context that will draw them.
  engine::textureCache().reloadAll();
  frame();
  // The same count as before the loss: no texture forgotten and none uploaded twice.
  EXPECT_EQ(renderer.liveTextures(), textures);
  EXPECT_EQ(renderer.lastFrame().skippedBatches, 0u);
  EXPECT_TRUE(near(at(300, 300), {255, 0, 0}));
  // Additive green over the blue background: (0, 255, 0) + (0, 0, 255).
  EXPECT_TRUE(near(at(700, 300), {0, 255, 255}));
  ASSERT_EQ(pixels.rgba.size(), before.rgba.size());
  EXPECT_TRUE(pixels.rgba == before.rgba) << "the frame is drawn exactly as before the loss";
}

TEST_F(GlTest, FullScreenTogglesBackAndForth) {
  int w0 = 0;
  int h0 = 0;
  window->drawableSize(w0, h0);
  window->toggleFullscreen();
  // Lets SDL take in the window system's events before the state is read.
  SDL_PumpEvents();
  if (!window->isFullscreen()) {
    GTEST_SKIP() << "this display gives no full screen";
  }
  int w = 0;
  int h = 0;
  window->drawableSize(w, h);
  // Not strictly greater, because the window may already be as large as the screen.
  EXPECT_GE(w, w0);
  EXPECT_GE(h, h0);
  window->toggleFullscreen();
  SDL_PumpEvents();
  EXPECT_FALSE(window->isFullscreen());
}
