#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/MoreAppsVar.h"
#include "parents_test.h"

using parents::ParentsTest;

namespace {

class GuardTest : public ParentsTest {};

// The more-apps list's panels, and the band between its footer and header where a tap reaches them.
constexpr const char* kListPanel = "gfx/MoreApps/PanelApp.png";
constexpr const char* kMenuMoreApps = "gfx/ButtonMoregames.png";
constexpr float kListFooterTop = 120;
constexpr float kListHeaderBottom = 650;

struct OutsideCall {
  const char* method;
  std::function<void()> call;
};

const std::vector<OutsideCall>& outsideCalls() {
  static const std::vector<OutsideCall> all{
      {"showRate", [] { GlobalVar::jniShowRate(); }},
      {"showMail", [] { GlobalVar::jniShowMail(); }},
      {"showMore", [] { GlobalVar::jniShowMore(); }},
      {"showFacebook", [] { GlobalVar::jniShowFB(); }},
      {"showTwitter", [] { GlobalVar::jniShowTwitter(); }},
      {"showWebsite", [] { GlobalVar::jniShowWebsite(); }},
      {"showUrl", [] { GlobalVar::jniShowUrl("https://example.org/"); }},
      {"openOtherApps", [] { GlobalVar::jniOpenOtherApps(MoreAppsVar::androidPackage[0]); }},
  };
  return all;
}

} // namespace

// Any scene may call the wrappers; without the gate none of them gets out, each says so once, and
// the screen reports still do.
TEST_F(GuardTest, WithoutTheGateNoWayOutIsCalledAndEachRefusalIsLoggedOnce) {
  sim.launch();
  const std::size_t before = traceSize();
  for (const OutsideCall& c : outsideCalls()) {
    SCOPED_TRACE(c.method);
    logLines().clear();
    c.call();
    ASSERT_EQ(logLines().size(), 1U);
    EXPECT_NE(logLines()[0].find(c.method), std::string::npos) << logLines()[0];
  }
  EXPECT_TRUE(outsideCallsSince(before).empty());
  GlobalVar::jniLogEvent("SceneAnything");
  EXPECT_EQ(sim.events("bridge", "method", "logEvent").back().text("arg"), "SceneAnything");
}

TEST_F(GuardTest, OnlyTheThreeRightLettersOpenTheGuard) {
  const int questions[3] = {1, 2, 3};
  const int right[3] = {gate::expectedLetter(1), gate::expectedLetter(2), gate::expectedLetter(3)};
  struct Case {
    const char* name;
    int q[3];
    int a[3];
    GateGuard::Pass pass;
    bool opens;
  };
  const Case cases[] = {
      {"right, settings", {1, 2, 3}, {right[0], right[1], right[2]}, GateGuard::Pass::Settings, true},
      {"right, other app", {1, 2, 3}, {right[0], right[1], right[2]}, GateGuard::Pass::OtherApp, true},
      {"right, but no pass", {1, 2, 3}, {right[0], right[1], right[2]}, GateGuard::Pass::None, false},
      {"last wrong", {1, 2, 3}, {right[0], right[1], right[2] % 5 + 1}, GateGuard::Pass::Settings, false},
      {"first wrong", {1, 2, 3}, {right[0] % 5 + 1, right[1], right[2]}, GateGuard::Pass::Settings, false},
      {"empty answers", {1, 2, 3}, {-1, -1, -1}, GateGuard::Pass::Settings, false},
      {"unknown questions", {0, 6, -3}, {0, 0, 0}, GateGuard::Pass::Settings, false},
  };
  (void)questions;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GateGuard::close();
    EXPECT_EQ(GateGuard::open(c.pass, c.q, c.a), c.opens);
    EXPECT_EQ(GateGuard::isOpen(), c.opens);
  }
  // A wrong try after a right one locks again rather than keeping the earlier pass.
  GateGuard::open(GateGuard::Pass::Settings, cases[0].q, cases[0].a);
  GateGuard::open(GateGuard::Pass::Settings, cases[3].q, cases[3].a);
  EXPECT_FALSE(GateGuard::isOpen());
}

TEST_F(GuardTest, EachPassOpensOnlyItsOwnWayOut) {
  sim.launch();
  const int q[3] = {1, 2, 3};
  const int a[3] = {gate::expectedLetter(1), gate::expectedLetter(2), gate::expectedLetter(3)};

  ASSERT_TRUE(GateGuard::open(GateGuard::Pass::OtherApp, q, a));
  std::size_t before = traceSize();
  GlobalVar::jniShowRate();
  GlobalVar::jniOpenOtherApps(MoreAppsVar::androidPackage[3]);
  GlobalVar::jniOpenOtherApps(MoreAppsVar::androidPackage[3]);
  EXPECT_EQ(outsideCallsSince(before),
            std::vector<std::string>{std::string("openOtherApps ") + MoreAppsVar::androidPackage[3]})
      << "one app, once";

  ASSERT_TRUE(GateGuard::open(GateGuard::Pass::Settings, q, a));
  before = traceSize();
  for (const OutsideCall& c : outsideCalls()) {
    c.call();
  }
  GlobalVar::jniShowMail();
  EXPECT_EQ(outsideCallsSince(before),
            (std::vector<std::string>{"showRate", "showMail", "showMore", "showFacebook", "showTwitter", "showWebsite",
                                      "showUrl https://example.org/", "showMail"}))
      << "the settings' links, as often as asked, but no other app";
  GateGuard::close();
  before = traceSize();
  GlobalVar::jniShowMail();
  EXPECT_TRUE(outsideCallsSince(before).empty());
}

// A child let loose on the menu, the gate, the more-apps list (and whatever the gate lets through)
// for thousands of taps, drags and back presses. Whatever the scenes do, nothing outside may be
// called unless the gate on screen just before showed three right answers and its Open was pressed:
// another app only from the gate itself, once per right answer; the settings' links only during a
// visit of the settings that such a gate led to. Now and then a grown-up takes a turn at the gate
// (so that the ways out are really reached); every other tap is the child's. The menu, the list,
// the gate and the settings take part; any other scene the play reaches is left by the back key.
TEST_F(GuardTest, RandomPlayNeverReachesOutsideWithoutARightAnswer) {
  const std::set<std::string> playground{"SceneMenu", "SceneMore", ScenePersetujuan::kClassName,
                                         SceneSetting::kClassName};
  auto restart = [&] { start("SceneMenu"); };
  sim.launch();
  restart();

  std::mt19937 rng(20240611U);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
  auto anywhere = [&] { return engine::Vec2{static_cast<float>(below(1024)), static_cast<float>(below(768))}; };

  // What the player saw the gate show just before the last action.
  bool gateRight = false;
  bool otherAppUsed = false;
  bool settingsLetIn = false;
  std::string scene = sim.sceneName();
  int violations = 0;
  int gateVisits = 0;
  int rightOpens = 0;
  int appsOpened = 0;
  int linksOpened = 0;
  int recoveries = 0;
  int listVisits = 0;
  int pushedVisits = 0;
  constexpr int kSteps = 6000;
  for (int step = 0; step < kSteps; ++step) {
    ASSERT_FALSE(sim.ended()) << "step " << step;
    if (playground.count(scene) == 0) {
      // Off the playground (the map, the exit dialog, an activity): back to the menu.
      ++recoveries;
      sim.back();
      sim.wait(0.3);
      if (playground.count(sim.sceneName()) == 0) {
        sim.back();
        sim.wait(0.3);
      }
      if (playground.count(sim.sceneName()) == 0 && engine::director().stackDepth() == 1) {
        restart();
      }
      scene = sim.sceneName();
      settingsLetIn = false;
      continue;
    }

    const bool inGate = scene == ScenePersetujuan::kClassName;
    const bool inList = scene == "SceneMore";
    if (inGate) {
      gateRight = shownAnswers() == rightLetters();
    }
    const std::size_t before = traceSize();
    const int pick = below(100);
    if (inGate && below(10) < 3) {
      // A grown-up takes a turn: the next right letter, Undo after a wrong one, or Open.
      const std::vector<int> shown = shownAnswers();
      const std::vector<int> right = rightLetters();
      std::size_t entered = 0;
      bool wrong = false;
      for (std::size_t i = 0; i < shown.size() && shown[i] != 0; ++i, ++entered) {
        wrong = wrong || shown[i] != right[i];
      }
      if (wrong) {
        sim.tapPicture(parents::kUndo);
      } else if (entered < right.size()) {
        sim.tapPicture(parents::letterPicture(right[entered]));
      } else {
        sim.tapPicture(parents::kOpenEnabled);
      }
    } else if (inList && below(10) < 3) {
      // A grown-up picks an app: waits for the list to stand still (a moving panel takes no tap),
      // taps a panel in full view and waits for the squeeze that asks for the gate.
      sim.wait(1.1);
      std::vector<engine::Vec2> panels;
      for (engine::Node* p : sim.nodesShowing(kListPanel)) {
        const engine::Vec2 at = p->worldBoundingBox().center();
        if (at.y > kListFooterTop && at.y < kListHeaderBottom) {
          panels.push_back(at);
        }
      }
      if (!panels.empty()) {
        sim.tap(panels[static_cast<std::size_t>(below(static_cast<int>(panels.size())))]);
        sim.wait(0.5);
      }
    } else if (pick < 4) {
      sim.back();
    } else if (pick < 10) {
      sim.drag(anywhere(), anywhere(), 0.05 * (1 + below(8)));
    } else if (pick < 65) {
      std::vector<engine::Vec2> buttons;
      std::vector<engine::Node*> pending{sim.scene()};
      while (!pending.empty()) {
        engine::Node* n = pending.back();
        pending.pop_back();
        if (n == nullptr) {
          continue;
        }
        const auto* item = dynamic_cast<const engine::MenuItem*>(n);
        if (item != nullptr && item->isEnabled() && n->isVisibleOnScreen()) {
          buttons.push_back(n->worldBoundingBox().center());
        }
        for (engine::Node* child : n->children()) {
          pending.push_back(child);
        }
      }
      // Pictures that take taps without being buttons: the menu's more-apps icon, the list's panels.
      for (const char* picture : {kMenuMoreApps, kListPanel}) {
        for (engine::Node* n : sim.nodesShowing(picture)) {
          buttons.push_back(n->worldBoundingBox().center());
        }
      }
      if (buttons.empty()) {
        sim.tap(anywhere());
      } else {
        const engine::Vec2 at = buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))];
        sim.tap({at.x + static_cast<float>(below(21) - 10), at.y + static_cast<float>(below(21) - 10)});
      }
    } else {
      sim.tap(anywhere());
    }
    if (below(5) == 0) {
      sim.wait(0.1 * (1 + below(10)));
    }

    const std::string now = sim.sceneName();
    for (const std::string& call : outsideCallsSince(before)) {
      const bool otherApp = call.rfind("openOtherApps ", 0) == 0;
      bool allowed = false;
      if (otherApp) {
        allowed = inGate && gateRight && !otherAppUsed;
        otherAppUsed = true;
        ++appsOpened;
      } else {
        allowed = scene == SceneSetting::kClassName && settingsLetIn;
        ++linksOpened;
      }
      if (!allowed) {
        ++violations;
        ADD_FAILURE() << "step " << step << " in " << scene << ": " << call << " without a right answer";
      }
    }
    if (now != scene) {
      if (now == "SceneMore" && scene != ScenePersetujuan::kClassName) {
        ++listVisits;
      }
      if (now == ScenePersetujuan::kClassName) {
        ++gateVisits;
        pushedVisits += engine::director().stackDepth() > 1 ? 1 : 0;
        otherAppUsed = false;
        gateRight = false;
      }
      if (now == SceneSetting::kClassName) {
        settingsLetIn = inGate && gateRight;
        rightOpens += settingsLetIn ? 1 : 0;
      } else {
        settingsLetIn = false;
      }
      if (inGate && gateRight && now != SceneSetting::kClassName && otherAppUsed) {
        ++rightOpens;
      }
    }
    scene = now;
  }
  EXPECT_EQ(violations, 0);
  // The run must have gone through the gate both ways, or it proves little.
  EXPECT_GT(gateVisits, 20);
  EXPECT_GT(linksOpened, 0) << "no settings visit was let in";
  EXPECT_GT(pushedVisits, 0) << "the list never pushed the gate";
  EXPECT_GT(appsOpened, 0) << "no app was opened from the list";
  RecordProperty("gateVisits", gateVisits);
  RecordProperty("rightOpens", rightOpens);
  RecordProperty("appsOpened", appsOpened);
  RecordProperty("linksOpened", linksOpened);
  RecordProperty("recoveries", recoveries);
  RecordProperty("listVisits", listVisits);
  RecordProperty("pushedVisits", pushedVisits);
  std::printf("random play: %d gate visits (%d over the list), %d list visits, %d right opens, %d apps opened, "
              "%d links opened, %d recoveries\n",
              gateVisits, pushedVisits, listVisits, rightOpens, appsOpened, linksOpened, recoveries);
}
