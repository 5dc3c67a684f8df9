package airporttest;

import com.quillora.airporttrip.GameRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.List;

/**
 * A runner's script played in the Android host, through the calls its activity makes on the GL
 * thread: a surface of the runner's 1024 x 768 pixels, a frame for each of the runner's frames,
 * each finger K as pointer id K at the runner's own surface pixels (touchBegan, touchesMoved,
 * touchEnded), the back key,
 * accelerometer samples of the script's tilt with the device lying flat, onPause and onResume for
 * the background, a new GL context for "surface". The host's record is the trace.
 *
 * <ul>
 *   <li>SameTrace SCRIPT OUT --runner RUNNER_TRACE: the host's trace begins with the runner's trace
 *       of the script, line for line;
 *   <li>SameTrace SCRIPT OUT --record RECORDING: the host records the session (GameRenderer's
 *       recordTo), then gets what a device sends between two frames and a script cannot say (at
 *       the end of the trip, on the map: a tap on Home with a second finger down, the back key and
 *       samples tilting every way, all before one frame) and is left (onPause); the recording names
 *       the second finger as finger 1 and, replayed in airport-sim, gives the host's trace line for
 *       line.
 * </ul>
 *
 * With the system properties airport.library, airport.probe, airport.assets, airport.settings (and
 * airport.sim for --record); OUT gets the host's trace. Exit status 0 when the traces agree.
 */
public final class SameTrace {
  static final int WIDTH = 1024;
  static final int HEIGHT = 768;

  private SameTrace() {}

  public static void main(String[] args) throws IOException, InterruptedException {
    if (args.length != 4 || !(args[2].equals("--runner") || args[2].equals("--record"))) {
      fail("usage: SameTrace SCRIPT OUT (--runner RUNNER_TRACE | --record RECORDING)");
    }
    final boolean recording = args[2].equals("--record");
    System.load(System.getProperty("airport.library"));
    System.load(System.getProperty("airport.probe"));
    final String settings = System.getProperty("airport.settings");
    Files.deleteIfExists(Paths.get(settings));
    final String error = ScriptProbe.open(args[0]);
    if (!error.isEmpty()) {
      fail(args[0] + ": " + error);
    }
    final GameRenderer renderer = new GameRenderer(System.getProperty("airport.assets"), settings, null);
    if (recording) {
      renderer.recordTo(args[3]);
    }
    final long started = System.nanoTime();
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(WIDTH, HEIGHT);
    if (!recording) {
      // The host seeded the gate's questions afresh at the launch; the runner's seed is 0 unless
      // the script says otherwise. A recording carries the host's own.
      ScriptProbe.seedGate(0);
    }
    long frames = 0;
    while (!ScriptProbe.finished()) {
      for (String call : ScriptProbe.step()) {
        if (recording && call.startsWith("gate-seed ")) {
          fail("the script's " + call + " is no input a device can give, to be recorded");
        }
        make(renderer, call);
      }
      renderer.onDrawFrame();
      ++frames;
    }
    if (recording) {
      burst(renderer);
      renderer.onPause();
      secondFingerRecorded(args[3]);
    }
    final double seconds = (System.nanoTime() - started) / 1e9;
    final List<String> host = Arrays.asList(ScriptProbe.trace());
    Files.write(Paths.get(args[1]), host, StandardCharsets.UTF_8);
    final List<String> expected = recording ? replayed(args[3], args[1] + ".replayed") : readLines(args[3]);
    final String what = recording ? "the recording's replay" : "the runner";
    for (int i = 0; i < expected.size(); ++i) {
      if (i >= host.size()) {
        fail("the host's trace ends at line " + (i + 1) + "; " + what + " goes on with " + expected.get(i));
      }
      if (!expected.get(i).equals(host.get(i))) {
        fail("line " + (i + 1) + " differs:\n  " + what + ": " + expected.get(i) + "\n  host: " + host.get(i));
      }
    }
    if (recording && expected.size() != host.size()) {
      fail("the host's trace goes on after the recording's replay with " + host.get(expected.size()));
    }
    if (expected.size() < 10) {
      fail(what + " gives a short trace: " + expected.size() + " lines");
    }
    System.out.printf(
        "android host: %d trace lines of %d frames (%.1f s of game time) alike with %s, played in %.1f s%n",
        expected.size(), frames, frames / 60.0, what, seconds);
  }

  /** A device's input between two frames, on the map's Home button (75, 705 in design points). */
  private static void burst(GameRenderer renderer) {
    final int before = ScriptProbe.trace().length;
    final float x = 75f;
    final float y = HEIGHT - 705f;
    renderer.touchBegan(3, x, y);
    renderer.touchBegan(4, 600.4f, 300.7f);
    renderer.touchesMoved(new int[] {4, 3}, new float[] {610.2f, x + 0.3f}, new float[] {310.9f, y - 0.2f});
    renderer.touchEnded(4, 610.2f, 310.9f);
    renderer.touchEnded(3, x + 0.3f, y - 0.2f);
    renderer.backKey();
    renderer.acceleration(0.3f, 0.2f, -0.9f);
    renderer.acceleration(-0.1f, 0.4f, -0.8f);
    for (int i = 0; i < 180; ++i) {
      renderer.onDrawFrame();
    }
    final String[] trace = ScriptProbe.trace();
    if (Arrays.stream(trace, before, trace.length).noneMatch(line -> line.contains("\"to\":\"SceneMenu\""))) {
      fail("the tap on the map's Home did not lead to the menu");
    }
  }

  /** The burst's second finger, pointer 4 down while pointer 3 (finger 0) is: finger 1's lines. */
  private static void secondFingerRecorded(String recording) throws IOException {
    final List<String> lines = readLines(recording);
    for (String verb : new String[] {"touch", "move", "release"}) {
      if (lines.stream().noneMatch(line -> line.startsWith("finger 1 " + verb + " "))) {
        fail("the recording has no finger 1 " + verb + ": the second finger was not recorded");
      }
    }
  }

  /** The trace airport-sim writes for the recording. */
  private static List<String> replayed(String recording, String trace) throws IOException, InterruptedException {
    final Process sim =
        new ProcessBuilder(System.getProperty("airport.sim"), "--trace", trace, recording).inheritIO().start();
    if (sim.waitFor() != 0) {
      fail("airport-sim refused the recording " + recording);
    }
    return readLines(trace);
  }

  private static List<String> readLines(String path) throws IOException {
    return Files.readAllLines(Paths.get(path), StandardCharsets.UTF_8);
  }

  private static void make(GameRenderer renderer, String call) {
    final String[] w = call.split(" ");
    switch (w[0]) {
      case "touch":
        renderer.touchBegan(Integer.parseInt(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]));
        break;
      case "move":
        renderer.touchesMoved(
            new int[] {Integer.parseInt(w[1])},
            new float[] {Float.parseFloat(w[2])},
            new float[] {Float.parseFloat(w[3])});
        break;
      case "release":
        renderer.touchEnded(Integer.parseInt(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]));
        break;
      case "back":
        renderer.backKey();
        break;
      case "tilt":
        {
          // The accelerometer gives floats: a sample no sensor could give is no session of a device.
          final double x = Double.parseDouble(w[1]);
          if ((double) (float) x != x) {
            fail("a tilt of " + w[1] + " g is no float, which no accelerometer gives");
          }
          renderer.acceleration((float) x, 0f, -1f);
          break;
        }
      case "background":
        renderer.onPause();
        break;
      case "foreground":
        renderer.onResume();
        break;
      case "surface":
        renderer.onSurfaceCreated();
        renderer.onSurfaceChanged(WIDTH, HEIGHT);
        break;
      case "dump":
        ScriptProbe.dump();
        break;
      case "gate-seed":
        ScriptProbe.seedGate(Long.parseLong(w[1]));
        break;
      default:
        fail("the script: " + call);
    }
  }

  private static void fail(String message) {
    System.out.println("FAILED: " + message);
    System.exit(1);
  }
}
