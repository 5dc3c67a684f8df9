package airporttest;

import com.quillora.airporttrip.GameRenderer;

/**
 * Plays the Android host's part on the test's thread, standing in for the GL thread: a surface of
 * some pixel size, frames, and fingers placed by design-space points or by the picture they touch.
 */
final class Host {
  static final double FRAME = 1.0 / 60.0;

  final GameRenderer renderer;
  private int width;
  private int height;
  private boolean ended;

  Host(String assetRoot, String settingsPath) {
    renderer = new GameRenderer(assetRoot, settingsPath, () -> ended = true);
  }

  /** A new GL context of that size: the renderer-initialisation entry. */
  void createSurface(int w, int h) {
    width = w;
    height = h;
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(w, h);
  }

  /** The same context, another size. */
  void resize(int w, int h) {
    width = w;
    height = h;
    renderer.onSurfaceChanged(w, h);
  }

  boolean ended() {
    return ended;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      renderer.onDrawFrame();
    }
  }

  void seconds(double s) {
    frames((int) Math.round(s / FRAME));
  }

  /** Surface pixels (origin top-left) of a design point (origin lower-left, 1024 x 768). */
  float pixelX(float x) {
    return x * width / 1024f;
  }

  float pixelY(float y) {
    return (768f - y) * height / 768f;
  }

  void touch(int id, float x, float y) {
    renderer.touchBegan(id, pixelX(x), pixelY(y));
    frames(1);
  }

  void release(int id, float x, float y) {
    renderer.touchEnded(id, pixelX(x), pixelY(y));
    frames(1);
  }

  void tap(float x, float y) {
    touch(0, x, y);
    release(0, x, y);
  }

  /** The design-space centre of the k-th (from 1) visible node showing the picture, or null. */
  static float[] find(String picture, int k) {
    int seen = 0;
    for (String line : Probe.pictures()) {
      final String[] parts = line.split(" ");
      if (parts[0].equals(picture) && ++seen == k) {
        return new float[] {Float.parseFloat(parts[1]), Float.parseFloat(parts[2])};
      }
    }
    return null;
  }

  static float[] find(String picture) {
    return find(picture, 1);
  }

  /** Taps the picture's centre; false when it is not on screen. */
  boolean tapPicture(String picture) {
    final float[] at = find(picture);
    if (at == null) {
      return false;
    }
    tap(at[0], at[1]);
    return true;
  }

  /** Runs frames until the scene is on screen with no fade running; false after maxSeconds. */
  boolean waitForScene(String className, double maxSeconds) {
    final int limit = (int) Math.round(maxSeconds / FRAME);
    for (int i = 0; i <= limit; ++i) {
      if (className.equals(Probe.runningScene()) && !Probe.inTransition()) {
        return true;
      }
      frames(1);
    }
    return false;
  }

  /** Waits for the scene and then for its opening animation to settle. */
  boolean arrive(String className) {
    if (!waitForScene(className, 10)) {
      return false;
    }
    seconds(2.5);
    return true;
  }
}
