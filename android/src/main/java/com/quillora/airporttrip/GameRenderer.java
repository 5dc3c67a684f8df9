package com.quillora.airporttrip;

/**
 * The game's end of the GL thread: the native methods of libairporttrip.so and the order in which
 * the host calls them. {@link GameSurfaceView} forwards its GL callbacks, touches, the back key,
 * accelerometer samples and the activity's pause and resume here, always on the GL thread.
 *
 * <p>The class holds no Android type, so the desktop tests drive this very class in a plain JVM.
 * The library must be loaded (System.loadLibrary("airporttrip")) before the first call.
 */
public final class GameRenderer {
  /** Told, on the GL thread, that the game has ended (the exit dialog's Yes). */
  public interface Listener {
    void onGameEnded();
  }

  private final String assetRoot;
  private final String settingsPath;
  private final Listener listener;
  private String recordPath;
  private boolean configured;
  private boolean surfacePending;
  private boolean running;

  /**
   * @param assetRoot the folder that holds gfx/, sfx/ and fonts/
   * @param settingsPath the file the game keeps its settings in
   * @param listener told when the game has ended; may be null
   */
  public GameRenderer(String assetRoot, String settingsPath, Listener listener) {
    this.assetRoot = assetRoot;
    this.settingsPath = settingsPath;
    this.listener = listener;
  }

  /**
   * Writes the session, from its launch on, to this file as a script of the headless runner, which
   * replays it to the same trace (airport-sim --settings COPY FILE). Before the first surface.
   */
  public void recordTo(String path) {
    recordPath = path;
  }

  /** A GL context was made (the first, or a new one after the old was lost). */
  public void onSurfaceCreated() {
    surfacePending = true;
  }

  /**
   * The surface has its size. After a new context this is the renderer-initialisation entry: the
   * first one launches the game, later ones reload its graphics. Otherwise only the size changed.
   */
  public void onSurfaceChanged(int width, int height) {
    if (!configured) {
      nativeConfigure(assetRoot, settingsPath);
      if (recordPath != null) {
        nativeRecord(recordPath);
      }
      configured = true;
    }
    if (surfacePending) {
      if (width <= 0 || height <= 0) {
        // A surface being laid out can have no pixels yet; its real size follows. The game is
        // told of the new context then: launched now it could not start, and told now of a new
        // context it would not reload its pictures when the size comes.
        return;
      }
      surfacePending = false;
      nativeInit(width, height);
      running = true;
    } else {
      nativeResize(width, height);
    }
  }

  /** One frame of the game: 1/60 s of game time. */
  public void onDrawFrame() {
    // No frame is drawn on a new context before the game has set it up.
    if (!running || surfacePending) {
      return;
    }
    if (!nativeRender()) {
      running = false;
      if (listener != null) {
        listener.onGameEnded();
      }
    }
  }

  /** True from the renderer initialisation until the game ends. */
  public boolean isRunning() {
    return running;
  }

  /** A finger went down at (x, y) surface pixels, origin at the top-left. */
  public void touchBegan(int id, float x, float y) {
    nativeTouchesBegin(id, x, y);
  }

  /** Fingers moved; the three arrays are parallel. */
  public void touchesMoved(int[] ids, float[] xs, float[] ys) {
    nativeTouchesMove(ids, xs, ys);
  }

  public void touchEnded(int id, float x, float y) {
    nativeTouchesEnd(id, x, y);
  }

  /** The system took the fingers away (a gesture of its own, a dialog). */
  public void touchesCancelled(int[] ids, float[] xs, float[] ys) {
    nativeTouchesCancel(ids, xs, ys);
  }

  public void backKey() {
    nativeKeyBack();
  }

  /** A sample in units of g with x to the right of the screen ({@link SensorAxes#toGame}). */
  public void acceleration(float x, float y, float z) {
    nativeAccelerometer(x, y, z);
  }

  /** The activity pauses: the game stops its frames and sounds. */
  public void onPause() {
    nativeOnPause();
  }

  /** The activity resumes. */
  public void onResume() {
    nativeOnResume();
  }

  private static native void nativeConfigure(String assetRoot, String settingsPath);

  private static native void nativeRecord(String path);

  private static native void nativeInit(int width, int height);

  private static native void nativeResize(int width, int height);

  private static native boolean nativeRender();

  private static native void nativeTouchesBegin(int id, float x, float y);

  private static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

  private static native void nativeTouchesEnd(int id, float x, float y);

  private static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

  private static native void nativeKeyBack();

  private static native void nativeAccelerometer(float x, float y, float z);

  private static native void nativeOnPause();

  private static native void nativeOnResume();
}
