// The toy telephone: a keypad and Tomas holding the receiver. A digit key plays its touch tone and
// Tomas's voice saying the digit while his head says it; the star and hash keys play a jingle to
// which Tomas, the receiver and the cable dance (or bob); tapping Tomas's head makes him mumble.
// No goal and no panel: the Back-to-map button and the back key lead to the map. No music plays.
#pragma once

#include "engine/engine.h"
#include "scenes/kit/ActivityScene.h"

class SceneMiniGame2 : public SceneOf<SceneMiniGame2, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneMiniGame2";

  static constexpr int kKeyCount = 12;
  // Keys 0-9 are the digits.
  static constexpr int kStarKey = 10;
  static constexpr int kHashKey = 11;
  static constexpr int kMumbles = 5;
  static constexpr engine::Size kHeadFrame{573, 561};

  // Where the moving parts rest; every reset puts them back here.
  static constexpr engine::Vec2 kHeadRest{341, 53};
  static constexpr engine::Vec2 kHandRest{326, 39};
  static constexpr engine::Vec2 kReceiverRest{432, 81};
  static constexpr engine::Vec2 kCableRest{665, 111};
  static constexpr engine::Vec2 kBalloonRest{104, 546};
  static constexpr engine::Vec2 kNoteRest{83, 615};

  // How long Tomas is busy: a key's bounce, a mumble.
  static constexpr float kKeyBusy = 0.325f;
  static constexpr float kMumbleBusy = 1.5f;

  SceneMiniGame2();

  bool init() override;
  void playOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;

  // Tomas may react to the next touch.
  void bTomasFinish();
  // Tomas, the receiver, the cable, the balloon and the note back at rest (the head keeps its
  // picture).
  void selesai();
  // The head saying a digit: frames 1, 2, 3, 4, 3, 2, 1 of the digit's sheet, 0.1 s each.
  engine::Animate* getAnimasiVocal(int digit);
  // The head mumbling number n (1-5).
  engine::Animate* getAnimasiBicara(int n);
  // The head was tapped: a mumble other than the last one.
  void animBicara();
  // The dance of the star key or the bob of the hash key (digits: nothing).
  void animTomas();

  [[nodiscard]] bool isReady() const { return ready; }
  [[nodiscard]] int currentKey() const { return keyNow; }
  [[nodiscard]] int lastMumble() const { return mumbleBefore; }

  // The head sheet that says a digit.
  [[nodiscard]] static const char* vocalSheet(int digit);

private:
  void pressKey(int index);
  void danceStar();
  void bobHash();

  engine::Sprite* background = nullptr;
  engine::Sprite* phone = nullptr;
  engine::Sprite* phoneBox = nullptr;
  engine::Sprite* balloon = nullptr;
  engine::Sprite* hand = nullptr;
  engine::Sprite* body = nullptr;
  engine::Sprite* head = nullptr;
  engine::Sprite* receiver = nullptr;
  engine::Sprite* cable = nullptr;
  engine::Sprite* keys[kKeyCount] = {};
  engine::Sprite* note = nullptr;

  bool ready = true;
  int keyNow = -1;
  int mumbleBefore = -1;
};
