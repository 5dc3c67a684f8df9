// The values one scene leaves for another.
#pragma once

class CustomVar {
public:
  CustomVar() = delete;

  // True while the parental gate was reached from the main menu (closing it returns there).
  static bool fromMenu;
  // The more-apps entry chosen (-1: none; the gate's Open then leads to the parents' settings).
  static int selectedApp;
  // The passenger the luggage scanner stopped, shown again by the body scanner.
  static int indexCharaScan;

  // The values of a fresh process.
  static void reset();
};
