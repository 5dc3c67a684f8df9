package airporttest;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * What the test's GameSound was asked, in order, as lines: "playEffect 3 sfx/touch.ogg false",
 * "playMusic sfx/theme.ogg true", "stopEffect 3", "pauseAllEffects". File paths are shown relative
 * to the asset root; a path outside it, or one naming no file, is kept whole and noted in {@link
 * #badFiles}.
 */
public final class SoundLog {
  private static final List<String> calls = new ArrayList<>();
  private static final List<String> badFiles = new ArrayList<>();
  private static String root = "";

  /** The method that throws when called (null: none), as the real sound classes might. */
  public static volatile String throwFrom;

  private SoundLog() {}

  static synchronized void setRoot(String assetRoot) {
    root = new File(assetRoot).getAbsolutePath() + File.separator;
  }

  /** Called by every method of the test's GameSounds; `file` is null for a call without one. */
  public static synchronized void record(String method, String id, String file, String loop) {
    final StringBuilder line = new StringBuilder(method);
    if (id != null) {
      line.append(' ').append(id);
    }
    if (file != null) {
      final boolean inside = file.startsWith(root);
      line.append(' ').append(inside ? file.substring(root.length()) : file);
      if (!inside || !new File(file).isFile()) {
        badFiles.add(file);
      }
    }
    if (loop != null) {
      line.append(' ').append(loop);
    }
    calls.add(line.toString());
    if (method.equals(throwFrom)) {
      throw new IllegalStateException("the sound part failed in " + method);
    }
  }

  /** Every call since the last take, in order; forgets them. */
  static synchronized List<String> take() {
    final List<String> out = new ArrayList<>(calls);
    calls.clear();
    return out;
  }

  static synchronized int count() {
    return calls.size();
  }

  /** Paths Java was given that are not files under the asset root, since the start. */
  static synchronized List<String> badFiles() {
    return new ArrayList<>(badFiles);
  }
}
