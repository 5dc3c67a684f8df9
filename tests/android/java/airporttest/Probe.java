package airporttest;

/** The test-only library's view into the game (tests/android/probe.cpp). */
final class Probe {
  private Probe() {}

  /** Calls the game library's JNI_OnLoad again and returns what it answers. */
  static native int onLoadVersion();

  static native boolean hasScene(String className);

  /** The class name of the scene on screen (or the one a fade brings in); "" before launch. */
  static native String runningScene();

  static native boolean inTransition();

  /** The application object's address; 0 when there is none. */
  static native long application();

  static native int postCount(String notification);

  static native double gameTime();

  static native int contextRecreations();

  /** How often the texture cache reloaded every picture. */
  static native int textureReloads();

  /** The view's frame size in pixels. */
  static native float[] viewSize();

  /** Every visible picture on screen in drawing order, as "name x y" (centre, design space). */
  static native String[] pictures();

  /** Makes the next frame call every bridge function and play a click `rounds` times. */
  static native void floodNextFrame(int rounds);

  /** Calls the bridge's logEvent from a native thread the VM has never seen. */
  static native void logFromNewThread(String event);

  /** The letter (A = 1 ... E = 5) the parental gate expects for a question picture number. */
  static native int gateLetter(int question);

  /** The link the parents' settings hand to showUrl for the sticker set. */
  static native String stickerUrl();

  /** The Android package of the more-apps list's entry (from 0); "" for no entry. */
  static native String otherAppPackage(int app);

  /**
   * Puts a listening layer into the scene on screen; from then on {@link #heard} tells what
   * touches and accelerometer samples reached the game.
   */
  static native void listen();

  /** "began 3 512.0 384.0" (phase, id, design point) and "accelerate x y z", since the last call. */
  static native String[] heard();

  /** What the sound backend was asked since the last call: "effect play sfx/touch.ogg", "music pause". */
  static native String[] sounds();

  /**
   * What the game asked of its sound since the last call (shared with {@link #sounds}), as the
   * calls GameSound should get: "playEffect 3 sfx/touch.ogg false", "pauseMusic".
   */
  static native String[] soundCalls();

  /** Plays the sound ("sfx/scanner.ogg") as a looping effect; its id (0 before launch). */
  static native int playLoop(String path);

  /** Stops the effect with that id. */
  static native void stopEffect(int id);

  /** The music track loaded now ("" when none), with " (paused)" when paused. */
  static native String music();
}
