// The game itself drawn through the GL renderer, as the player draws it: its scenes take no more
// draw calls than there are texture or blend changes in their drawing order, and every picture
// they name reaches the GPU.
#include <gtest/gtest.h>

#include <memory>

#include "app/Entries.h"
#include "core/PlatformBridge.h"
#include "support/gl_fixture.h"

namespace {

class GameFrameTest : public desktop_test::GlTest {
protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    // The game's own pictures, and the game launched on this surface as a host launches it.
    runtime.reset();
    runtime =
        std::make_unique<engine::Runtime>(engine::RuntimeConfig{AIRPORT_ASSET_DIR, "", &renderer, &sound, &trace});
    bridge = std::make_unique<RecordingBridge>(&trace);
    setPlatformBridge(bridge.get());
    int w = 0;
    int h = 0;
    window->drawableSize(w, h);
    app::surfaceCreated(w, h);
  }
  void TearDown() override {
    runtime.reset();
    if (platformBridge() == bridge.get()) {
      setPlatformBridge(nullptr);
    }
    GlTest::TearDown();
  }

  // Runs the game for `seconds` and checks the last frame's draw calls against its draw list.
  void runAndCheckBatches(double seconds, const char* when) {
    SCOPED_TRACE(when);
    const int count = static_cast<int>(seconds * 60);
    for (int i = 0; i < count; ++i) {
      frame();
      const auto& stats = renderer.lastFrame();
      ASSERT_EQ(stats.drawCalls, stats.stateChanges) << "frame " << i;
      ASSERT_EQ(stats.skippedBatches, 0u) << "frame " << i << ": a picture did not reach the GPU";
    }
    engine::DrawList list;
    engine::director().buildDrawList(list);
    std::size_t changes = 0;
    const engine::DrawBatch* previous = nullptr;
    for (const engine::DrawBatch& b : list.batches()) {
      if (previous == nullptr || previous->texture != b.texture || previous->blend != b.blend) {
        ++changes;
      }
      previous = &b;
    }
    EXPECT_EQ(renderer.lastFrame().drawCalls, changes);
    EXPECT_EQ(renderer.lastFrame().quads, list.quadCount());
    EXPECT_GT(changes, 3u);
    EXPECT_GT(distinctColours(), 100u) << "pictures, not one flat colour";
  }

  std::unique_ptr<RecordingBridge> bridge;
};

} // namespace

TEST_F(GameFrameTest, TheSplashAndTheMenuDrawInOneCallPerTextureOrBlendChange) {
  runAndCheckBatches(1, "the splash");
  EXPECT_EQ(engine::director().runningScene()->name(), "SceneSplash");
  runAndCheckBatches(8, "the menu");
  EXPECT_EQ(engine::director().runningScene()->name(), "SceneMenu");

  // The renderer-initialisation entry again, on a new context: the menu stays, every texture returns.
  const std::size_t textures = renderer.liveTextures();
  std::string error;
  ASSERT_TRUE(window->recreateContext(&error)) << error;
  int w = 0;
  int h = 0;
  window->drawableSize(w, h);
  app::surfaceCreated(w, h);
  EXPECT_EQ(renderer.liveTextures(), textures);
  runAndCheckBatches(0.5, "the menu after the context came back");
  EXPECT_EQ(engine::director().runningScene()->name(), "SceneMenu");
}
