#!/usr/bin/env python3
"""The game's web page in headless Chromium, against the native programs.

web_test.py CASE --site DIR --sim AIRPORT_SIM --player AIRPORT_TRIP [--trip-script AIRPORT_TRIP_SCRIPT] --work DIR
Cases: trace, segment, trip, screenshot, click, touch, fingers, reload, hidden, motion, arrows, gate, no-webgl. Exit
status 0: passed, 1: failed, 77: skipped (no Chromium, or no virtual display for the native screenshot), with the reason.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time

# The test runs from the source tree: no compiled copy of browser.py is left beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SKIP = 77
# A 1024 x 768 page: one CSS pixel per design point, so the design's points are easy to aim at.
WIDTH, HEIGHT = 1024, 768
# Where the menu's buttons rest, in design points (origin lower left).
PLAY = (660, 245)
MUSIC = (225, 705)
# A point of the menu that answers no finger: left of the buttons, below the title.
REST = (90, 420)
# Game seconds until the menu's opening is over and its buttons take touches.
MENU_READY = 7.5


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def trace_lines(text):
    return [line for line in text.splitlines() if line.strip()]


def events(text):
    return [json.loads(line) for line in trace_lines(text)]


class Session:
    """One browser, one page, one server for the page's folder and the test's own files."""

    def __init__(self, options, extra_flags=(), size=(WIDTH, HEIGHT), scale=1):
        self.options = options
        self.size = size
        self.scale = scale
        self.server = browser.Server(options.site, options.work)
        self.browser = browser.Browser(options.chromium, extra_flags, *size)
        self.browser.open_page()
        self.browser.send("Emulation.setDeviceMetricsOverride",
                          {"width": size[0], "height": size[1], "deviceScaleFactor": scale, "mobile": False})

    def resize(self, size, scale):
        self.size, self.scale = size, scale
        self.browser.send("Emulation.setDeviceMetricsOverride",
                          {"width": size[0], "height": size[1], "deviceScaleFactor": scale, "mobile": False})
        # The canvas follows at the window's resize event, the game at its next frame.
        time.sleep(0.5)

    def game_box(self):
        """Where the game is on the page, in CSS pixels (left, top, width, height): the largest box of
        the game's shape the window holds, in its middle, with bars on the other sides."""
        scale = min(self.size[0] / WIDTH, self.size[1] / HEIGHT)
        width, height = WIDTH * scale, HEIGHT * scale
        return (self.size[0] - width) / 2, (self.size[1] - height) / 2, width, height

    def point(self, design):
        """Where a design point is on the page."""
        left, top, width, height = self.game_box()
        return left + design[0] * width / WIDTH, top + (HEIGHT - design[1]) * height / HEIGHT

    def look(self, name):
        """The page's own picture of itself, kept in the work folder; the share of black pixels on the
        game (the bars around it are the page's, not the game's)."""
        png = self.browser.screenshot()
        with open(os.path.join(self.options.work, name), "wb") as f:
            f.write(png)
        width, height, rows = browser.read_png(png)
        expected = (self.size[0] * self.scale, self.size[1] * self.scale)
        check((width, height) == expected, f"the page's picture is {width}x{height}, not {expected}")
        left, top, box_width, box_height = (round(v * self.scale) for v in self.game_box())
        # One pixel in four each way is plenty for telling a game from a black page.
        sample = [row[i:i + 3] for row in rows[top:top + box_height:4]
                  for i in range(left * 3, (left + box_width) * 3, 12)]
        return sum(1 for p in sample if sum(p) < 24) / len(sample)

    def open(self, query=""):
        self.browser.navigate(self.server.url + ("?" + query if query else ""))
        self.wait_running()

    def wait_running(self):
        state = self.browser.wait_for("window.airport && airport.state !== 'loading' && airport.state", 60,
                                      "the game to load")
        check(state in ("running", "ended"), f"the page says {state}")
        self.browser.wait_for("airport.firstFrameMs !== null || airport.state === 'ended'", 60, "the first frame")

    def trace(self):
        return self.browser.evaluate("airport.readText('/run/trace.jsonl')")

    def wait_trace(self, text, timeout, what):
        self.browser.wait_for(f"airport.readText('/run/trace.jsonl').includes({json.dumps(text)})", timeout, what)

    def wait_ended(self, timeout):
        self.browser.wait_for("airport.state === 'ended'", timeout, "the run to end")
        check(self.browser.evaluate("airport.status") == 0, f"the run ended with status "
              f"{self.browser.evaluate('airport.status')}")

    def close(self):
        self.browser.close()
        self.server.close()


def write(options, name, text):
    path = os.path.join(options.work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def run_sim(options, script, settings, trace_name="sim-trace.jsonl"):
    trace = os.path.join(options.work, trace_name)
    result = subprocess.run([options.sim, "--settings", settings, "--trace", trace, script],
                            capture_output=True, text=True, timeout=120)
    check(result.returncode == 0, f"airport-sim failed: {result.stderr}")
    with open(trace, encoding="utf-8") as f:
        return f.read()


# --- the cases ----------------------------------------------------------------------------------

SESSION = """wait 8
tap-picture gfx/ButtonPlay1.png
wait 2
drag 300 300 700 350 0.5
touch 300 300
finger 1 touch 700 350
move 320.5 310.25
finger 1 move 690.3 340.7
finger 1 release 690.3 340.7
finger 4 touch 512 384
release 320.5 310.25
finger 4 release 512 384
tilt -0.5
wait 0.5
tilt 0
background
wait 0.5
foreground
dump
back
wait 1
dump
"""


def case_trace(options, session):
    """A scripted session, with fingers 1 and 4 beside finger 0, plays in the browser to the runner's
    very trace."""
    write(options, "session.txt", SESSION)
    native = trace_lines(run_sim(options, os.path.join(options.work, "session.txt"),
                                 os.path.join(options.work, "sim-settings")))
    # The page runs a little past the script's end; the runner stops at it.
    session.open("script=extra/session.txt&trace&fast&exit-after=16")
    session.wait_ended(120)
    web = trace_lines(session.trace())
    check(len(native) > 10 and sum('"event":"dump"' in line for line in native) == 2, "the runner's trace is short")
    for i, line in enumerate(native):
        check(i < len(web), f"the page's trace ends at line {i + 1}; the runner's goes on with {line}")
        check(web[i] == line, f"line {i + 1} differs:\n  runner: {line}\n  page:   {web[i]}")
    check(any('"to":"SceneMap"' in line for line in native), "the session did not reach the map")
    print(f"{len(native)} trace lines alike, the page's first frame at {session.browser.evaluate('airport.firstFrameMs'):.0f} ms")


def written_session(options, name, segment):
    """The whole trip, or its short segment through every family of scenes, as the tests' play
    helpers play it headless, written as the runner's script; its path and its game seconds."""
    check(options.trip_script, "the case needs --trip-script")
    path = os.path.join(options.work, name)
    result = subprocess.run([options.trip_script, path] + (["--segment"] if segment else []),
                            capture_output=True, text=True, timeout=300)
    check(result.returncode == 0, f"airport-trip-script failed: {result.stderr}")
    return path, float(re.search(r"([0-9.]+) s of game time", result.stderr).group(1))


def same_session(options, session, segment, timeout):
    """The session gives the runner's trace line for line in the page, and the page's recording
    of it replays in the runner to the page's own trace."""
    script, seconds = written_session(options, "given.txt", segment)
    native = trace_lines(run_sim(options, script, os.path.join(options.work, "sim-settings")))
    started = time.monotonic()
    # The page runs half a second past the script's end; the runner stops at it.
    session.open(f"script=extra/given.txt&trace&record&fast&mute&exit-after={seconds + 0.5:.3f}")
    session.wait_ended(timeout)
    played = time.monotonic() - started
    web = trace_lines(session.trace())
    for i, line in enumerate(native):
        check(i < len(web), f"the page's trace ends at line {i + 1}; the runner's goes on with {line}")
        check(web[i] == line, f"line {i + 1} differs:\n  runner: {line}\n  page:   {web[i]}")
    record = write(options, "record.txt", session.browser.evaluate("airport.readText('/run/record.txt')"))
    replayed = trace_lines(run_sim(options, record, os.path.join(options.work, "replay-settings"), "replay.jsonl"))
    for i, line in enumerate(web):
        check(i < len(replayed), f"the recording's replay ends at line {i + 1}; the page's trace goes on with {line}")
        check(replayed[i] == line, f"line {i + 1} of the recording's replay differs:\n  page:   {line}\n"
              f"  replay: {replayed[i]}")
    check(len(replayed) == len(web), f"the recording's replay goes on with {replayed[len(web):][:1]}")
    print(f"{len(native)} trace lines of {seconds:.1f} s of game time alike, played in the page in {played:.1f} s; "
          f"its recording replays to its {len(web)} lines")


def case_segment(options, session):
    """The trip's start, boarding (where a drag's point between two pixels once made the door open a
    frame early) and a cleaning room, by the map (every family of scenes): the runner's trace in the
    page, and the page's recording replays to the page's."""
    same_session(options, session, segment=True, timeout=240)


def case_trip(options, session):
    """The whole trip (tools/hosts/same-trace runs it: some minutes of software drawing)."""
    same_session(options, session, segment=False, timeout=3000)


def compare_pictures(native_png, web_png):
    w1, h1, a = browser.read_png(native_png)
    w2, h2, b = browser.read_png(web_png)
    check((w1, h1) == (w2, h2), f"sizes differ: native {w1}x{h1}, page {w2}x{h2}")
    differing = 0
    total = 0
    largest = 0
    for row_a, row_b in zip(a, b):
        for i in range(0, len(row_a), 3):
            d = max(abs(row_a[i] - row_b[i]), abs(row_a[i + 1] - row_b[i + 1]), abs(row_a[i + 2] - row_b[i + 2]))
            total += d
            largest = max(largest, d)
            if d > 8:
                differing += 1
    pixels = w1 * h1
    return differing / pixels, total / (pixels * 1.0), largest


def start_display():
    """A virtual X server for one native player, on the first free display number (the server picks
    it, so tests side by side never share one) and reached on its abstract socket alone (nothing is
    made in /tmp). Returns the server and its display name; no server when it did not start."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
                               "-nolisten", "tcp", "-nolisten", "unix"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        server.wait()
        return None, None
    return server, f":{number}"


def case_screenshot(options, session):
    """The menu drawn by WebGL in the browser looks as the native player draws it."""
    if not shutil.which("Xvfb"):
        print("SKIP: no Xvfb for the native player's screenshot (Debian: xvfb)")
        return SKIP
    server, display = start_display()
    check(server is not None, "Xvfb did not start")
    native_png = os.path.join(options.work, "native-menu.png")
    try:
        result = subprocess.run([options.player, "--mute", "--fast", "--settings",
                                 os.path.join(options.work, "native-settings"), "--exit-after", "9.5",
                                 "--screenshot", native_png, "--screenshot-at", "9"],
                                # Packed as the page's WebGL packs them, whatever this machine's GL.
                                env=dict(os.environ, DISPLAY=display, AIRPORT_PACK_PICTURES="1"), capture_output=True,
                                text=True, timeout=120)
    finally:
        server.terminate()
        server.wait()
    check(result.returncode == 0 and os.path.exists(native_png), f"the native player failed: {result.stderr}")
    session.open("fast&screenshot-at=9&exit-after=9.5")
    session.wait_ended(120)
    web_png = __import__("base64").b64decode(session.browser.evaluate("airport.readBase64('/run/screenshot.png')"))
    with open(os.path.join(options.work, "web-menu.png"), "wb") as f:
        f.write(web_png)
    share, mean, largest = compare_pictures(open(native_png, "rb").read(), web_png)
    print(f"pixels more than 8 levels apart: {share * 100:.2f} %, mean difference {mean:.3f} levels, "
          f"largest {largest}")
    check(share < 0.02 and mean < 1.0, "the page's menu differs from the native player's")


def menu_ready(session):
    # The opening's last sound comes with the buttons in place.
    session.wait_trace('"name":"sfx/title_sub3.ogg"', 60, "the menu's opening to end")


def play_then_back(session, press, back_key, picture, resize_to=None):
    session.open("trace")
    menu_ready(session)
    # What a person sees: the game over the whole window, no message, no border.
    black = session.look(picture)
    check(black < 0.01, f"{black * 100:.1f} % of the page is black")
    if resize_to:
        session.resize(*resize_to)
        black = session.look("resized-" + picture)
        check(black < 0.01, f"{black * 100:.1f} % of the resized page is black")
    press(*session.point(PLAY))
    session.wait_trace('"to":"SceneBermain1"', 30, "the ticket counter")
    # Nothing reaches a scene while it fades in: a key pressed too soon is pressed again, as a
    # person would, however slowly this machine plays the fade.
    for _ in range(10):
        time.sleep(1)
        session.browser.key(*back_key)
        try:
            session.wait_trace('"to":"SceneMap"', 2, "the back key to lead to the map")
            return
        except browser.BrowserError:
            continue
    raise Failure("the back key never led from the ticket counter to the map")


def case_click(options, session):
    """A mouse click on Play (DevTools input, at the real pace) reaches the ticket counter; Escape
    is the back key there."""
    play_then_back(session, session.browser.click, ("Escape", "Escape", 27), "menu-page.png")


def case_touch(options, session):
    """On a window of another shape, with two device pixels to a CSS pixel, then resized to yet
    another, a finger on Play reaches the ticket counter; Backspace is the back key there."""
    play_then_back(session, session.browser.tap, ("Backspace", "Backspace", 8), "menu-wide-page.png",
                   resize_to=((700, 900), 1))


def case_fingers(options, session):
    """Two fingers on the glass are two fingers of the game, each with its own number: one rests on
    the menu while another presses Play, which leads to the ticket counter; the recording names the
    second finger's touch and release."""
    session.open("trace&record")
    menu_ready(session)
    rest_x, rest_y = session.point(REST)
    play_x, play_y = session.point(PLAY)
    resting = {"x": rest_x, "y": rest_y, "id": 3}
    pressing = {"x": play_x, "y": play_y, "id": 8}
    b = session.browser
    b.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [resting]})
    b.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [resting, pressing]})
    time.sleep(0.2)
    # This Chromium ends the points a touchEnd names.
    b.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": [pressing]})
    session.wait_trace('"to":"SceneBermain1"', 30, "Play, pressed by the second finger, to lead on")
    b.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": [resting]})
    b.wait_for("airport.readText('/run/record.txt').includes('\\nrelease ')", 20, "the first finger's release")
    record = b.evaluate("airport.readText('/run/record.txt')")
    lines = record.splitlines()
    first = [i for i, line in enumerate(lines) if line.startswith("touch ")]
    second = [i for i, line in enumerate(lines) if line.startswith("finger 1 touch ")]
    check(first and second and first[0] < second[0], f"the two fingers' touches in the recording:\n{record}")
    check(any(line.startswith("finger 1 release ") for line in lines), f"the second finger's release:\n{record}")


def case_reload(options, session):
    """The music switched off stays off after the page is loaded again."""
    session.open("trace")
    menu_ready(session)
    check('"event":"music","action":"play"' in session.trace(), "no music on the first visit")
    session.browser.click(*session.point(MUSIC))
    session.wait_trace('"event":"setting","key":"MUSIC","value":false', 30, "the music switch to be stored")
    session.browser.wait_for("airport.settingsSaved > 0 && !airport.settingsSyncing", 30,
                             "the settings to reach IndexedDB")
    session.browser.reload()
    session.wait_running()
    menu_ready(session)
    time.sleep(0.5)
    trace = session.trace()
    check('"event":"music","action":"play"' not in trace, "the music plays again after the reload:\n" + trace)
    stored = session.browser.evaluate("airport.readText('/persist/settings')")
    check("MUSIC" in stored, f"the settings file after the reload: {stored!r}")


def case_hidden(options, session):
    """A page hidden behind another tab is a game gone to the background, and back."""
    session.open("trace")
    menu_ready(session)
    b = session.browser
    other = b.send("Target.createTarget", {"url": "about:blank", "background": False}, session=False)["targetId"]
    b.send("Target.activateTarget", {"targetId": other}, session=False)
    b.wait_for("document.visibilityState === 'hidden'", 10, "the page to be hidden")
    session.wait_trace('"event":"music","action":"pause"', 10, "the music to pause in the background")
    b.send("Target.closeTarget", {"targetId": other}, session=False)
    b.send("Page.bringToFront")
    b.wait_for("document.visibilityState === 'visible'", 10, "the page to be shown again")
    session.wait_trace('"event":"music","action":"resume"', 10, "the music to resume")


def recorded_tilts(session):
    record = session.browser.evaluate("airport.readText('/run/record.txt')")
    return [float(line.split()[1]) for line in record.splitlines() if line.startswith("tilt ")]


def case_motion(options, session):
    """The device's motion sensor is the tilt: a device tipped down to its right by 30 degrees
    tilts the game by half a g (the browser rounds the reading to 0.1 m/s^2), as the player's
    recording of the session shows; lying flat again, by none."""
    b = session.browser
    # The browser reads its motion from these three sensors together.
    sensors = ("accelerometer", "linear-acceleration", "gyroscope")
    for sensor in sensors:
        b.send("Emulation.setSensorOverrideEnabled", {"enabled": True, "type": sensor})

    def hold(x, z):
        for sensor in sensors:
            xyz = {"x": x, "y": 0, "z": z} if sensor == "accelerometer" else {"x": 0, "y": 0, "z": 0}
            b.send("Emulation.setSensorOverrideReadings", {"type": sensor, "reading": {"xyz": xyz}})

    hold(-4.9, 8.5)
    session.open("trace&record")
    menu_ready(session)
    deadline = time.monotonic() + 20
    while not any(abs(t - 0.5) < 0.01 for t in recorded_tilts(session)):
        check(time.monotonic() < deadline, f"no tilt of half a g reached the game: {recorded_tilts(session)[-5:]}")
        time.sleep(0.1)
    hold(0, 9.8)
    deadline = time.monotonic() + 20
    while recorded_tilts(session)[-1] != 0:
        check(time.monotonic() < deadline, f"the game is still tilted: {recorded_tilts(session)[-5:]}")
        time.sleep(0.1)


def case_arrows(options, session):
    """Without a motion sensor the arrow keys tilt the game, for as long as they are held."""
    b = session.browser
    session.open("trace&record")
    menu_ready(session)
    arrow = {"key": "ArrowLeft", "code": "ArrowLeft", "windowsVirtualKeyCode": 37, "nativeVirtualKeyCode": 37}
    b.send("Input.dispatchKeyEvent", {"type": "rawKeyDown", **arrow})
    # Held over many frames, however slowly the machine draws them.
    deadline = time.monotonic() + 20
    while recorded_tilts(session).count(-0.5) < 10:
        check(time.monotonic() < deadline, f"the tilts recorded: {recorded_tilts(session)}")
        time.sleep(0.1)
    b.send("Input.dispatchKeyEvent", {"type": "keyUp", **arrow})
    b.wait_for("airport.readText('/run/record.txt').includes('\\ntilt 0\\n')", 20, "the arrow's release")
    tilts = recorded_tilts(session)
    check(set(tilts) == {-0.5, 0} and tilts[-1] == 0, f"the tilts recorded: {tilts}")


def gate_questions(options, seed):
    """The question pictures the gate shows on its first visit from the menu, with that seed."""
    script = write(options, f"gate-{seed}.txt",
                   f"gate-seed {seed}\nwait 7\ntap-picture gfx/ButtonForParents1.png\nwait 2.5\ndump\n")
    dump = [e for e in events(run_sim(options, script, os.path.join(options.work, f"gate-{seed}-settings")))
            if e["event"] == "dump"][-1]
    return [n["picture"] for n in dump["nodes"] if n.get("picture", "").startswith("gfx/Quest")]


def case_gate(options, session):
    """Every load of the page seeds the parental gate afresh, and its recording says with what: the
    runner replaying each load's seed shows other questions than the last load's."""
    seeds = []
    for load in range(3):
        if load == 0:
            session.open("record")
        else:
            session.browser.reload()
            session.wait_running()
        session.browser.wait_for("airport.readText('/run/record.txt').includes('\\ngate-seed ')", 20,
                                 "the recording's gate seed")
        record = session.browser.evaluate("airport.readText('/run/record.txt')")
        commands = [line for line in record.splitlines() if line and not line.startswith("#")]
        check(commands[0].startswith("gate-seed "), f"the recording does not start with its gate seed: {record}")
        seeds.append(int(commands[0].split()[1]))
    check(len(set(seeds)) == len(seeds), f"the same seed on two loads: {seeds}")
    asked = [gate_questions(options, seed) for seed in seeds]
    check(all(len(q) == 3 for q in asked), f"the gate's questions: {asked}")
    check(len({tuple(q) for q in asked}) > 1, f"three loads, the same questions: {asked}")
    print(f"seeds {seeds}: questions {asked}")


def case_no_webgl(options, session):
    """Without WebGL the page says so rather than showing nothing."""
    session.browser.navigate(session.server.url)
    session.browser.wait_for("window.airport && airport.state === 'no-webgl'", 30, "the page to find no WebGL")
    text = session.browser.evaluate("document.getElementById('message').hidden ? '' : "
                                    "document.getElementById('message').textContent")
    check("WebGL" in text, f"the page's message: {text!r}")


# Each case: what it runs, Chromium's extra flags, the page's size in CSS pixels, device pixels to
# a CSS pixel.
CASES = {
    "trace": (case_trace, (), (WIDTH, HEIGHT), 1),
    "segment": (case_segment, (), (WIDTH, HEIGHT), 1),
    "trip": (case_trip, (), (WIDTH, HEIGHT), 1),
    "screenshot": (case_screenshot, (), (WIDTH, HEIGHT), 1),
    "click": (case_click, (), (WIDTH, HEIGHT), 1),
    "touch": (case_touch, (), (1280, 600), 2),
    "fingers": (case_fingers, (), (WIDTH, HEIGHT), 1),
    "reload": (case_reload, (), (WIDTH, HEIGHT), 1),
    "hidden": (case_hidden, (), (WIDTH, HEIGHT), 1),
    "motion": (case_motion, (), (WIDTH, HEIGHT), 1),
    "arrows": (case_arrows, (), (WIDTH, HEIGHT), 1),
    "gate": (case_gate, (), (WIDTH, HEIGHT), 1),
    "no-webgl": (case_no_webgl, ("--disable-webgl", "--disable-3d-apis"), (WIDTH, HEIGHT), 1),
}


def main(cases=CASES):
    """Runs the case the command line names, from cases (app_test.py passes its own)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(cases))
    parser.add_argument("--site", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--player", required=True)
    parser.add_argument("--trip-script", help="airport-trip-script, for the segment and trip cases")
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    options.chromium = browser.find_chromium()
    if not options.chromium:
        print("SKIP: no Chromium found (Debian: chromium; ./test installs it), or set AIRPORT_CHROMIUM")
        return SKIP
    if not os.path.exists(os.path.join(options.site, "airport-trip.wasm")):
        print(f"FAILED: no web build in {options.site}")
        return 1
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    run, flags, size, scale = cases[options.case]
    started = time.monotonic()
    session = Session(options, flags, size, scale)
    try:
        status = run(options, session)
    except (Failure, browser.BrowserError) as error:
        print(f"FAILED: {error}\n{session.browser.diagnostics()}")
        return 1
    finally:
        session.close()
    print(f"{options.case}: {'skipped' if status == SKIP else 'passed'} in {time.monotonic() - started:.1f} s")
    return status or 0


if __name__ == "__main__":
    sys.exit(main())
