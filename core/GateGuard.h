// The lock on every way out of the game. The platform calls that open something outside (a store
// page, mail, a social page, a link, another app) are let through only after a grown-up answered
// the parental gate's three questions right and pressed Open. The GlobalVar wrappers ask the guard
// before each such call, so no scene can reach the outside by calling them directly.
#pragma once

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
