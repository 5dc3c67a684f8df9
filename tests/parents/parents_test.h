// Shared helpers of the parents' corner tests: entering the gate as the menu or the more-apps list
// would, answering it through its buttons, reading what the player sees (the question pictures, the
// answer pictures, the state of Open) and the calls that went out to the platform.
#pragma once

#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "core/GateGuard.h"
#include "core/GateQuestions.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "scenes/parents/ScenePersetujuan.h"
#include "scenes/parents/SceneSetting.h"
#include "support/game_test.h"

namespace parents {

constexpr const char* kOpenEnabled = "gfx/ButtonOpen2.png";
constexpr const char* kOpenDisabled = "gfx/ButtonOpen1.png";
constexpr const char* kUndo = "gfx/ButtonUndo1.png";
constexpr const char* kClose = "gfx/ButtonClose1.png";
constexpr const char* kHome = "gfx/ButtonHome1.png";
constexpr const char* kTouch = "sfx/touch.ogg";
// The gate's opening ends when Open has grown (1.6 s + 0.5 s); the settings' when the sticker
// button has (1 s + 0.5 s).
constexpr double kGateOpening = 2.2;
constexpr double kSettingsOpening = 1.6;
// A 0.2 s fade and a frame or two beyond it.
constexpr double kFade = 0.3;
// Where the answer pictures stand, left to right.
constexpr float kAnswerX[3] = {285, 512, 744};

inline std::string letterPicture(int letter) {
  return std::string("gfx/ButtonChoose") + static_cast<char>('A' + letter - 1) + "1.png";
}

class ParentsTest : public GameTest {
protected:
  ParentsTest();
  ~ParentsTest() override;

  // Puts the gate on screen as an entry leaves the shared values, and waits for its opening.
  void startGate(bool fromMenu, int selectedApp);
  // Pushes the gate over `below` (already running), as the more-apps list does.
  void pushGateOver(int selectedApp);
  [[nodiscard]] ScenePersetujuan* gate() const;

  // The question numbers the player sees: the question pictures, left to right.
  [[nodiscard]] std::vector<int> shownQuestions() const;
  // The letters the shown questions ask for.
  [[nodiscard]] std::vector<int> rightLetters() const;
  // The letter shown in each answer slot (0: none), left to right.
  [[nodiscard]] std::vector<int> shownAnswers() const;

  void tapLetter(int letter);
  void answer(const std::vector<int>& letters);
  void tapUndo();
  void tapOpen();
  // Whether Open shows its enabled picture (fails the test when it shows neither or both).
  [[nodiscard]] bool openEnabled() const;
  [[nodiscard]] bool letterEnabled(int letter) const;

  // Through the gate with the right answers, from the menu, on to the settings with its opening over.
  void enterSettings();

  // Calls to the platform other than the screen reports, from trace position `from` on, as
  // "method" or "method arg".
  [[nodiscard]] std::vector<std::string> outsideCallsSince(std::size_t from = 0);
  [[nodiscard]] std::size_t traceSize() { return sim.trace().events().size(); }
  [[nodiscard]] std::vector<engine::Trace::Event> eventsSince(std::size_t from, const std::string& kind);

public:
  // Lines the game logged during the test.
  static std::vector<std::string>& logLines();
};

} // namespace parents
