package airporttest;

import com.quillora.airporttrip.PointerEvents;
import com.quillora.airporttrip.SensorAxes;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * Loads libairporttrip.so into this JVM and drives it through com.quillora.airporttrip.GameRenderer
 * as the Android host does. The argument picks the Java part the library finds:
 *
 * <ul>
 *   <li>full: a CreativeWrapper with every method, recording each call;
 *   <li>partial: one that lacks some methods or has them with other signatures;
 *   <li>noclass: no CreativeWrapper at all.
 * </ul>
 *
 * Each run plays the game through its Java part: the launch, splash and menu, touches, the back
 * key, the accelerometer, pause and resume (with the sounds they pause), a new GL context, a flood
 * of bridge calls in one frame, the parental gate, every link of the parents' settings and the
 * more-apps list's Open, checking the calls the CreativeWrapper of the run records. Checks on
 * scenes that are not built yet are skipped with a SKIP line and become strict as soon as the
 * scene is registered. Exit status 0 when every check passed.
 */
public final class HostTest {
  static final int JNI_VERSION_1_4 = 0x00010004;
  static final String FLOOD_EVENT = "Flood \u2708 \uD83D\uDEEB";
  static final String FLOOD_URL = "https://example.org/\uD83C\uDF92?a=1&b=\u00E9";
  static final String[] LINK_METHODS = {
    "showRate", "showMail", "showMore", "showFacebook", "showTwitter", "showWebsite", "showUrl"
  };
  static final String[] ALL_METHODS = {
    "logEvent", "showRate", "showMail", "showMore", "showFacebook", "showTwitter", "showWebsite",
    "showUrl", "openOtherApps"
  };

  private static int passed;
  private static int failed;
  private static String mode;
  private static String assetRoot;
  private static String settingsPath;

  private HostTest() {}

  public static void main(String[] args) {
    mode = args.length > 0 ? args[0] : "full";
    assetRoot = System.getProperty("airport.assets");
    settingsPath = System.getProperty("airport.settings");
    new File(settingsPath).delete();
    SoundLog.setRoot(assetRoot);
    System.load(System.getProperty("airport.library"));
    System.load(System.getProperty("airport.probe"));

    check(Probe.onLoadVersion() == JNI_VERSION_1_4, "JNI_OnLoad returns JNI 1.4 (0x00010004)");
    switch (mode) {
      case "full":
        full();
        break;
      case "partial":
        partial();
        break;
      case "noclass":
        noClass();
        break;
      default:
        check(false, "known mode " + mode);
    }
    check(SoundLog.badFiles().isEmpty(), "every file GameSound was given lies under the asset root: " + SoundLog.badFiles());
    System.out.println("android host (" + mode + "): " + passed + " checks passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }

  // --- the scenarios ------------------------------------------------------------------------

  private static void full() {
    Host host = new Host(assetRoot, settingsPath);
    entriesBeforeTheSurface(host);
    zeroSizedSurface(host);
    firstSurface(host);
    splashThenMenu(host);
    secondSurface(host);
    zeroSizedSecondSurface(host);
    touchesAndResize(host);
    pointerEvents(host);
    backKey(host);
    pauseAndResume(host);
    javaSound(host);
    accelerometer(host);
    flood(host);
    throwingJavaPart(host);
    nativeThread();
    parentsCorner(host);
    otherApp(host);
    exitAndColdStart(host);
    gateAfreshAtEveryLaunch();
  }

  private static void partial() {
    final Host host = new Host(assetRoot, settingsPath);
    firstSurface(host);
    splashThenMenu(host);
    javaSound(host);
    BridgeLog.clear();
    Probe.floodNextFrame(100);
    host.frames(1);
    for (String present : new String[] {"logEvent", "showRate", "openOtherApps"}) {
      check(BridgeLog.count(present) == 100, "partial Java part: " + present + " answers every call");
    }
    for (String absent : new String[] {"showMail", "showMore", "showFacebook", "showTwitter", "showWebsite", "showUrl"}) {
      check(BridgeLog.count(absent) == 0, "partial Java part: " + absent + " (missing or other signature) is a no-op");
    }
    gameRunsOn(host);
    backKey(host);
    parentsCorner(host);
    otherApp(host);
  }

  private static void noClass() {
    final Host host = new Host(assetRoot, settingsPath);
    host.createSurface(1024, 768);
    check(Probe.application() != 0, "without CreativeWrapper the game still launches");
    splashThenMenu(host);
    javaSound(host);
    Probe.floodNextFrame(100);
    host.frames(1);
    Probe.logFromNewThread("SceneFromThread");
    check(BridgeLog.total() == 0, "without CreativeWrapper no call reaches Java");
    gameRunsOn(host);
    parentsCorner(host);
    otherApp(host);
  }

  // --- the parts ----------------------------------------------------------------------------

  private static void entriesBeforeTheSurface(Host host) {
    host.renderer.onDrawFrame();
    host.renderer.touchBegan(0, 10, 10);
    host.renderer.touchesMoved(new int[] {0}, new float[] {12}, new float[] {12});
    host.renderer.touchEnded(0, 12, 12);
    host.renderer.backKey();
    host.renderer.acceleration(0.5f, 0, -1);
    host.renderer.onPause();
    host.renderer.onResume();
    check(Probe.application() == 0, "entries before the first surface launch nothing");
    check(BridgeLog.total() == 0, "entries before the first surface call no Java");
    check(!host.renderer.isRunning(), "the renderer is not running before its surface");
  }

  /**
   * A window being laid out can give its surface no pixels at first; the real size follows. Such a
   * surface launches nothing, and the renderer neither runs nor reports the game ended.
   */
  private static void zeroSizedSurface(Host host) {
    host.createSurface(0, 0);
    host.frames(5);
    check(Probe.application() == 0, "a surface of 0 x 0 pixels launches nothing");
    check(!host.renderer.isRunning(), "the renderer does not run on a surface of 0 x 0 pixels");
    check(!host.ended(), "a surface of 0 x 0 pixels does not end the game (the activity would close)");
  }

  private static void firstSurface(Host host) {
    host.createSurface(1280, 800);
    check(Probe.application() != 0, "the first renderer initialisation creates the application");
    check(host.renderer.isRunning(), "the renderer runs after its first surface");
    final float[] size = Probe.viewSize();
    check(size[0] == 1280 && size[1] == 800, "the view takes the surface size 1280 x 800");
    final List<String> events = BridgeLog.events();
    if (!Probe.hasScene("SceneSplash")) {
      skip("SceneSplash is not registered yet: the launch shows ScenePlaceholder");
    }
    check(events.equals(Arrays.asList(firstScene())), "launch reports " + firstScene() + " through logEvent: " + events);
    check("main".equals(BridgeLog.eventThreads().get(0)), "logEvent runs on the thread that called the entry");
  }

  private static void splashThenMenu(Host host) {
    if (!Probe.hasScene("SceneSplash") || !Probe.hasScene("SceneMenu")) {
      skip("SceneSplash or SceneMenu is not registered yet: the splash-to-menu check waits for them");
      host.seconds(1);
      return;
    }
    check(host.waitForScene("SceneMenu", 8), "the splash gives way to the menu");
    final List<String> events = BridgeLog.events();
    if (!"noclass".equals(mode)) {
      check(events.equals(Arrays.asList("SceneSplash", "SceneMenu")), "logEvent reports SceneSplash, then SceneMenu: " + events);
    }
    host.seconds(2.5);
    final List<String> asked = soundsArrive("the splash and the menu");
    final int jingle = find(asked, "playEffect \\d+ sfx/splashtovirilo\\.ogg false");
    final int theme = asked.indexOf("playMusic sfx/theme.ogg true");
    check(jingle >= 0, "the splash plays its jingle as an effect: " + asked);
    check(theme > jingle, "then the menu plays the theme as looping music: " + asked);
  }

  private static void secondSurface(Host host) {
    final long application = Probe.application();
    final String scene = Probe.runningScene();
    final int posts = Probe.postCount("event_come_to_foreground");
    final int recreations = Probe.contextRecreations();
    final int reloads = Probe.textureReloads();
    final int events = BridgeLog.events().size();
    host.createSurface(1280, 800);
    host.frames(1);
    check(Probe.application() == application, "a second renderer initialisation keeps the one application");
    check(Probe.runningScene().equals(scene), "a second renderer initialisation keeps the scene " + scene);
    check(Probe.postCount("event_come_to_foreground") == posts + 1, "a second initialisation posts event_come_to_foreground once");
    check(Probe.contextRecreations() == recreations + 1, "a second initialisation tells the renderer its context is new");
    check(Probe.textureReloads() == reloads + 1, "a second initialisation reloads the pictures once");
    check(BridgeLog.events().size() == events, "a second initialisation creates no scene");
  }

  /**
   * A new context whose surface has no pixels yet, then its real size: the graphics come back
   * when the size is known, and the view takes the new size, which touches follow.
   */
  private static void zeroSizedSecondSurface(Host host) {
    final long application = Probe.application();
    final int posts = Probe.postCount("event_come_to_foreground");
    final int recreations = Probe.contextRecreations();
    final int reloads = Probe.textureReloads();
    host.createSurface(0, 0);
    host.frames(1);
    check(host.renderer.isRunning() && !host.ended(), "a new context of 0 x 0 pixels leaves the game running");
    host.resize(800, 1280);
    host.frames(1);
    check(Probe.application() == application, "the new context keeps the one application");
    check(Probe.contextRecreations() == recreations + 1, "the new context is told to the renderer once its size is known");
    check(Probe.textureReloads() == reloads + 1, "the pictures are reloaded once the new context has its size");
    check(Probe.postCount("event_come_to_foreground") == posts + 1, "event_come_to_foreground is posted once");
    final float[] size = Probe.viewSize();
    check(size[0] == 800 && size[1] == 1280, "the view takes the new context's size 800 x 1280: " + Arrays.toString(size));
    Probe.listen();
    host.touch(5, 900, 100);
    host.release(5, 900, 100);
    final List<String> heard = Arrays.asList(Probe.heard());
    check(heard.equals(Arrays.asList("began 5 900.0 100.0", "ended 5 900.0 100.0")),
        "touches on the new context's surface land at their design points: " + heard);
    host.createSurface(1280, 800);
    host.frames(1);
  }

  private static void touchesAndResize(Host host) {
    host.resize(2048, 1536);
    final float[] size = Probe.viewSize();
    check(size[0] == 2048 && size[1] == 1536, "a resize reaches the view");
    // Parallel arrays that disagree, or are missing, must not reach past their ends.
    host.renderer.touchesMoved(null, null, null);
    host.renderer.touchesMoved(new int[] {0, 1, 2}, new float[] {1}, new float[] {1, 2});
    host.renderer.touchesCancelled(new int[0], new float[0], new float[0]);
    host.frames(1);
    check(host.renderer.isRunning(), "bad touch arrays leave the game running");

    // Every phase reaches the scene's layers with its finger's id, at the design point of its
    // pixels (2048 x 1536 here, origin top-left).
    Probe.listen();
    host.touch(3, 900, 100);
    host.renderer.touchesMoved(new int[] {3}, new float[] {host.pixelX(910)}, new float[] {host.pixelY(120)});
    host.frames(1);
    host.touch(4, 800, 60);
    host.release(3, 910, 120);
    host.renderer.touchesCancelled(new int[] {4}, new float[] {host.pixelX(800)}, new float[] {host.pixelY(60)});
    host.frames(1);
    final List<String> heard = Arrays.asList(Probe.heard());
    check(heard.equals(Arrays.asList("began 3 900.0 100.0", "moved 3 910.0 120.0", "began 4 800.0 60.0",
            "ended 3 910.0 120.0", "cancelled 4 800.0 60.0")),
        "touches reach the game with their ids at design points: " + heard);

    if (!"SceneMenu".equals(Probe.runningScene()) || !Probe.hasScene("SceneMap")) {
      skip("the menu or the map is not registered yet: touches are checked on their buttons once they are");
      return;
    }
    final float[] map = Host.find("gfx/ButtonMap1.png");
    check(map != null, "the menu shows its Map button");
    if (map == null) {
      return;
    }
    // A cancelled touch is not a tap: the button must not fire.
    host.touch(0, map[0], map[1]);
    host.renderer.touchesCancelled(
        new int[] {0}, new float[] {host.pixelX(map[0])}, new float[] {host.pixelY(map[1])});
    host.frames(30);
    check("SceneMenu".equals(Probe.runningScene()), "a cancelled touch on Map leaves the menu");
    // A second finger elsewhere while the first one taps Map.
    host.touch(0, map[0], map[1]);
    host.touch(1, 900, 100);
    host.release(0, map[0], map[1]);
    host.release(1, 900, 100);
    check(host.arrive("SceneMap"), "a tap on Map (2048 x 1536 pixels) opens the map");
    check(last(BridgeLog.events()).equals("SceneMap"), "the map reports SceneMap");
    host.renderer.backKey();
    check(host.arrive("SceneMenu"), "the back key on the map returns to the menu");
    host.resize(1280, 800);
  }

  /**
   * The view's touch events as Android gives them (GameSurfaceView hands each to PointerEvents): a
   * finger more while one stays is ACTION_POINTER_DOWN at its action index, a move carries every
   * finger, one lifted while another stays is ACTION_POINTER_UP. Each finger reaches the game as a
   * touch of its own pointer id; a second finger presses a button while the first rests.
   */
  private static void pointerEvents(Host host) {
    final float ax = host.pixelX(100);
    final float ay = host.pixelY(200);
    final float bx = host.pixelX(300);
    final float by = host.pixelY(400);
    Probe.listen();
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_DOWN, 0, new int[] {0}, new float[] {ax}, new float[] {ay});
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_POINTER_DOWN, 1, new int[] {0, 2},
        new float[] {ax, bx}, new float[] {ay, by});
    host.frames(1);
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_MOVE, 0, new int[] {0, 2},
        new float[] {host.pixelX(110), host.pixelX(310)}, new float[] {ay, by});
    host.frames(1);
    // The first finger lifts; the second stays, now at index 0.
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_POINTER_UP, 0, new int[] {0, 2},
        new float[] {host.pixelX(110), host.pixelX(310)}, new float[] {ay, by});
    host.frames(1);
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_UP, 0, new int[] {2}, new float[] {host.pixelX(310)},
        new float[] {by});
    PointerEvents.deliver(host.renderer, 4 /* ACTION_OUTSIDE */, 0, new int[] {2}, new float[] {bx}, new float[] {by});
    host.frames(1);
    final List<String> heard = Arrays.asList(Probe.heard());
    check(heard.equals(Arrays.asList("began 0 100.0 200.0", "began 2 300.0 400.0", "moved 0 110.0 200.0",
            "moved 2 310.0 400.0", "ended 0 110.0 200.0", "ended 2 310.0 400.0")),
        "each pointer is a touch of its own id, ACTION_POINTER_DOWN and _UP too: " + heard);
    check(!PointerEvents.handles(4), "the game leaves ACTION_OUTSIDE to the view");

    if (!"SceneMenu".equals(Probe.runningScene()) || !Probe.hasScene("SceneMap")) {
      skip("the menu or the map is not registered yet: a second finger's press is checked once they are");
      return;
    }
    final float[] map = Host.find("gfx/ButtonMap1.png");
    check(map != null, "the menu shows its Map button");
    if (map == null) {
      return;
    }
    final float mx = host.pixelX(map[0]);
    final float my = host.pixelY(map[1]);
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_DOWN, 0, new int[] {0}, new float[] {ax}, new float[] {ay});
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_POINTER_DOWN, 1, new int[] {0, 1},
        new float[] {ax, mx}, new float[] {ay, my});
    host.frames(1);
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_POINTER_UP, 1, new int[] {0, 1},
        new float[] {ax, mx}, new float[] {ay, my});
    host.frames(1);
    PointerEvents.deliver(host.renderer, PointerEvents.ACTION_UP, 0, new int[] {0}, new float[] {ax}, new float[] {ay});
    check(host.arrive("SceneMap"), "Map, pressed by a second finger while the first rests, opens the map");
    host.renderer.backKey();
    check(host.arrive("SceneMenu"), "the back key on the map returns to the menu");
  }

  private static void backKey(Host host) {
    if (!"SceneMenu".equals(Probe.runningScene()) || !Probe.hasScene("SceneExit")) {
      skip("the menu or the exit dialog is not registered yet: the back key is checked on them once they are");
      host.renderer.backKey();
      host.frames(30);
      check(host.renderer.isRunning(), "the back key leaves the game running");
      return;
    }
    host.renderer.backKey();
    check(host.arrive("SceneExit"), "the back key in the menu opens the exit dialog");
    host.renderer.backKey();
    check(host.arrive("SceneMenu"), "the back key in the exit dialog returns to the menu");
  }

  private static void pauseAndResume(Host host) {
    check("sfx/theme.ogg".equals(Probe.music()), "the menu plays the main theme: " + Probe.music());
    Probe.sounds();
    final double before = Probe.gameTime();
    host.renderer.onPause();
    host.frames(30);
    check(Probe.gameTime() == before, "no game time passes while paused");
    check(Arrays.asList(Probe.sounds()).equals(Arrays.asList("effect pause-all", "music pause")),
        "going to the background pauses the effects and the music");
    check("sfx/theme.ogg (paused)".equals(Probe.music()), "the theme waits, paused: " + Probe.music());
    host.renderer.onResume();
    host.frames(30);
    check(Math.abs(Probe.gameTime() - before - 0.5) < 1e-6, "after resuming, 30 frames are half a second");
    check(Arrays.asList(Probe.sounds()).equals(Arrays.asList("effect resume-all", "music resume")),
        "coming back resumes the effects and the music");
    check("sfx/theme.ogg".equals(Probe.music()), "the same theme plays on: " + Probe.music());

    // With the music switched off in the menu, a pause and a resume start no music.
    check(host.tapPicture("gfx/ButtonAudioOn.png"), "the menu shows the audio button on");
    check("".equals(Probe.music()), "the audio button stops the music");
    final String stored = readFile(settingsPath);
    check(stored.equals("# airport-trip settings 1\nMUSIC=false\n"),
        "the settings file names the app on its first line and holds the switch: " + stored);
    Probe.sounds();
    host.renderer.onPause();
    host.frames(2);
    host.renderer.onResume();
    host.frames(2);
    final List<String> quiet = Arrays.asList(Probe.sounds());
    check(quiet.equals(Arrays.asList("effect pause-all", "effect resume-all")) && "".equals(Probe.music()),
        "a pause and resume with the music off start no music: " + quiet);
    check(host.tapPicture("gfx/ButtonAudioMute.png"), "the menu shows the audio button muted");
    check("sfx/theme.ogg".equals(Probe.music()), "the audio button starts the theme again: " + Probe.music());
  }

  /**
   * The game's sounds on their way to GameSound, with this run's Java part: pause and resume, the
   * click of a button, the music switched off and on, a looping effect stopped by its id, and a
   * GameSound that throws. Without a GameSound (or its methods) the game plays on, silent.
   */
  private static void javaSound(Host host) {
    if (!"SceneMenu".equals(Probe.runningScene())) {
      skip("the menu is not on screen: the sounds reaching Java are checked on it once it is");
      return;
    }
    forgetSounds();
    host.renderer.onPause();
    host.frames(2);
    List<String> asked = soundsArrive("going to the background");
    check(asked.equals(Arrays.asList("pauseAllEffects", "pauseMusic")), "the background pauses effects and music: " + asked);
    host.renderer.onResume();
    host.frames(2);
    asked = soundsArrive("coming back");
    check(asked.equals(Arrays.asList("resumeAllEffects", "resumeMusic")), "coming back resumes them: " + asked);

    final String click = "playEffect \\d+ sfx/touch\\.ogg false";
    check(host.tapPicture("gfx/ButtonAudioOn.png"), "the menu shows the audio button on");
    asked = soundsArrive("the audio button switched off");
    check(find(asked, click) >= 0 && asked.contains("stopMusic"), "the audio button clicks and stops the music: " + asked);
    check(host.tapPicture("gfx/ButtonAudioMute.png"), "the menu shows the audio button muted");
    asked = soundsArrive("the audio button switched on");
    check(find(asked, click) >= 0 && asked.contains("playMusic sfx/theme.ogg true"),
        "the audio button clicks and starts the theme again: " + asked);

    final int id = Probe.playLoop("sfx/scanner.ogg");
    host.frames(30);
    Probe.stopEffect(id);
    asked = soundsArrive("a looping effect stopped by its id");
    check(asked.equals(Arrays.asList("playEffect " + id + " sfx/scanner.ogg true", "stopEffect " + id)),
        "a looping effect plays and stops by its id " + id + ": " + asked);

    // The stand-in records a call before it throws, so the calls still compare one for one.
    SoundLog.throwFrom = soundPresent("playEffect") ? "playEffect" : "stopMusic";
    check(host.tapPicture("gfx/ButtonAudioOn.png"), "the audio button is there with a GameSound that throws");
    check(host.tapPicture("gfx/ButtonAudioMute.png"), "the audio button is there again");
    SoundLog.throwFrom = null;
    asked = soundsArrive("a GameSound that throws");
    check(asked.size() >= 4, "every sound is still asked for while GameSound throws: " + asked);
    check("sfx/theme.ogg".equals(Probe.music()), "the game's music is back on: " + Probe.music());
    gameRunsOn(host);
  }

  private static void accelerometer(Host host) {
    final float g = SensorAxes.GRAVITY;
    final float[][][] cases = {
      // values (m/s^2), rotation, expected game axes (g)
      {{0, 0, g}, {0}, {0, 0, -1}},
      {{-g, 0, 0}, {0}, {1, 0, 0}},
      {{0, g, 0}, {1}, {1, 0, 0}},
      {{g, 0, 0}, {2}, {1, 0, 0}},
      {{0, -g, 0}, {3}, {1, 0, 0}},
      {{0, 0, -g}, {1}, {0, 0, 1}},
    };
    for (float[][] c : cases) {
      final float[] got = SensorAxes.toGame(c[0], (int) c[1][0]);
      boolean same = true;
      for (int i = 0; i < 3; ++i) {
        same &= Math.abs(got[i] - c[2][i]) < 1e-6;
      }
      check(same, "sensor " + Arrays.toString(c[0]) + " at rotation " + (int) c[1][0] + " reads "
          + Arrays.toString(c[2]) + ", got " + Arrays.toString(got));
    }
    for (int i = 0; i < 60; ++i) {
      final float[] sample = SensorAxes.toGame(new float[] {(float) Math.sin(i) * g, 0, g}, 1);
      host.renderer.acceleration(sample[0], sample[1], sample[2]);
      host.frames(1);
    }
    Probe.listen();
    host.renderer.acceleration(0.25f, -0.5f, -1f);
    host.frames(1);
    final List<String> heard = Arrays.asList(Probe.heard());
    check(heard.equals(Arrays.asList("accelerate 0.25 -0.50 -1.00")), "a sample reaches the game: " + heard);
    host.renderer.acceleration(Float.NaN, 0, -1);
    host.renderer.acceleration(0, Float.POSITIVE_INFINITY, -1);
    host.frames(1);
    check(Probe.heard().length == 0, "samples that are not numbers never reach the game");
    check(host.renderer.isRunning(), "accelerometer samples leave the game running");
  }

  private static void flood(Host host) {
    final int rounds = 5000;
    BridgeLog.clear();
    forgetSounds();
    Probe.floodNextFrame(rounds);
    host.frames(1);
    final List<String> clicks = soundsArrive("a flood of effects in one frame");
    check(clicks.size() == rounds && find(clicks, "playEffect \\d+ sfx/touch\\.ogg false") == 0,
        rounds + " clicks in one frame all reach GameSound: " + clicks.size());
    for (String method : ALL_METHODS) {
      check(BridgeLog.count(method) == rounds, rounds + " calls of " + method + " in one frame all arrive");
    }
    check(FLOOD_EVENT.equals(BridgeLog.lastArgument("logEvent")),
        "text beyond U+FFFF reaches Java intact: " + BridgeLog.lastArgument("logEvent"));
    check(FLOOD_URL.equals(BridgeLog.lastArgument("showUrl")), "showUrl's link reaches Java intact");
    check("com.quillora.littlebaker".equals(BridgeLog.lastArgument("openOtherApps")),
        "openOtherApps gets the package");
    gameRunsOn(host);
  }

  private static void throwingJavaPart(Host host) {
    BridgeLog.clear();
    BridgeLog.throwFrom = "showMail";
    Probe.floodNextFrame(3);
    host.frames(1);
    BridgeLog.throwFrom = null;
    check(BridgeLog.count("showMail") == 3, "a Java method that throws is still called each time");
    check(BridgeLog.count("showMore") == 3, "calls after a throwing Java method go on in the same frame");
    gameRunsOn(host);
  }

  private static void nativeThread() {
    BridgeLog.clear();
    Probe.logFromNewThread("SceneFromThread");
    check(BridgeLog.events().equals(Arrays.asList("SceneFromThread")), "a native thread's bridge call reaches Java");
  }

  private static void parentsCorner(Host host) {
    if (!Probe.hasScene("ScenePersetujuan") || !Probe.hasScene("SceneSetting")
        || !"SceneMenu".equals(Probe.runningScene())) {
      skip("the parental gate or the parents' settings are not registered yet: their bridge calls are driven once they are");
      return;
    }
    BridgeLog.clear();
    check(host.tapPicture("gfx/ButtonForParents1.png"), "the menu shows For parents");
    check(host.arrive("ScenePersetujuan"), "For parents opens the parental gate");

    // Wrong answers keep the way closed: Open shows disabled and does nothing.
    final int[] asked = gateQuestions();
    if (asked == null) {
      return;
    }
    for (int question : asked) {
      tapLetter(host, Probe.gateLetter(question) % 5 + 1);
    }
    check(Host.find("gfx/ButtonOpen2.png") == null, "after wrong answers Open shows disabled");
    host.tap(510, 137);
    host.seconds(1);
    check("ScenePersetujuan".equals(Probe.runningScene()), "Open after wrong answers stays at the gate");
    for (int i = 0; i < asked.length; ++i) {
      check(host.tapPicture("gfx/ButtonUndo1.png"), "Undo takes an answer back");
    }

    answerGate(host, asked);
    check(outsideCalls() == 0, "no outside call before Open");
    check(host.tapPicture("gfx/ButtonOpen2.png"), "Open is enabled after the right answers");
    check(host.arrive("SceneSetting"), "Open leads to the parents' settings");

    // Each link: one call of its method, the click, and the page stays open.
    final String[] buttons = {"Rate", "Mail", "More", "FB", "Twitter", "Web", "GetSticker"};
    final List<String> expected = new ArrayList<>();
    answered(expected, "logEvent", "ScenePersetujuan");
    answered(expected, "logEvent", "SceneSetting");
    for (int i = 0; i < buttons.length; ++i) {
      final String method = LINK_METHODS[i];
      Probe.sounds();
      check(host.tapPicture("gfx/Settings/Button" + buttons[i] + "1.png"), "the settings show " + buttons[i]);
      host.frames(5);
      answered(expected, method, method.equals("showUrl") ? Probe.stickerUrl() : null);
      check(BridgeLog.calls().equals(expected),
          "the " + buttons[i] + " button calls " + (present(method) ? last(expected) : "nothing (" + method + " is missing)"));
      check(Arrays.asList(Probe.sounds()).contains("effect play sfx/touch.ogg"), "the " + buttons[i] + " button clicks");
      check("SceneSetting".equals(Probe.runningScene()) && !Probe.inTransition(),
          "the settings stay open after " + buttons[i]);
    }
    check(BridgeLog.calls().equals(expected), "the Java part was called " + expected + ": " + BridgeLog.calls());
    host.renderer.backKey();
    check(host.arrive("SceneMenu"), "the back key in the parents' settings returns to the menu");
    answered(expected, "logEvent", "SceneMenu");
    check(BridgeLog.calls().equals(expected), "leaving the settings makes no outside call: " + BridgeLog.calls());
  }

  /** Menu, more-apps list, an app's panel, the gate over the list, Open: the app is asked for. */
  private static void otherApp(Host host) {
    if (!Probe.hasScene("SceneMore") || !Probe.hasScene("ScenePersetujuan")
        || !"SceneMenu".equals(Probe.runningScene())) {
      skip("the more-apps list or the parental gate is not registered yet: openOtherApps is driven once they are");
      return;
    }
    check(host.tapPicture("gfx/ButtonMoregames.png"), "the menu shows the more-apps button");
    check(host.arrive("SceneMore"), "the more-apps button opens the list");

    // A finger that moves drags the list by as much as it moved; let go, the list snaps back.
    final float[] first = Host.find("gfx/MoreApps/PanelApp.png", 1);
    check(first != null, "the list shows its first app");
    if (first == null) {
      return;
    }
    host.touch(0, first[0], first[1]);
    host.renderer.touchesMoved(
        new int[] {0}, new float[] {host.pixelX(first[0])}, new float[] {host.pixelY(first[1] - 40)});
    host.frames(1);
    final float[] dragged = Host.find("gfx/MoreApps/PanelApp.png", 1);
    check(dragged != null && Math.abs(dragged[1] - (first[1] - 40)) < 0.5f,
        "the list follows the finger 40 points down: " + (dragged == null ? "gone" : dragged[1]));
    host.release(0, first[0], first[1] - 40);
    host.seconds(0.5);
    final float[] back = Host.find("gfx/MoreApps/PanelApp.png", 1);
    check(back != null && Math.abs(back[1] - first[1]) < 0.5f, "the list snaps back after the drag");

    BridgeLog.clear();
    final int app = 1;
    final float[] panel = Host.find("gfx/MoreApps/PanelApp.png", app + 1);
    check(panel != null, "the list shows app " + app);
    if (panel == null) {
      return;
    }
    host.tap(panel[0], panel[1]);
    check(host.arrive("ScenePersetujuan"), "an app's panel opens the gate over the list");
    final int[] asked = gateQuestions();
    if (asked == null) {
      return;
    }
    answerGate(host, asked);
    check(host.tapPicture("gfx/ButtonOpen2.png"), "Open is enabled after the right answers");
    check(host.arrive("SceneMore"), "after Open the gate returns to the list");
    final List<String> expected = new ArrayList<>();
    answered(expected, "logEvent", "ScenePersetujuan");
    answered(expected, "openOtherApps", Probe.otherAppPackage(app));
    check(BridgeLog.calls().equals(expected), "the Java part was called " + expected + ": " + BridgeLog.calls());
    check(host.tapPicture("gfx/ButtonClose1.png"), "the list shows Close");
    check(host.arrive("SceneMenu"), "Close returns to the menu");
  }

  /** The numbers of the gate's three question pictures, from left to right; null if not three. */
  private static int[] gateQuestions() {
    final List<float[]> found = new ArrayList<>();
    for (int n = 1; n <= 5; ++n) {
      for (int k = 1; ; ++k) {
        final float[] at = Host.find("gfx/Quest" + n + ".png", k);
        if (at == null) {
          break;
        }
        found.add(new float[] {at[0], n});
      }
    }
    check(found.size() == 3, "the gate shows three question pictures, not " + found.size());
    if (found.size() != 3) {
      return null;
    }
    found.sort((a, b) -> Float.compare(a[0], b[0]));
    final int[] numbers = new int[3];
    for (int i = 0; i < 3; ++i) {
      numbers[i] = (int) found.get(i)[1];
    }
    return numbers;
  }

  private static void answerGate(Host host, int[] questions) {
    for (int question : questions) {
      tapLetter(host, Probe.gateLetter(question));
    }
  }

  private static void tapLetter(Host host, int letter) {
    final char name = (char) ('A' + letter - 1);
    check(host.tapPicture("gfx/ButtonChoose" + name + "1.png"), "the gate shows letter " + name);
  }

  private static void exitAndColdStart(Host host) {
    if (!"SceneMenu".equals(Probe.runningScene()) || !Probe.hasScene("SceneExit")) {
      skip("the menu or the exit dialog is not registered yet: ending the app is checked once they are");
      return;
    }
    host.renderer.backKey();
    check(host.arrive("SceneExit"), "the back key opens the exit dialog");
    forgetSounds();
    check(host.tapPicture("gfx/ButtonYes1.png"), "the exit dialog shows Yes");
    host.frames(2);
    check(host.ended(), "Yes ends the game and the host is told");
    final List<String> end = SoundLog.take();
    check("shutdown".equals(last(end)), "the game's end stops and releases GameSound's players: " + end);
    check(!host.renderer.isRunning(), "the renderer stops after the end");
    check(Probe.application() == 0, "the ended game leaves no application behind");
    host.renderer.touchBegan(0, 5, 5);
    host.renderer.backKey();
    host.frames(10);

    // The activity finished; a new one in the same process starts the game afresh.
    BridgeLog.clear();
    final Host next = new Host(assetRoot, settingsPath);
    next.createSurface(1024, 768);
    check(Probe.application() != 0, "a new surface after the end launches the game again");
    check(BridgeLog.events().equals(Arrays.asList(firstScene())), "the new launch starts with " + firstScene() + ": " + BridgeLog.events());
    check(Probe.gameTime() < 0.1, "the new launch starts at game time 0");
    next.frames(60);
    check(next.renderer.isRunning(), "the new launch runs");
    final List<String> asked = soundsArrive("the new launch");
    check(find(asked, "playEffect 1 sfx/splashtovirilo\\.ogg false") >= 0,
        "the new launch numbers its effects afresh and plays the jingle: " + asked);
  }

  /**
   * Cold starts in one process, each through the menu to the parental gate and out by the exit
   * dialog: the gate is seeded afresh at every launch, so the launches do not all ask the same
   * three questions (a child who watched once cannot repeat the taps).
   */
  private static void gateAfreshAtEveryLaunch() {
    if (!Probe.hasScene("ScenePersetujuan") || !Probe.hasScene("SceneExit")) {
      skip("the parental gate or the exit dialog is not registered yet: its launches are checked once they are");
      return;
    }
    final Set<String> asked = new HashSet<>();
    for (int launch = 0; launch < 5; ++launch) {
      final Host host = new Host(assetRoot, settingsPath);
      host.createSurface(1024, 768);
      check(host.waitForScene("SceneMenu", 8), "launch " + launch + " reaches the menu");
      host.seconds(2.5);
      check(host.tapPicture("gfx/ButtonForParents1.png"), "the menu shows For parents");
      check(host.arrive("ScenePersetujuan"), "For parents opens the parental gate");
      final int[] questions = gateQuestions();
      if (questions == null) {
        return;
      }
      asked.add(Arrays.toString(questions));
      host.renderer.backKey();
      check(host.arrive("SceneMenu"), "the back key leaves the gate for the menu");
      host.renderer.backKey();
      check(host.arrive("SceneExit"), "the back key opens the exit dialog");
      check(host.tapPicture("gfx/ButtonYes1.png"), "the exit dialog shows Yes");
      host.frames(2);
      check(host.ended(), "Yes ends launch " + launch);
      SoundLog.take();
    }
    check(asked.size() > 1, "five launches, one set of questions at the gate: " + asked);
  }

  /** Whether this run's CreativeWrapper has the method with the game's signature. */
  private static boolean present(String method) {
    switch (mode) {
      case "full":
        return true;
      case "partial":
        return method.equals("logEvent") || method.equals("showRate") || method.equals("openOtherApps");
      default:
        return false;
    }
  }

  /** Whether this run's GameSound has the method with the game's signature. */
  private static boolean soundPresent(String method) {
    switch (mode) {
      case "full":
        return true;
      case "partial":
        return method.equals("playMusic") || method.equals("stopMusic") || method.equals("stopAllEffects")
            || method.equals("shutdown");
      default:
        return false;
    }
  }

  /**
   * What the game asked of its sound since the last look; checks that this run's GameSound got
   * exactly those of the calls it has methods for, in order and with the same ids.
   */
  private static List<String> soundsArrive(String what) {
    final List<String> asked = Arrays.asList(Probe.soundCalls());
    final List<String> expected = new ArrayList<>();
    for (String call : asked) {
      if (soundPresent(call.split(" ")[0])) {
        expected.add(call);
      }
    }
    final List<String> got = SoundLog.take();
    check(got.equals(expected), what + ": GameSound gets " + expected + ", got " + got);
    return asked;
  }

  private static void forgetSounds() {
    Probe.soundCalls();
    SoundLog.take();
  }

  /** The index of the first line matching the pattern, -1 when none does. */
  private static int find(List<String> lines, String pattern) {
    for (int i = 0; i < lines.size(); ++i) {
      if (lines.get(i).matches(pattern)) {
        return i;
      }
    }
    return -1;
  }

  /** Adds the call the Java part records, when this run's CreativeWrapper has the method. */
  private static void answered(List<String> calls, String method, String argument) {
    if (present(method)) {
      calls.add(argument == null ? method : method + "(" + argument + ")");
    }
  }

  /** The first scene: the splash, or the placeholder while the splash is not built. */
  private static String firstScene() {
    return Probe.hasScene("SceneSplash") ? "SceneSplash" : "ScenePlaceholder";
  }

  /** Calls that open something outside the game. */
  private static int outsideCalls() {
    return BridgeLog.total() - BridgeLog.count("logEvent");
  }

  private static void gameRunsOn(Host host) {
    final double before = Probe.gameTime();
    host.frames(10);
    check(host.renderer.isRunning() && Probe.gameTime() > before, "the game runs on");
  }

  // --- checks -------------------------------------------------------------------------------

  private static String last(List<String> list) {
    return list.isEmpty() ? "" : list.get(list.size() - 1);
  }

  private static String readFile(String path) {
    try {
      return new String(Files.readAllBytes(Paths.get(path)), StandardCharsets.UTF_8);
    } catch (IOException e) {
      return "(unreadable: " + e + ")";
    }
  }

  private static void check(boolean ok, String what) {
    if (ok) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  private static void skip(String what) {
    System.out.println("SKIP: " + what);
  }
}
