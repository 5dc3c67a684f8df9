// Pictures on a renderer that draws: decoded beside the game's thread and on the GPU before they are
// drawn, the cache bounded by the scenes alive (a pushed scene's pictures kept below it), a scene's
// later pictures loaded when it is asked for, loads in play counted, a lost context reloaded. And
// the two inflaters agreeing on every picture.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/worker_pool.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

// A renderer that keeps what it is given rather than drawing it: every upload, and for each frame
// whether each texture it drew on the screen had its pixels (off the screen nothing shows).
class KeepingRenderer final : public Renderer {
public:
  // Answering true is what has the runtime decode and upload pictures for this renderer, so the
  // counters below have something to count.
  [[nodiscard]] bool draws() const override { return true; }
  void uploadTexture(Texture& texture, const Image& image) override {
    // Handles start at 1, so 0 can mean that a texture has no GPU copy. The count in uploads runs
    // on over releases, while pixels holds only the latest upload.
    texture.gpuHandle = ++lastHandle;
    uploads[texture.name()] += 1;
    pixels[texture.name()] = image.rgba;
  }
  void releaseTexture(Texture& texture) override {
    // A texture without a GPU copy is not counted, so released is the number of copies really
    // given up, not the number of calls.
    if (texture.gpuHandle != 0) {
      released += 1;
    }
    texture.gpuHandle = 0;
  }
  void render(const DrawList& list, Size design) override {
    for (const DrawBatch& batch : list.batches()) {
      // A batch without a texture needs no pixels, and one off the screen may lack them. What is
      // left is a picture the player would see empty, which the tests expect never to happen.
      if (batch.texture != nullptr && batch.texture->gpuHandle == 0 && list.onScreen(batch, design)) {
        drawnWithoutPixels += 1;
      }
      drawnBatches += 1;
    }
  }
  void contextRecreated() override {}

  std::uintptr_t lastHandle = 0;
  // Reading a name with [] adds it with a count of 0. A test that a picture was never uploaded
  // therefore asks count() for 0, and asks before anything looks the name up with [].
  std::map<std::string, int> uploads;
  std::map<std::string, std::vector<std::uint8_t>> pixels;
  int released = 0;
  int drawnBatches = 0;
  int drawnWithoutPixels = 0;
};

std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Red and blue carry the shade, green the pixel's index in its low eight bits, and every third
// pixel is opaque while the others have alpha 128. With shade 97 pixel 0 is (97, 0, 158, 255) and
// pixel 1 is (97, 1, 158, 128), so shifted, swapped or mixed-up pixels show in a comparison.
Image colourPicture(int w, int h, std::uint8_t shade) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = shade;
    image.rgba[i + 1] = static_cast<std::uint8_t>(i / 4);
    image.rgba[i + 2] = static_cast<std::uint8_t>(255 - shade);
    image.rgba[i + 3] = static_cast<std::uint8_t>((i / 4) % 3 == 0 ? 255 : 128);
  }
  return image;
}

// Each test gets its own folder of five small pictures, a to e, and a fresh runtime reading from
// it. A picture is 64 x 32 with four bytes a pixel, 8192 bytes decoded, which is the unit of the
// byte counts expected below.
class DrawingTest : public ::testing::Test {
protected:
  DrawingTest() {
    std::string pattern = test_support::tempPattern("airport-pictures-test");
    // mkdtemp writes the folder's final name over the pattern in place, hence the writable string.
    assets = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(assets + "/gfx");
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      // The first letter of the name is the shade ('a' is 97), so no two of the pictures have the
      // same pixels.
      const auto bytes = encodePng(colourPicture(64, 32, static_cast<std::uint8_t>(name[0])));
      // The stream is a temporary: it is flushed and closed at the end of this statement, so the
      // file is whole before the runtime can read it.
      std::ofstream(assets + "/gfx/" + name + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    runtime = std::make_unique<Runtime>(RuntimeConfig{assets, "", &renderer, nullptr, nullptr});
    LaterPictures later;
    // Only a scene named "Later" has a later picture, e. Scenes are matched to this list by the
    // name sceneShowing gives them.
    later.add("Later", "gfx/e.png");
    textureCache().setLaterPictures(later);
  }
  ~DrawingTest() override {
    // The runtime goes first, while the renderer it points to still exists and before its asset
    // folder is removed.
    runtime.reset();
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which a destructor
    // must not let out.
    std::filesystem::remove_all(assets, ignored);
  }

  // A scene of that name showing the pictures given, made the way the game makes scenes.
  static Scene* sceneShowing(const std::string& name, const std::vector<std::string>& pictures) {
    Scene* scene = Scene::create();
    scene->setName(name);
    Layer* layer = Layer::create();
    // The layer gets tag 1, by which the tests find it again with getChildByTag(1) to add sprites
    // to a scene already in play.
    scene->addChild(layer, 0, 1);
    for (const std::string& picture : pictures) {
      layer->addChild(Sprite::create(picture));
    }
    return scene;
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) {
      director().frame();
    }
  }
  // Tells whether a picture is in the cache by asking for it and seeing whether the count of loads
  // moved. A miss therefore loads the picture and leaves loads one higher, so tests that check
  // exact counts read them before calling this. It also clears onRequest, so that the look does
  // not set off a test's own hook, and does not put it back.
  static bool cached(const std::string& path) {
    const std::size_t before = textureCache().figures().loads;
    textureCache().onRequest = nullptr;
    // Asking again loads nothing when it is there; the look itself must not keep it either.
    Ptr<Texture> held(textureCache().get(path));
    const bool was = textureCache().figures().loads == before;
    return was;
  }

  std::string assets;
  KeepingRenderer renderer;
  std::unique_ptr<Runtime> runtime;
};

TEST_F(DrawingTest, APictureHasItsSizeAtOnceAndItsPixelsBeforeItIsFirstDrawn) {
  // Asked for ahead of the scene. The scene's own request for a finds this one, so there are two
  // decodes, a and b, and a single upload of a.
  Texture* t = textureCache().get("gfx/a.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->size(), Size(64, 32)) << "from the header, while the pixels decode";
  Scene* scene = sceneShowing("One", {"gfx/a.png", "gfx/b.png"});
  director().runWithScene(scene);
  frames(1);
  // One frame is enough: the first frame that draws the scene already has the pixels of everything
  // on the screen.
  EXPECT_EQ(renderer.drawnWithoutPixels, 0);
  EXPECT_GE(renderer.drawnBatches, 1);
  EXPECT_EQ(renderer.uploads["gfx/a.png"], 1);
  EXPECT_EQ(renderer.pixels["gfx/a.png"], colourPicture(64, 32, 'a').rgba);
  EXPECT_EQ(textureCache().figures().decodes, 2U);
  // Nothing counts as late here, as both pictures were asked for before a scene was running.
  EXPECT_EQ(textureCache().figures().lateLoads, 0U);
}

TEST_F(DrawingTest, OnASceneChangeTheCacheLetsGoOfWhatOnlyItHeldAndARevisitLoadsAgain) {
  director().runWithScene(sceneShowing("One", {"gfx/a.png", "gfx/b.png"}));
  frames(2);
  // At 1/60 s a frame, 0.2 s is twelve frames. After five the fade is still on, and after fifteen
  // it is over and the first scene is gone.
  director().replaceScene(sceneShowing("Two", {"gfx/b.png", "gfx/c.png"}), 0.2f);
  frames(5);
  EXPECT_EQ(textureCache().size(), 3U) << "both scenes live during the fade";
  frames(10);
  EXPECT_EQ(textureCache().size(), 2U) << "b and c: a went with the first scene";
  EXPECT_EQ(textureCache().figures().released, 1U);
  EXPECT_EQ(textureCache().figures().residentBytes, 2U * 64 * 32 * 4);
  // The peak is a, b and c together during the fade, 24576 bytes, and it stays after the resident
  // figure has come down to 16384.
  EXPECT_EQ(textureCache().figures().mostResidentBytes, 3U * 64 * 32 * 4);

  // Without a duration the change has no fade. a had left the cache and must be read and decoded
  // again, which the second upload shows.
  director().replaceScene(sceneShowing("One", {"gfx/a.png", "gfx/b.png"}));
  frames(2);
  EXPECT_EQ(renderer.uploads["gfx/a.png"], 2) << "decoded again on the way back";
  EXPECT_EQ(renderer.drawnWithoutPixels, 0);
}

TEST_F(DrawingTest, AScenePushedOverAnotherLeavesThePicturesBelowInPlace) {
  director().runWithScene(sceneShowing("Below", {"gfx/a.png"}));
  frames(2);
  director().pushScene(sceneShowing("Gate", {"gfx/b.png"}), 0.2f);
  // Twenty frames outlast the twelve of the fade, so the pushed scene is fully in place when the
  // cache is looked at, and likewise after the pop.
  frames(20);
  EXPECT_TRUE(cached("gfx/a.png"));
  director().popScene();
  frames(20);
  // The look at a above would have loaded it had it been gone, so the single upload also confirms
  // that it never left.
  EXPECT_EQ(renderer.uploads["gfx/a.png"], 1) << "the scene below comes back without a load";
  EXPECT_FALSE(cached("gfx/b.png")) << "the gate's picture went with it";
}

TEST_F(DrawingTest, LaterPicturesLoadWhenTheSceneIsAskedForAndStayWhileItLives) {
  // Held by the test, so that it can still be asked isRunning() after the director has let it go.
  const Ptr<Scene> one(sceneShowing("One", {"gfx/a.png"}));
  director().runWithScene(one.get());
  frames(2);
  director().replaceScene(sceneShowing("Later", {"gfx/b.png"}), 0.2f);
  // The later picture is not loaded at the moment of the change: loading it then would have a, b
  // and e in memory together.
  EXPECT_EQ(textureCache().figures().loads, 2U) << "a and b: the later e waits for One to fade out";
  // The fade lasts twelve frames and turns from one scene to the other halfway. Five frames are
  // short of that point, and the two played further down go past it.
  frames(5);
  EXPECT_EQ(textureCache().figures().released, 0U) << "One still shows a";
  EXPECT_EQ(textureCache().figures().loads, 2U);
  frames(2);
  EXPECT_TRUE(one->isRunning()) << "One lives on to the end of the fade";
  EXPECT_EQ(renderer.released, 1) << "but, faded out halfway and drawn no more, its a went";
  EXPECT_EQ(textureCache().figures().released, 1U);
  EXPECT_EQ(textureCache().figures().loads, 3U) << "then the later e came, before Later is in play";
  // First a and b, then b and e: letting a go before e is loaded keeps the peak at two pictures,
  // 16384 bytes.
  EXPECT_EQ(textureCache().figures().mostResidentBytes, 2U * 64 * 32 * 4) << "never a, b and e at once";
  // Twenty frames in all since the change, well past the end of the fade, so One has stopped
  // running.
  frames(13);
  EXPECT_FALSE(one->isRunning());
  // From here on each request is judged as it comes: it must be made for Later and find its
  // picture already loaded.
  textureCache().onRequest = [](const std::string& path, const std::string& scene, bool loaded) {
    EXPECT_EQ(scene, "Later") << path;
    EXPECT_FALSE(loaded) << path << " was loaded in play";
  };
  Sprite* shown = Sprite::create("gfx/e.png");
  director().runningScene()->getChildByTag(1)->addChild(shown);
  frames(1);
  EXPECT_EQ(textureCache().figures().lateLoads, 0U);
  // The hook has to go before the next scene is made, since that scene's requests do load pictures
  // and would fail it.
  textureCache().onRequest = nullptr;

  // With the sprite taken off, nothing the test added still shows e; what kept it was its place
  // among the scene's later pictures.
  shown->removeFromParent();
  director().replaceScene(sceneShowing("One", {"gfx/a.png"}));
  frames(2);
  EXPECT_FALSE(cached("gfx/e.png")) << "a later picture goes with its scene";
}

TEST_F(DrawingTest, APictureALeavingSceneLetGoOfHalfwayIsLoadedAnewWhenAskedForAgain) {
  director().runWithScene(sceneShowing("One", {"gfx/a.png", "gfx/c.png"}));
  frames(2);
  director().replaceScene(sceneShowing("Two", {"gfx/c.png"}), 0.2f);
  // Seven frames are just past the middle of the twelve, so the outgoing scene is drawn no more
  // but the fade is not over.
  frames(7);
  EXPECT_EQ(renderer.released, 1) << "a went halfway; c, which Two shows too, stays";
  // a is asked for while the scene that let go of it may still have its sprite. The new sprite
  // must get pixels again, and the old and the new use of a must not be counted twice in the
  // bytes.
  director().runningScene()->getChildByTag(1)->addChild(Sprite::create("gfx/a.png"));
  frames(20);
  EXPECT_EQ(renderer.uploads["gfx/a.png"], 2) << "decoded again";
  EXPECT_EQ(renderer.uploads["gfx/c.png"], 1);
  EXPECT_EQ(renderer.drawnWithoutPixels, 0);
  EXPECT_EQ(textureCache().figures().residentBytes, 2U * 64 * 32 * 4) << "a and c, counted once each";
}

TEST_F(DrawingTest, APictureLoadedInPlayIsCountedButNotOneLoadedWhileASceneIsMade) {
  director().runWithScene(sceneShowing("One", {"gfx/a.png"}));
  frames(2);
  // This scene is made while One is running and b is loaded for it, yet that is no late load,
  // because the sprite asking for it belongs to a scene that is not in play.
  Ptr<Scene> next(sceneShowing("Two", {"gfx/b.png"}));
  EXPECT_EQ(textureCache().figures().lateLoads, 0U) << "made, not played";
  // Dropped without ever being shown, so that only One is left for the late load that follows.
  next.reset();
  frames(1);
  director().runningScene()->getChildByTag(1)->addChild(Sprite::create("gfx/c.png"));
  ASSERT_EQ(textureCache().lateLoads().size(), 1U);
  // An entry is the name of the running scene, a space and the path of the picture.
  EXPECT_EQ(textureCache().lateLoads()[0], "One gfx/c.png");
  frames(1);
  EXPECT_EQ(renderer.drawnWithoutPixels, 0) << "the frame waited for it rather than draw it empty";
  EXPECT_EQ(renderer.uploads["gfx/c.png"], 1);
}

TEST_F(DrawingTest, ALostContextGetsEveryCachedPictureBackBeforeTheNextFrame) {
  director().runWithScene(sceneShowing("One", {"gfx/a.png", "gfx/b.png"}));
  frames(2);
  // Called directly in place of a real loss of context. The uploads are checked with no frame in
  // between, so reloadAll must have decoded and uploaded everything by the time it returns.
  textureCache().reloadAll();
  EXPECT_EQ(renderer.uploads["gfx/a.png"], 2);
  EXPECT_EQ(renderer.uploads["gfx/b.png"], 2);
  EXPECT_EQ(renderer.pixels["gfx/b.png"], colourPicture(64, 32, 'b').rgba);
}

TEST_F(DrawingTest, APictureWhoseHeaderIsSoundButWhosePixelsAreNotShowsNothing) {
  auto bytes = encodePng(colourPicture(64, 32, 'x'));
  // The end chunk takes the last 12 bytes and the checksum of the data chunk the 4 before it, so
  // 20 from the end is still data. The header is untouched, so the size can be read and the damage
  // comes out only in decoding.
  bytes[bytes.size() - 20] ^= 0xFF; // inside the last data chunk
  std::ofstream(assets + "/gfx/spoilt.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  director().runWithScene(sceneShowing("One", {"gfx/spoilt.png", "gfx/a.png"}));
  frames(2);
  // The spoilt picture is never handed to the renderer, and it does not keep the sound one beside
  // it from being uploaded.
  EXPECT_EQ(renderer.uploads.count("gfx/spoilt.png"), 0U);
  EXPECT_EQ(renderer.uploads["gfx/a.png"], 1);
}

// --- a scrolling world ---------------------------------------------------------------------------

// Sprites of the running scene placed in design space (1024 x 768): on the screen, one screen off
// it (near) and five screens off (far).
constexpr float kOnScreen = 500;
// 676 units past the right edge of the 1024 wide screen, less than one screen's width.
constexpr float kNear = 1700;
// 4976 units past the right edge, nearly five screens' width.
constexpr float kFar = 6000;

// Adds a sprite to the scene's tagged layer at half the height of the screen, so that x alone
// decides how far off the screen it is.
Sprite* placed(Scene* scene, const std::string& picture, float x) {
  Sprite* sprite = Sprite::create(picture);
  sprite->setPosition(x, 384);
  scene->getChildByTag(1)->addChild(sprite);
  return sprite;
}

TEST_F(DrawingTest, APictureShownOnlyFarOffTheScreenWaitsUntilItComesNearAndGoesWhenItIsFarAgain) {
  Scene* scene = sceneShowing("World", {"gfx/a.png"});
  director().runWithScene(scene);
  frames(1);
  Sprite* far = placed(scene, "gfx/b.png", kFar);
  // The scene is already in play, so b is asked for late, but being far away it is put off: its
  // size is known and its pixels take no memory yet.
  frames(2);
  EXPECT_EQ(renderer.uploads.count("gfx/b.png"), 0U) << "five screens away: not decoded";
  EXPECT_EQ(textureCache().figures().deferred, 1U);
  EXPECT_EQ(textureCache().figures().residentBytes, 64U * 32 * 4) << "a alone";
  far->setPosition(kNear, 384);
  frames(1);
  // A frame does not wait for a picture that is still off the screen. Waiting for the workers here
  // makes the count below certain instead of a matter of timing.
  textureCache().finishDecoding();
  EXPECT_EQ(renderer.uploads["gfx/b.png"], 1) << "a screen away: decoded before it shows";
  far->setPosition(kFar, 384);
  frames(1);
  EXPECT_EQ(renderer.released, 1) << "far again: its GPU copy went";
  EXPECT_EQ(textureCache().figures().streamedOut, 1U);
  EXPECT_TRUE(cached("gfx/b.png")) << "the picture itself stays while its sprite lives";
  far->setPosition(kOnScreen, 384);
  // No finishDecoding this time: the sprite jumps straight onto the screen, so the frame itself
  // has to wait for the pixels.
  frames(1);
  EXPECT_EQ(renderer.uploads["gfx/b.png"], 2) << "on the screen at once: the frame waited for it";
  EXPECT_EQ(renderer.drawnWithoutPixels, 0);
}

TEST_F(DrawingTest, APictureThatSomethingButASpriteHoldsIsDecodedWhereverItsSpriteIs) {
  Scene* scene = sceneShowing("World", {"gfx/a.png"});
  director().runWithScene(scene);
  frames(1);
  // Far off and shown by a sprite alone, b would be put off as in the test before. The animation
  // frame made next is what changes that.
  placed(scene, "gfx/b.png", kFar);
  // An animation's frame may show it anywhere, at any time.
  const Ptr<SpriteFrame> frame(SpriteFrame::create("gfx/b.png"));
  // A hidden sprite may show where it is at any time too.
  placed(scene, "gfx/c.png", kOnScreen)->setVisible(false);
  // And so may one under a hidden panel kept far off, which comes onto the screen as it is shown.
  Node* panel = Node::create();
  panel->setVisible(false);
  // The child sits at the panel's origin, so it is as far off as b, and only its being hidden gets
  // d decoded.
  panel->setPosition(kFar, 0);
  scene->getChildByTag(1)->addChild(panel);
  panel->addChild(Sprite::create("gfx/d.png"));
  frames(1);
  textureCache().finishDecoding();
  EXPECT_EQ(renderer.uploads["gfx/b.png"], 1);
  EXPECT_EQ(renderer.uploads["gfx/c.png"], 1);
  EXPECT_EQ(renderer.uploads["gfx/d.png"], 1) << "hidden with its panel: decoded wherever it is";
  EXPECT_EQ(textureCache().figures().deferred, 0U);
}

// The fade is 0.5 s, thirty frames, with its middle at the fifteenth. The checks fall after 2
// frames, while One is still drawn, after 18, when only Two is drawn, and after 58, when the fade
// is long over.
TEST_F(DrawingTest,
       AFadeDecodesTheIncomingScenesPicturesOffTheScreenInItsSecondHalfAndLetsTheOutgoingOnesGoAtItsStart) {
  Scene* one = sceneShowing("One", {"gfx/a.png"});
  director().runWithScene(one);
  frames(1);
  placed(one, "gfx/c.png", kNear);
  frames(1);
  textureCache().finishDecoding();
  ASSERT_EQ(renderer.uploads["gfx/c.png"], 1) << "a screen away from a scene in play: decoded";
  Scene* two = sceneShowing("Two", {"gfx/b.png"});
  // d is near enough to be decoded if Two were in play. During the first half of the fade it is
  // held back all the same.
  placed(two, "gfx/d.png", kNear);
  director().replaceScene(two, 0.5f);
  frames(2);
  textureCache().finishDecoding();
  // Only c is let go of: a is on the screen and One is still being drawn.
  EXPECT_EQ(renderer.released, 1) << "the outgoing scene shows c no more: it went at once";
  EXPECT_EQ(renderer.uploads["gfx/b.png"], 1) << "on the screen when Two shows";
  EXPECT_EQ(renderer.uploads.count("gfx/d.png"), 0U) << "off the screen: not while One is drawn";
  frames(16);
  // Makes sure the fade is still running, as the next check would say little about its second half
  // if it had ended.
  ASSERT_TRUE(director().isInTransition());
  EXPECT_EQ(textureCache().deferredCount(), 0U)
      << "One no longer drawn: d decodes while the fade ends, in case Two moves it onto the screen then";
  frames(40);
  textureCache().finishDecoding();
  EXPECT_EQ(renderer.uploads["gfx/d.png"], 1);
  EXPECT_EQ(renderer.drawnWithoutPixels, 0);
}

TEST_F(DrawingTest, AFadeSpreadsTheIncomingScenesPicturesOverTheFramesBeforeItIsDrawn) {
  // Four pictures of 1 MiB each (8 bits a channel), all on the screen when Two shows.
  std::vector<std::string> big;
  for (int i = 0; i < 4; ++i) {
    big.push_back("gfx/big" + std::to_string(i) + ".png");
    // 512 x 512 pixels of four bytes are 1 MiB. The shades are 0, 40, 80 and 120, so the four
    // pictures differ.
    const auto bytes = encodePng(colourPicture(512, 512, static_cast<std::uint8_t>(40 * i)));
    std::ofstream(assets + "/" + big.back(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  director().runWithScene(sceneShowing("One", {"gfx/a.png"}));
  frames(1);
  Scene* two = sceneShowing("Two", big);
  director().replaceScene(two, 0.2f);
  frames(1);
  // The loop further down plays until this turns false. Were it false already, the loop would
  // measure nothing.
  ASSERT_TRUE(director().drawsTheOutgoingScene());
  // Their decoding, on the worker threads, is done well before the fade's next frame would come.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto uploaded = [&] {
    int n = 0;
    for (const std::string& picture : big) {
      n += renderer.uploads[picture];
    }
    return n;
  };
  int mostInAFrame = 0;
  int framesBefore = 0;
  // Plays the rest of the first half of the fade, noting for each frame how many of the four were
  // uploaded in it.
  while (director().drawsTheOutgoingScene()) {
    const int before = uploaded();
    frames(1);
    mostInAFrame = std::max(mostInAFrame, uploaded() - before);
    framesBefore += 1;
  }
  // With at most one upload a frame, four pictures need at least four frames, so the two limits
  // only hold together if there are that many.
  EXPECT_GE(framesBefore, 4);
  EXPECT_EQ(uploaded(), 4) << "all on the GPU by the frame that first draws Two";
  EXPECT_LE(mostInAFrame, 1) << "a share a frame, not all in the frame they are ready";
  EXPECT_EQ(renderer.drawnWithoutPixels, 0);
}

// --- the pool ------------------------------------------------------------------------------------

TEST(WorkerPool, RunsJobsBesideTheCallerAndGivesTheirResultsBack) {
  // More jobs than threads, so most of them have to queue. Each result is read through its own
  // future, so the order in which the workers finish does not matter.
  WorkerPool pool(4);
  std::vector<std::future<int>> results;
  for (int i = 0; i < 64; ++i) {
    results.push_back(pool.submit([i] { return i * i; }));
  }
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
  }
  EXPECT_EQ(pool.threads(), 4U);
  // A pool made without a number picks its own size, at least one thread and no more than its
  // limit.
  EXPECT_GE(WorkerPool().threads(), 1U);
  EXPECT_LE(WorkerPool().threads(), WorkerPool::kMostThreads);
}

TEST(WorkerPool, GoingAwayDropsJobsNotStartedAndFinishesTheRunningOnes) {
  // The futures are declared outside the block so that they outlive the pool and can be asked
  // afterwards what became of each job.
  std::future<int> started;
  std::vector<std::future<int>> queued;
  std::promise<void> release;
  std::thread releaser;
  {
    // With a single thread, the first job blocks all the others for as long as it waits at the
    // gate.
    WorkerPool pool(1);
    std::promise<void> running;
    started = pool.submit([&running, gate = release.get_future().share()] {
      running.set_value();
      gate.wait();
      return 7;
    });
    // Without this wait the first job might still be in the queue, and the count of eight below
    // would be nine.
    running.get_future().wait();
    for (int i = 0; i < 8; ++i) {
      queued.push_back(pool.submit([] { return 1; }));
    }
    EXPECT_EQ(pool.queued(), 8U);
    // The running job ends once the pool has begun to go (it then waits for it).
    releaser = std::thread([&release] {
      // The pause lets the block end and the pool's destructor begin before the running job is
      // allowed to finish.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      release.set_value();
    });
  }
  releaser.join();
  EXPECT_EQ(started.get(), 7);
  for (auto& f : queued) {
    // A dropped job never sets its result, so its future throws instead of waiting for ever.
    EXPECT_THROW(f.get(), std::future_error);
  }
}

// --- the list of later pictures ------------------------------------------------------------------

TEST(LaterPictureList, ReadsScenesAndPicturesAndSaysWhichLineIsWrong) {
  std::string error;
  const auto list =
      LaterPictures::parse("# a comment\nSceneA gfx/x.png\n\nSceneA gfx/y.png # why\nSceneB gfx/x.png\n", &error);
  ASSERT_TRUE(list.has_value()) << error;
  // Blank lines, comment lines and a comment after an entry are all passed over, and SceneA
  // gathers its pictures from two separate lines.
  EXPECT_EQ(list->of("SceneA"), (std::set<std::string>{"gfx/x.png", "gfx/y.png"}));
  EXPECT_EQ(list->of("SceneB").size(), 1U);
  EXPECT_TRUE(list->of("SceneC").empty());
  // Writing the list out and reading it back must give the same pictures.
  EXPECT_EQ(LaterPictures::parse(list->text(), &error)->all(), list->all());
  for (const char* bad : {"SceneA\n", "SceneA gfx/x.png gfx/y.png\n"}) {
    EXPECT_FALSE(LaterPictures::parse(std::string("SceneB gfx/z.png\n") + bad, &error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// --- packing for the screen -----------------------------------------------------------------------

// A picture of w x h whose pixel (x, y) is colour(x, y).
template <class F> Image pictureOf(int w, int h, F colour) {
  Image image;
  image.width = w;
  image.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::array<std::uint8_t, 4> c = colour(x, y);
      // Pixels are appended row by row from the top, so (x, y) ends up at index y * w + x.
      image.rgba.insert(image.rgba.end(), c.begin(), c.end());
    }
  }
  return image;
}

TEST(PackingForTheScreen, ChoosesEachPicturesFormatByWhatShows) {
  struct Case {
    const char* what;
    Image picture;
    PixelFormat format;
    bool dithered;
  };
  const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
  const std::vector<Case> cases = {
      {"flat opaque colours",
       pictureOf(64, 64,
                 [&](int x, int) {
                   // Two flat halves with one hard edge: there is no slope that fewer bits could
                   // turn into bands.
                   return std::array{u8(x < 32 ? 200 : 30), u8(90), u8(140), u8(255)};
                 }),
       PixelFormat::Rgb565, false},
      // A slow slope: rounded to five bits it would step every 24 pixels, a band.
      {"an opaque sky",
       pictureOf(64, 256,
                 [&](int, int y) {
                   // Green climbs from 160 to 223 and blue from 100 to 185 over the 256 rows, so
                   // slowly that dithering is needed.
                   return std::array{u8(255), u8(160 + y / 4), u8(100 + y / 3), u8(255)};
                 }),
       PixelFormat::Rgb565, true},
      {"cut out: opaque or transparent",
       pictureOf(
           64, 64,
           [&](int x, int y) {
             // An opaque disc about 24 pixels in radius. Alpha is 255 or 0 and nothing between, so
             // one bit holds it.
             return std::array{u8(240), u8(200), u8(60), u8((x - 32) * (x - 32) + (y - 32) * (y - 32) < 600 ? 255 : 0)};
           }),
       PixelFormat::Rgba5551, false},
      {"flat colours on a soft edge",
       pictureOf(64, 64,
                 [&](int x, int) {
                   // Across the edge alpha goes 204, 153, 102, 51. All are multiples of 17, so
                   // four bits hold them exactly.
                   return std::array{u8(255), u8(0), u8(0), u8(x < 30 ? 255 : x < 34 ? 255 - (x - 29) * 51 : 0)};
                 }),
       PixelFormat::Rgba4444, false},
      // A shadow fading out: four bits of alpha would step through it in rings.
      {"a soft shadow",
       pictureOf(128, 128,
                 [&](int x, int y) {
                   // Alpha is 160 in the middle and reaches 0 at a squared distance of 4000, about
                   // 63 pixels out.
                   return std::array{u8(0), u8(0), u8(0),
                                     u8(std::max(0, 160 - ((x - 64) * (x - 64) + (y - 64) * (y - 64)) / 25))};
                 }),
       PixelFormat::Rgba8888, false},
  };
  for (const Case& c : cases) {
    PackingReport report;
    const Image packed = packForScreen(c.picture, &report);
    EXPECT_EQ(packed.format, c.format) << c.what << ": block " << report.blockShift << ", edge " << report.edgeShift
                                       << ", pixel " << report.pixelShift << ", bands " << report.falseSteps;
    EXPECT_EQ(report.dithered, c.dithered) << c.what;
    EXPECT_EQ(packed.width, c.picture.width);
    // A picture kept in 8 bits stays in rgba, so there is nothing to unpack and measure.
    if (packed.format == PixelFormat::Rgba8888) {
      EXPECT_EQ(packed.rgba, c.picture.rgba) << c.what << ": kept as it was";
      continue;
    }
    EXPECT_TRUE(packed.rgba.empty()) << c.what;
    // The 16-bit formats use one element a pixel, where rgba has four bytes.
    ASSERT_EQ(packed.packed.size(), c.picture.rgba.size() / 4) << c.what;
    // Back in 8 bits, every pixel within a step of the format of where it was.
    const Image back = unpack(packed);
    // Four bits divide 0 to 255 into steps of 255 / 15 = 17. Five bits give 255 / 31, about 8.2,
    // so neighbouring levels are at most 9 apart, and the six bits of green are finer still.
    const int step = c.format == PixelFormat::Rgba4444 ? 17 : c.format == PixelFormat::Rgb565 ? 9 : 9;
    int worst = 0;
    for (std::size_t i = 0; i < back.rgba.size(); ++i) {
      worst = std::max(worst, std::abs(back.rgba[i] - c.picture.rgba[i]));
    }
    EXPECT_LE(worst, step) << c.what;
  }
}

// --- the inflaters -------------------------------------------------------------------------------

void writeRow(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}
void flushNothing(png_structp) {}

// A picture of 8-bit RGB or RGBA rows, every row packed with the one filter given.
std::vector<std::uint8_t> pngWithFilter(int w, int h, bool alpha, int filter) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where the half-made picture is dropped.
  // The empty result then fails the caller's check that it decodes.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, writeRow, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, 0, filter);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w * channels));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w * channels; ++x) {
      // x counts bytes, not pixels. At x = 2, y = 3 it is (14 + 39) ^ 6 = 51: values that change
      // along the row and down the rows, so undoing a filter wrongly would show.
      row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((x * 7 + y * 13) ^ (x * y));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(Inflaters, GiveTheSamePixelsForEveryFilterAndBothKindsOfRow) {
  if (!hasFastInflater()) {
    GTEST_SKIP() << "built without libdeflate: libpng reads every picture";
  }
  for (const bool alpha : {false, true}) {
    for (const int filter : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH}) {
      // In a picture one pixel wide no pixel has a neighbour to its left, which the filters treat
      // as zero. The 17 rows give the filters that look upwards something to work on.
      for (const int w : {1, 3, 61}) {
        const auto bytes = pngWithFilter(w, 17, alpha, filter);
        std::string error;
        const auto fast = decodePng(bytes, &error, Inflater::Fastest);
        const auto slow = decodePng(bytes, &error, Inflater::Libpng);
        ASSERT_TRUE(fast && slow) << error;
        EXPECT_EQ(fast->rgba, slow->rgba) << "alpha " << alpha << ", filter " << filter << ", width " << w;
      }
    }
  }
}

TEST(Inflaters, GiveTheSamePixelsForEveryGeneratedPicture) {
  if (!hasFastInflater()) {
    GTEST_SKIP() << "built without libdeflate: libpng reads every picture";
  }
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(AIRPORT_ASSET_DIR) + "/gfx")) {
    if (entry.path().extension() != ".png") {
      continue;
    }
    const auto bytes = readAll(entry.path().string());
    std::string error;
    const auto fast = decodePng(bytes, &error, Inflater::Fastest);
    const auto slow = decodePng(bytes, &error, Inflater::Libpng);
    ASSERT_TRUE(fast && slow) << entry.path() << ": " << error;
    // A plain comparison, so that a failure names the file instead of printing every byte of two
    // pictures.
    EXPECT_TRUE(fast->rgba == slow->rgba) << entry.path();
    compared += 1;
  }
  // Without this the test would pass on a folder with hardly any pictures in it.
  EXPECT_GT(compared, 100);
}

TEST(Inflaters, RefuseADamagedPictureAlike) {
  const auto good = encodePng(colourPicture(40, 30, 9));
  struct Spoil {
    const char* what;
    std::size_t at; // from the end
  };
  // Counted from the end of the file, the end chunk is bytes 12 to 1 and the checksum of the data
  // chunk bytes 16 to 13. So 30 falls in the data, 14 in that checksum and 1 in the end chunk's
  // own.
  for (const Spoil& spoil : {Spoil{"a data byte", 30}, Spoil{"a checksum", 14}, Spoil{"the end's checksum", 1}}) {
    auto bytes = good;
    bytes[bytes.size() - spoil.at] ^= 0x5A;
    std::string fastError;
    std::string slowError;
    const auto fast = decodePng(bytes, &fastError, Inflater::Fastest);
    const auto slow = decodePng(bytes, &slowError, Inflater::Libpng);
    // What is asked is that the two agree: both refuse with the same words, or both accept and
    // give the same pixels. checkPng, which does not decode, has to reach the same verdict.
    EXPECT_EQ(fast.has_value(), slow.has_value()) << spoil.what;
    EXPECT_EQ(fastError, slowError) << spoil.what;
    if (fast && slow) {
      EXPECT_EQ(fast->rgba, slow->rgba) << spoil.what;
    }
    std::string checkError;
    EXPECT_EQ(checkPng(bytes, &checkError).has_value(), fast.has_value()) << spoil.what << ": " << checkError;
  }
  auto truncated = good;
  // Half the file still has the signature and the header at its front, so the size can be read
  // although the picture cannot be decoded.
  truncated.resize(good.size() / 2);
  std::string error;
  EXPECT_FALSE(decodePng(truncated, &error, Inflater::Fastest));
  const auto size = readPngSize(truncated, &error);
  ASSERT_TRUE(size.has_value()) << "the header alone is whole: " << error;
  EXPECT_EQ(size->width, 40);
  EXPECT_FALSE(checkPng(truncated, &error)) << "the chunks run out";
  EXPECT_EQ(error, "file is truncated");
}

// What the headless runner checks of a picture in place of decoding it.
TEST(CheckedPictures, GiveTheHeadersSizeOnlyForAWholeFile) {
  const auto good = encodePng(colourPicture(40, 30, 9));
  std::string error;
  const auto size = checkPng(good, &error);
  ASSERT_TRUE(size.has_value()) << error;
  EXPECT_EQ(size->width, 40);
  EXPECT_EQ(size->height, 30);
  // The same file with its pixels' chunk taken out: whole chunks, every checksum right, no pixels.
  auto noPixels = good;
  // The header's chunk is 4 bytes of length, 4 of type, 13 of data and 4 of checksum, 25 in all,
  // so the next chunk starts at byte 33.
  const std::size_t idat = 8 + 25; // the signature, then the header's chunk
  // Chunk lengths are stored with the high byte first: 0, 0, 1, 2 would be 258.
  const std::size_t length = (std::size_t{noPixels[idat]} << 24) | (std::size_t{noPixels[idat + 1]} << 16) |
                             (std::size_t{noPixels[idat + 2]} << 8) | noPixels[idat + 3];
  // Makes sure that the pixels' chunk comes straight after the header, so that the erase below
  // takes out that one and no other.
  ASSERT_EQ(std::string(noPixels.begin() + idat + 4, noPixels.begin() + idat + 8), "IDAT");
  // Besides its data a chunk has 12 bytes: length, type and checksum, 4 each. Removing exactly 12
  // + length leaves the end chunk in its proper place.
  noPixels.erase(noPixels.begin() + static_cast<std::ptrdiff_t>(idat),
                 noPixels.begin() + static_cast<std::ptrdiff_t>(idat + 12 + length));
  std::string decodeError;
  EXPECT_FALSE(decodePng(noPixels, &decodeError));
  EXPECT_FALSE(checkPng(noPixels, &error));
  // The check gives the same message as decoding, so a picture is refused in the same words either
  // way.
  EXPECT_EQ(error, decodeError);
}

} // namespace
