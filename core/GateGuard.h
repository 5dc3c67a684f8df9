// The lock on every way out of the game. The platform calls that open something outside (a store
// page, mail, a social page, a link, another app) are let through only after a grown-up answered
// the parental gate's three questions right and pressed Open. The GlobalVar wrappers ask the guard
// before each such call, so no scene can reach the outside by calling them directly.
#pragma once

#include <cstdint>

class GateGuard {
public:
  GateGuard() = delete;

  // What a right answer opens.
  enum class Pass {
    None,     // closed
    Settings, // the links of the parents' settings, for as long as that visit lasts
    OtherApp, // one request to open another app
  };

  static constexpr int kQuestions = 3;

  // The gate's questions come from a generator of its own, apart from the game's (whose draws and
  // their order are the same with or without a visit to the gate). It is seeded at every launch:
  // afresh on the devices a family uses, so that a child who watched a grown-up answer once cannot
  // repeat the taps after the next start, and with a fixed seed in the runner unless its script
  // gives one (app/Entries.h).
  static void seedQuestions(std::uint32_t seed);
  // The questions of one visit: three different question numbers (1 to 5), in any order, each set
  // as likely as any other.
  static void drawQuestions(int (&questions)[kQuestions]);

  // Opens the guard for `pass` when every entered letter equals the expected letter of its
  // question (the gate's own table); otherwise closes it. Returns whether it opened.
  static bool open(Pass pass, const int (&questions)[kQuestions], const int (&answers)[kQuestions]);
  // Closes the way out (leaving the settings).
  static void close();
  [[nodiscard]] static Pass pass();
  [[nodiscard]] static bool isOpen() { return pass() != Pass::None; }

  // Asked by each outside call before it goes to the platform: "showRate", "showMail", "showMore",
  // "showFacebook", "showTwitter", "showWebsite", "showUrl" need the settings pass, "openOtherApps"
  // the other-app pass, which it uses up. A refused call logs one line.
  [[nodiscard]] static bool allow(const char* method);
};
