// The flight game, an endless flight steered by tilting the device. The child's plane stays near the
// bottom of the screen while the sky scrolls down past it; stars and now and then an obstacle (a
// cloud, a bolt of lightning, another plane) come down from the top. Flying through a star collects
// it; meeting an obstacle ends the flight. Every 30 seconds the pace changes and the distance meter
// goes up by one; the result panel judges the flight by it. Continue leads to the telephone, Back
// and the back key always to the map.
#pragma once

#include <vector>

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/LoopSound.h"

class SceneMiniGame4 : public SceneOf<SceneMiniGame4, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneMiniGame4";

  static constexpr float kScreenWidth = 1024;
  // The plane keeps this far from each side of the screen, plus half its width.
  static constexpr float kSoftMargin = 30;
  static constexpr engine::Vec2 kPlaneStart{512, 215};
  // Where the hidden hit marker sits in the plane's own coordinates: its middle is the offset of the
  // plane's hit rectangle from the plane's lower-left corner.
  static constexpr engine::Vec2 kHitMarkerAt{36, 76};
  static constexpr int kHitMarkerTag = 1;
  static constexpr engine::Vec2 kSpawnPoints[4] = {{236, 858}, {419, 838}, {607, 828}, {790, 848}};
  static constexpr const char* kStarPicture = "gfx/Bintang.png";
  // The cloud to keep away from is a thundercloud of its own: the design's "gfx/Awan.png" is the
  // friendly cloud the sky and the map are full of.
  static constexpr const char* kObstaclePictures[3] = {"gfx/AwanBadai.png", "gfx/Petir.png", "gfx/Pesawat2.png"};
  // A flyer's kind is carried by its scale.
  static constexpr float kStarScale = 0.99f;
  static constexpr float kObstacleScale = 1;
  static constexpr float kCollectedScale = 0.98f;
  // Tag of a star flying to the stars panel: the flight's end lets it arrive.
  static constexpr int kTagCollected = 100;
  // A collected star flies to the stars panel's position plus this.
  static constexpr engine::Vec2 kCollectedOffset{-120, 50};

  // The pace: every kStepSeconds the scroll step and the spawn interval change by these, three
  // times, then at kCycleSeconds the direction turns and the cycle begins anew.
  static constexpr float kStartScrollStep = 15;
  static constexpr float kScrollStepChange = 7;
  static constexpr float kStartSpawnInterval = 0.6f;
  static constexpr float kSpawnIntervalChange = 0.07f;
  static constexpr int kStepSeconds = 30;
  static constexpr int kCycleSeconds = 120;

  // The praise by distance: up to 1 "try again", then these pictures up to each distance. Under
  // "try again" the panel's stars are still to be won and the children do not cheer.
  static constexpr int kTryAgainUpTo = 1;
  static constexpr const char* kTryAgainPicture = "gfx/Result0TryAgain";
  static constexpr const char* kTryAgainPanel = "gfx/PanelResultTryAgain.png";
  static constexpr const char* kTryAgainCharacters = "gfx/Chara1BTryAgain.png";

  // The opening: the device tilts to one side and the other, twice, and the flight begins. Once (in
  // 1.75 s) was over before a child had seen what to do.
  static constexpr float kTutorialStart = 0.25f;
  static constexpr int kTutorialRounds = 2;
  static constexpr float kOpeningSeconds = 4;

  // A crash shows: the plane bumps and wobbles, the screen shakes, a puff of smoke where they met.
  static constexpr const char* kPuffPicture = "gfx/AsapNubruk.png";
  static constexpr int kPuffs = 5;
  static constexpr float kPuffSeconds = 0.6f;
  static constexpr float kShake = 10;

  SceneMiniGame4();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  // Steering, one step per sample.
  void didAccelerate(const engine::Acceleration& acceleration) override;
  // The collision test, every frame of the flight.
  void update(float dt) override;

  // The flight leaves first: Back during the flight stops it.
  void ButtonBackMapCallback(engine::Node* sender) override;
  void result() override;

  // The flight's timers: the clean-up, pace and spawn ticks and the collision test.
  void gameStart();
  // The flight stops: its sound, its timers and everything that moves but the stars on their way to
  // the panel. Safe to run twice (a crash, then Back).
  void stop();
  // Scroll tick, every 0.1 s: everything that flies and the three sky tiles move down.
  void walkRoad(float dt);
  // Spawn tick: two flyers, the second always a star, the first an obstacle one time in eight.
  void generateSprite(float dt);
  // Clean-up tick: every flyer hidden (a star collected) or far below the screen goes, wherever it
  // is in the list. Only the oldest, one a tick, left a collected star behind every flyer spawned
  // before it that was still on the way down.
  void clearVector(float dt);
  // Pace tick, every second.
  void cekTimer(float dt);
  // One more star on the stars label.
  void updateBintang();

  // Where a sample of `a` g moves a plane at `x` that is `width` wide: a tenth of its room towards the
  // tilted side for each g, never past the soft margins. A sample of 0 or no number moves nothing.
  [[nodiscard]] static float steer(float x, float width, double a);
  // The praise picture a flight of this distance earns.
  [[nodiscard]] static const char* praiseFor(int distance);

  [[nodiscard]] engine::Sprite* planeSprite() const { return plane; }
  // The rectangle an obstacle must meet (besides the plane's box) to end the flight, in the layer's
  // space.
  [[nodiscard]] engine::Rect hitRect() const;
  [[nodiscard]] const std::vector<engine::Sprite*>& flyerList() const { return flyers; }
  [[nodiscard]] float scrollStep() const { return scrollStepNow; }
  [[nodiscard]] float spawnInterval() const { return intervalSpawn; }
  [[nodiscard]] int distance() const { return distanceFlown; }
  [[nodiscard]] int starCount() const { return starsCollected; }
  [[nodiscard]] bool isFlying() const { return flying; }
  [[nodiscard]] bool hasCrashed() const { return crashed; }
  [[nodiscard]] const kit::LoopSound& planeSound() const { return flightSound; }

protected:
  void haltForResult() override;
  std::string resultPraise() override;
  void playResultSounds() override;
  void onClosing() override;
  void stopSceneSounds() override;

private:
  engine::Sprite* addFlyer(int kind, int point);
  void collect(engine::Sprite* star);
  void crash(const engine::Sprite* obstacle);
  // The middle of where the obstacle meets the plane's hit rectangle.
  [[nodiscard]] engine::Vec2 meetingPoint(const engine::Sprite* obstacle) const;
  void puffAt(engine::Vec2 at);
  void moveCountersOntoPanel();

  engine::Sprite* skies[3] = {};
  engine::Sprite* bottomBar = nullptr;
  engine::Sprite* starsPanel = nullptr;
  engine::Sprite* meterPanel = nullptr;
  engine::Sprite* plane = nullptr;
  engine::Sprite* hitMarker = nullptr;
  engine::Sprite* tutorial = nullptr;
  engine::Label* starsLabel = nullptr;
  engine::Label* meterLabel = nullptr;

  bool levelChange = false;
  int starsCollected = 0;
  kit::LoopSound flightSound{"sfx/transportasi_pesawat_loop2"};
  float scrollStepNow = kStartScrollStep;
  float intervalSpawn = kStartSpawnInterval;
  int secondsInCycle = 0;
  int distanceFlown = 0;
  bool speedingUp = true;
  bool flying = false;
  bool crashed = false;
  // Oldest first.
  std::vector<engine::Sprite*> flyers;
};
