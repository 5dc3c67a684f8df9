/*
 * Checks that pictures, sounds and fonts which are absent or unusable leave the game running, give
 * an empty or silent result and are named in the log once, however often they are asked for. The
 * fixture sends log lines to a list, and the tests count the lines that contain a given name.
 */
#include <new>
#include <string>
#include <vector>

#include "support/engine_test.h"

using namespace engine;

namespace {
// Global because the log's sink is a plain function, which cannot reach the fixture. It outlives
// each test, so the constructor clears it.
std::vector<std::string> logged;
void capture(const std::string& line) {
  logged.push_back(line);
}

class MissingAssetTest : public EngineTest {
protected:
  MissingAssetTest() {
    logged.clear();
    log::setSink(&capture);
    layer = Layer::create();
    showScene(layer);
  }
  // Takes the sink away so that later tests do not write into this list.
  ~MissingAssetTest() override { log::setSink(nullptr); }
  // Counts lines, not occurrences, and matches any part of a line: a name contained in another
  // would be counted for both.
  int linesNaming(const std::string& name) const {
    int n = 0;
    for (const auto& l : logged) {
      n += l.find(name) != std::string::npos ? 1 : 0;
    }
    return n;
  }
  Layer* layer = nullptr;
};
} // namespace

TEST_F(MissingAssetTest, AMissingPictureGivesAnEmptyNodeAndOneMessage) {
  for (int i = 0; i < 3; ++i) {
    Sprite* s = Sprite::create("gfx/NoSuchPicture.png");
    s->setPosition(100, 100);
    layer->addChild(s);
    EXPECT_EQ(s->contentSize(), Size(0, 0));
    EXPECT_EQ(s->boundingBox(), Rect(100, 100, 0, 0));
  }
  auto* b = ImageButton::create("gfx/NoSuchButton.png", "gfx/NoSuchButton.png", nullptr);
  EXPECT_EQ(b->contentSize(), Size(0, 0));
  // Drawing the empty nodes must not log the names again.
  frames(5);
  EXPECT_EQ(linesNaming("gfx/NoSuchPicture.png"), 1);
  EXPECT_EQ(linesNaming("gfx/NoSuchButton.png"), 1);
}

TEST_F(MissingAssetTest, ACorruptPictureIsTreatedAsMissing) {
  // The first file opens with a proper PNG signature and fails after it; the second fails at the
  // signature.
  writeFile("gfx/broken.png", "\x89PNG\r\n\x1a\nthis is not a picture");
  writeFile("gfx/text.png", "hello");
  for (const char* name : {"gfx/broken.png", "gfx/text.png"}) {
    Sprite* s = Sprite::create(name);
    layer->addChild(s);
    EXPECT_EQ(s->contentSize(), Size(0, 0)) << name;
    EXPECT_EQ(linesNaming(name), 1) << name;
  }
}

TEST_F(MissingAssetTest, AMissingSoundIsSilentAndNamedOnce) {
  audio().playEffect("sfx/nothing.ogg");
  audio().playEffect("sfx/nothing.ogg");
  audio().playBackgroundMusic("sfx/nomusic.ogg", true);
  // A sound that exists, to show that the log does not simply name every sound played.
  audio().playEffect("sfx/beep.ogg");
  EXPECT_EQ(linesNaming("sfx/nothing.ogg"), 1);
  EXPECT_EQ(linesNaming("sfx/nomusic.ogg"), 1);
  EXPECT_EQ(linesNaming("sfx/beep.ogg"), 0);
}

TEST_F(MissingAssetTest, AMissingFontGivesAnEmptyLabel) {
  Label* plain = Label::create("Hello", "fonts/None.ttf", 30);
  Label* boxed = Label::create("Hello", "fonts/None.ttf", 30, {200, 40}, HAlign::Left, VAlign::Top);
  layer->addChild(plain);
  layer->addChild(boxed);
  EXPECT_EQ(plain->contentSize(), Size(0, 0));
  EXPECT_EQ(boxed->contentSize(), Size(200, 40)) << "a box keeps its size";
  EXPECT_EQ(linesNaming("fonts/None.ttf"), 1);
}

namespace {
// A player that runs out of memory whenever it starts a sound.
class OutOfMemorySound final : public SoundBackend {
public:
  unsigned playEffect(const std::string&, const std::string&, bool) override { throw std::bad_alloc(); }
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void playMusic(const std::string&, const std::string&, bool) override { throw std::bad_alloc(); }
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  [[nodiscard]] bool isMusicPlaying() const override { return false; }
  void shutdown() override {}
};
} // namespace

TEST_F(MissingAssetTest, ASoundThereIsNoMemoryForPlaysSilentlyAndIsNamedOnce) {
  // The files must exist so that the lookup succeeds and the player is reached. Their contents do
  // not matter, as this player throws without opening them.
  writeFile("sfx/big.ogg", "OggS");
  writeFile("sfx/bigmusic.ogg", "OggS");
  // Declared before the Audio that refers to it, so it is destroyed after it.
  OutOfMemorySound player;
  Audio sounds(files(), player);
  for (int i = 0; i < 3; ++i) {
    // The exception must be caught inside Audio; if it came through, the test would fail here. The
    // 0 stands for no sound started.
    EXPECT_EQ(sounds.playEffect("sfx/big.ogg"), 0U) << "no play to stop";
    sounds.playBackgroundMusic("sfx/bigmusic.ogg", true);
  }
  EXPECT_EQ(linesNaming("not enough memory to play sound sfx/big.ogg"), 1);
  EXPECT_EQ(linesNaming("not enough memory to play music sfx/bigmusic.ogg"), 1);
}
