package airporttest;

/** A runner's script read for the Android host, a frame at a time (tests/android/script_probe.cpp). */
final class ScriptProbe {
  private ScriptProbe() {}

  /** Reads the script; "" when it reads, else why not. */
  static native String open(String path);

  static native boolean finished();

  /**
   * This frame's calls of the renderer, one a line: "touch X Y", "move X Y", "release X Y" (surface
   * pixels of a 1024 x 768 surface), "back", "tilt AX", "background", "foreground", "surface",
   * "dump", "gate-seed N"; or one line "error line N: why".
   */
  static native String[] step();

  /** The parental gate's questions from this seed on (the runner's gate-seed). */
  static native void seedGate(long seed);

  /** The runner's dump of the scene on screen, into the host's record. */
  static native void dump();

  /** What the game asked of the outside world so far, as the runner's trace lines. */
  static native String[] trace();
}
