#!/usr/bin/env python3
"""The web page as an app a family installs, in headless Chromium.

app_test.py CASE --site DIR --sim AIRPORT_SIM --player AIRPORT_TRIP --work DIR
Cases: offline, new-build, manifest, bars, portrait, loading, file, first-touch, gesture-rule,
motion-permission.
Exit status 0: passed, 1: failed, 77: skipped (no Chromium), with the reason.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import browser  # noqa: E402
import web_test  # noqa: E402
from web_test import HEIGHT, WIDTH, Failure, Session, check, menu_ready  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(here))
SERVICE_WORKER = os.path.join(SOURCE, "tools", "web", "service-worker")
SERVICE_WORKER_TEMPLATE = os.path.join(SOURCE, "hosts", "web", "page", "service-worker.js")


def wait_offline_ready(session):
    """The service worker is active, its cache holding every file of the build."""
    b = session.browser
    b.wait_for("airport.offlineReady", 120, "the service worker to keep the game")
    return b.send("Runtime.evaluate", {"expression": "caches.keys()", "awaitPromise": True,
                                       "returnByValue": True})["result"]["value"]


def evaluate_async(session, expression):
    reply = session.browser.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                      "returnByValue": True})
    if "exceptionDetails" in reply:
        raise Failure(f"{expression}: {reply['exceptionDetails']}")
    return reply["result"].get("value")


def go_offline(session):
    b = session.browser
    b.send("Network.enable")
    b.send("Network.emulateNetworkConditions",
           {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    # No server either: whatever the page gets now can only come from what the browser kept.
    session.server.close()


def case_offline(options, session):
    """Loaded once, the game starts again with no network at all: its every file from the cache."""
    session.open("trace")
    names = wait_offline_ready(session)
    check(len(names) == 1 and names[0].startswith("airport-trip-"), f"the caches: {names}")
    kept = evaluate_async(session, f"caches.open({json.dumps(names[0])}).then(c => c.keys())"
                                   ".then(k => k.map(r => new URL(r.url).pathname))")
    site_files = sorted("/" + os.path.relpath(os.path.join(d, f), options.site).replace(os.sep, "/")
                        for d, _, fs in os.walk(options.site) for f in fs if f != "sw.js")
    missing = [f for f in site_files if f not in kept]
    check(not missing, f"files of the game not kept for offline play: {missing}")
    go_offline(session)
    session.browser.send("Page.reload", {"ignoreCache": False})
    session.wait_running()
    menu_ready(session)
    trace = session.trace()
    check('"to":"SceneMenu"' in trace, "offline, the game did not reach the menu")
    black = session.look("offline-menu.png")
    check(black < 0.01, f"offline, {black * 100:.1f} % of the game is black")
    served = session.browser.evaluate(
        "performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))"
        ".map(e => e.name.replace(location.origin, '') + ' ' + (e.workerStart > 0 ? 'worker' : 'network'))")
    print(f"offline reload reached the menu; {len(kept)} files kept; requests: {served}")


def case_new_build(options, session):
    """A new build (any file changed) gets a new cache, which replaces the old one at the next visit,
    with the new file in it."""
    copy = os.path.join(options.work, "site")
    shutil.copytree(options.site, copy)
    session.server.close()
    session.server = browser.Server(copy, options.work)
    session.open("")
    old = wait_offline_ready(session)
    with open(os.path.join(copy, "page.css"), "a", encoding="utf-8") as f:
        f.write("/* the next build */\n")
    version = subprocess.run([sys.executable, SERVICE_WORKER, copy, SERVICE_WORKER_TEMPLATE], capture_output=True,
                             text=True, check=True).stdout.strip()
    check(old != ["airport-trip-" + version], f"the new build kept the old version {old}")
    session.browser.send("Page.reload", {"ignoreCache": False})
    session.wait_running()
    deadline = time.monotonic() + 120
    while True:
        names = evaluate_async(session, "caches.keys()")
        if names == ["airport-trip-" + version]:
            break
        check(time.monotonic() < deadline, f"the caches after the new build: {names} (old {old}, new {version})")
        time.sleep(0.2)
    css = evaluate_async(session, f"caches.open('airport-trip-{version}').then(c => c.match('page.css'))"
                                  ".then(r => r.text())")
    check("the next build" in css, "the new cache holds the old page.css")
    print(f"cache {old[0]} replaced by airport-trip-{version}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def case_manifest(options, session):
    """What a browser asks of an installable app: a manifest that parses with a name, icons of 192
    and 512 pixels that exist (a maskable one too), full screen in landscape, theme colours, a start
    page the service worker answers offline; Chromium's own installability check finds nothing."""
    session.open("")
    wait_offline_ready(session)
    b = session.browser
    reply = b.send("Page.getAppManifest")
    check(not reply.get("errors"), f"the manifest's errors: {reply.get('errors')}")
    manifest = json.loads(reply["data"])
    check(manifest.get("name") == "Airport Trip" and manifest.get("short_name"), f"names: {manifest}")
    check(manifest.get("display") == "fullscreen", f"display: {manifest.get('display')}")
    check(manifest.get("orientation") == "landscape", f"orientation: {manifest.get('orientation')}")
    for key in ("theme_color", "background_color"):
        check(str(manifest.get(key, "")).startswith("#"), f"{key}: {manifest.get(key)}")
    sizes = set()
    purposes = set()
    for icon in manifest.get("icons", []):
        path = os.path.join(options.site, icon["src"])
        check(os.path.isfile(path), f"the manifest names {icon['src']}, which the site does not hold")
        width, height = png_size(path)
        check(f"{width}x{height}" == icon["sizes"], f"{icon['src']} is {width}x{height}, not {icon['sizes']}")
        sizes.add(icon["sizes"])
        purposes.add(icon.get("purpose", "any"))
    check({"192x192", "512x512"} <= sizes and "maskable" in purposes, f"icons: {sizes}, {purposes}")
    errors = b.send("Page.getInstallabilityErrors")["installabilityErrors"]
    check(not errors, f"Chromium's installability errors: {errors}")
    head = b.evaluate("""[...document.querySelectorAll('meta[name], link[rel]')]
        .map(e => (e.name || e.rel) + '=' + (e.content || e.getAttribute('href')))""")
    for wanted in ("viewport=", "theme-color=", "icon=", "apple-touch-icon=", "manifest=", "description="):
        check(any(h.startswith(wanted) for h in head), f"the page's head lacks {wanted}: {head}")
    for link in ("icon", "apple-touch-icon"):
        href = b.evaluate(f"document.querySelector('link[rel=\"{link}\"]').getAttribute('href')")
        check(os.path.isfile(os.path.join(options.site, href)), f"the page's {link} {href} is not in the site")
    check(b.evaluate("document.documentElement.lang") == "en" and b.evaluate("document.title"), "no language or title")
    print(f"manifest: {manifest['name']}, {sorted(sizes)}, {sorted(purposes)}; no installability errors; "
          f"head: {head}")


def record(session):
    return session.browser.evaluate("airport.readText('/run/record.txt')")


def recorded(session, verb):
    return [tuple(float(v) for v in line.split()[1:3]) for line in record(session).splitlines()
            if line.startswith(verb + " ")]


def wait_recorded(session, verb, count, what):
    deadline = time.monotonic() + 20
    while len(recorded(session, verb)) < count:
        check(time.monotonic() < deadline, f"no {what} recorded: {recorded(session, verb)}")
        time.sleep(0.05)
    return recorded(session, verb)[count - 1]


def near(point, wanted):
    return abs(point[0] - wanted[0]) <= 1.5 and abs(point[1] - wanted[1]) <= 1.5


def case_bars(options, session):
    """On a window wider than the game, the game keeps its shape between two bars; a finger or the
    mouse pressed on a bar is felt at the nearest point of the game's edge, as in the runner; a drag
    from a bar onto the game goes on there. Then on a window taller than the game, the same above and
    below it."""
    session.open("trace&record")
    menu_ready(session)
    b = session.browser
    left, top, width, height = session.game_box()
    box = b.evaluate("(r => [r.left, r.top, r.width, r.height])(canvas.getBoundingClientRect())")
    check(all(abs(a - e) < 1 for a, e in zip(box, (left, top, width, height))),
          f"the game is at {box} on the page, not {(left, top, width, height)}")
    check(session.look("bars.png") < 0.01, "the game is black")
    # A finger on the left bar, level with the middle of the game.
    y = top + height / 2
    b.tap(left / 2, y)
    felt = wait_recorded(session, "touch", 1, "touch on the left bar")
    check(near(felt, (0, HEIGHT / 2)), f"a finger on the left bar was felt at {felt}, not at the left edge")
    # A finger on the right bar, near the top.
    b.tap(left + width + left / 2, top + 10)
    felt = wait_recorded(session, "touch", 2, "touch on the right bar")
    check(near(felt, (WIDTH, HEIGHT - 10 * HEIGHT / height)), f"a finger on the right bar was felt at {felt}")
    # A drag from the left bar onto the game.
    b.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": 20, "y": y}]})
    time.sleep(0.05)
    b.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": left + width / 4, "y": y}]})
    time.sleep(0.05)
    b.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    felt = wait_recorded(session, "touch", 3, "the drag's touch")
    check(near(felt, (0, HEIGHT / 2)), f"the drag began at {felt}, not at the left edge")
    moved = wait_recorded(session, "move", 1, "the drag's move")
    check(near(moved, (WIDTH / 4, HEIGHT / 2)), f"the drag went on at {moved}, not where the finger is")
    # The mouse pressed on the left bar.
    b.click(left / 3, y)
    felt = wait_recorded(session, "touch", 4, "the mouse on the left bar")
    check(near(felt, (0, HEIGHT / 2)), f"the mouse on the left bar was felt at {felt}: {record(session)}")

    # Taller than the game: bars above and below.
    session.resize((700, 900), 1)
    left, top, width, height = session.game_box()
    check(session.look("bars-tall.png") < 0.01, "the game is black in the tall window")
    b.tap(left + width / 2, top / 2)
    felt = wait_recorded(session, "touch", 5, "touch on the top bar")
    check(near(felt, (WIDTH / 2, HEIGHT)), f"a finger on the top bar was felt at {felt}, not at the top edge")
    b.tap(left + width / 4, top + height + top / 2)
    felt = wait_recorded(session, "touch", 6, "touch on the bottom bar")
    check(near(felt, (WIDTH / 4, 0)), f"a finger on the bottom bar was felt at {felt}, not at the bottom edge")
    # The bars are the page's navy, not the game stretched.
    _, _, rows = browser.read_png(session.browser.screenshot())
    corner = rows[5][15:18]
    check(tuple(corner) == (0x1A, 0x2D, 0x5C), f"the top bar's colour is {tuple(corner)}")


def case_portrait(options, session):
    """A phone held upright: a picture asks to turn it; on its side, the game shows again."""
    b = session.browser

    def as_phone(width, height, angle):
        b.send("Emulation.setDeviceMetricsOverride",
               {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True,
                "screenOrientation": {"type": "portraitPrimary" if angle == 0 else "landscapePrimary",
                                      "angle": angle}})
        b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        time.sleep(0.5)

    as_phone(390, 844, 0)
    session.size, session.scale = (390, 844), 2
    session.open("trace")
    menu_ready(session)
    b.wait_for("getComputedStyle(document.getElementById('turn')).display !== 'none'", 10,
               "the picture asking to turn the phone")
    shown = b.evaluate("(r => r.width * r.height)(document.querySelector('#turn img').getBoundingClientRect())")
    check(shown > 150 * 150, f"the picture asking to turn the phone is {shown} px² small")
    check(b.evaluate("document.querySelector('#turn img').naturalWidth") > 0, "the picture did not load")
    with open(os.path.join(options.work, "portrait.png"), "wb") as f:
        f.write(b.screenshot())
    text = b.evaluate("document.getElementById('turn').innerText.trim()")
    check(text == "", f"the picture has words: {text!r}")
    as_phone(844, 390, 90)
    b.wait_for("getComputedStyle(document.getElementById('turn')).display === 'none'", 10,
               "the picture to go once the phone is turned")
    session.size = (844, 390)
    with open(os.path.join(options.work, "landscape.png"), "wb") as f:
        f.write(b.screenshot())
    # The dynamic viewport: the game's box is the visible window's.
    visible = b.evaluate("[innerWidth, innerHeight]")
    stage = b.evaluate("(r => [r.width, r.height])(document.getElementById('stage').getBoundingClientRect())")
    check(stage == visible, f"the stage is {stage}, the visible window {visible}")


def case_loading(options, session):
    """While the game downloads (on a slow line) a bar shows how far it got, growing; it goes with
    the first frame."""
    b = session.browser
    b.send("Network.enable")
    b.send("Network.emulateNetworkConditions",
           {"offline": False, "latency": 20, "downloadThroughput": 4 * 1024 * 1024, "uploadThroughput": -1})
    b.navigate(session.server.url)
    seen = []
    deadline = time.monotonic() + 90
    while b.evaluate("window.airport ? airport.firstFrameMs : null") is None:
        check(time.monotonic() < deadline, f"no first frame; the bar showed {seen}")
        state = b.evaluate("window.airport && !document.getElementById('loading').hidden ? "
                           "[airport.loaded, document.querySelector('#loading .fill').style.width] : null")
        if state and (not seen or state != seen[-1]):
            seen.append(state)
        time.sleep(0.1)
    middle = [s for s in seen if 0.05 < s[0] < 0.85]
    check(len(middle) >= 3, f"the bar did not grow on the way: {seen}")
    check(all(a[0] <= b_[0] for a, b_ in zip(seen, seen[1:])), f"the bar went back: {seen}")
    check(b.evaluate("document.getElementById('loading').hidden"), "the bar stays after the first frame")
    check(b.evaluate("document.getElementById('message').hidden"), "a message stays after the first frame")
    print(f"the bar showed {len(seen)} steps: {[round(s[0], 2) for s in seen]}")


def case_file(options, session):
    """Opened as a file, the page says in plain words how to open it."""
    b = session.browser
    b.navigate("file://" + os.path.join(os.path.abspath(options.site), "index.html"))
    b.wait_for("window.airport && airport.state === 'file'", 20, "the page to see it is a file")
    text = b.evaluate("document.getElementById('message').hidden ? '' : document.getElementById('message').innerText")
    check("./play --web" in text and "web server" in text, f"the page's message: {text!r}")
    check(b.evaluate("document.getElementById('loading').hidden"), "the loading bar shows under the message")
    print(f"the page says: {text}")


def jingle_heard(session):
    """The splash's jingle plays, into the game's audio context, which runs and moves on."""
    b = session.browser
    session.wait_trace('"name":"sfx/splashtovirilo.ogg"', 30, "the splash's jingle")
    state = b.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
    check(state == "running", f"the game's audio context is {state}")
    first = b.evaluate("Module.SDL2.audioContext.currentTime")
    time.sleep(0.5)
    check(b.evaluate("Module.SDL2.audioContext.currentTime") > first, "the audio context does not play")
    print(f"the jingle plays into a {state} audio context")


def case_first_touch(options, session):
    """Where the browser keeps sound off until a first touch (Chromium's own rule for a page, which
    --autoplay-policy=document-user-activation-required sets), the game waits for it on a play button
    (no frame, no sound before), then starts within that touch: the splash's jingle plays into a
    running audio context."""
    b = session.browser
    b.navigate(session.server.url + "?trace")
    b.wait_for("window.airport && airport.state === 'waiting-for-touch'", 60, "the play button")
    check(not b.evaluate("document.getElementById('start').hidden"), "the play button is hidden")
    check(b.evaluate("document.getElementById('loading').hidden"), "the loading bar stays over the play button")
    time.sleep(1)
    check(b.evaluate("airport.firstFrameMs") is None, "the game began before the touch")
    with open(os.path.join(options.work, "start.png"), "wb") as f:
        f.write(b.screenshot())
    b.tap(WIDTH / 2, HEIGHT / 2)
    b.wait_for("airport.state !== 'waiting-for-touch'", 10, "the play button to take the touch")
    session.wait_running()
    jingle_heard(session)


def case_gesture_rule(options, session):
    """Under --autoplay-policy=user-gesture-required Chromium blocks sound from media elements until a
    touch but lets Web Audio, which the game plays through, run at once: the game starts without
    waiting and its jingle plays into a running audio context."""
    b = session.browser
    b.navigate(session.server.url + "?trace")
    session.wait_running()
    check(b.evaluate("document.getElementById('start').hidden"), "the play button shows where sound may start")
    jingle_heard(session)


def flight_script():
    """The gallery's way to the flight game: its screens' scripts, each after the one it starts from."""
    screens = os.path.join(SOURCE, "tools", "gallery", "screens")

    def script_of(name):
        path = next(os.path.join(screens, f) for f in sorted(os.listdir(screens)) if f[4:-4] == name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        start = [line.split(":", 1)[1].strip() for line in text.splitlines() if line.startswith("# from:")]
        return (script_of(start[0]) if start else "") + text

    return script_of("flight-game")


MOTION_STAND_IN = """
window.motionAsks = 0;
if (window.DeviceMotionEvent) {
  DeviceMotionEvent.requestPermission = function () {
    window.motionAsks += 1;
    return Promise.resolve('granted');
  };
}
"""


def case_motion_permission(options, session):
    """Where the browser asks leave to read the motion sensor, it asks at the first touch of the flight
    game, once, and not before it; the arrow keys tilt the flight game as well."""
    b = session.browser
    b.send("Page.addScriptToEvaluateOnNewDocument", {"source": MOTION_STAND_IN})
    session.open("trace")
    menu_ready(session)
    b.tap(*session.point((900, 400)))
    time.sleep(0.5)
    check(b.evaluate("window.motionAsks") == 0, "the menu's touch asked for the motion sensor")
    web_test.write(options, "flight.txt", flight_script())
    session.open("script=extra/flight.txt&trace&record")
    b.wait_for("airport.scene === 'SceneMiniGame4'", 120, "the flight game")
    time.sleep(3.5)
    for _ in range(2):
        b.tap(*session.point((512, 384)))
        time.sleep(0.3)
    b.wait_for("window.motionAsks > 0", 10, "the flight game's touch to ask for the motion sensor")
    check(b.evaluate("window.motionAsks") == 1 and b.evaluate("airport.motionAsked") == 1,
          f"asked {b.evaluate('window.motionAsks')} times")
    arrow = {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39, "nativeVirtualKeyCode": 39}
    b.send("Input.dispatchKeyEvent", {"type": "rawKeyDown", **arrow})
    deadline = time.monotonic() + 20
    while web_test.recorded_tilts(session).count(0.5) < 5:
        check(time.monotonic() < deadline, f"the arrow did not tilt the flight game: {web_test.recorded_tilts(session)}")
        time.sleep(0.1)
    b.send("Input.dispatchKeyEvent", {"type": "keyUp", **arrow})


# Each case: what it runs, Chromium's extra flags, the page's size in CSS pixels, device pixels to a
# CSS pixel.
CASES = {
    "offline": (case_offline, (), (WIDTH, HEIGHT), 1),
    "new-build": (case_new_build, (), (WIDTH, HEIGHT), 1),
    "manifest": (case_manifest, (), (WIDTH, HEIGHT), 1),
    "bars": (case_bars, (), (1280, 600), 1),
    "portrait": (case_portrait, (), (390, 844), 2),
    "loading": (case_loading, (), (WIDTH, HEIGHT), 1),
    "file": (case_file, ("--allow-file-access-from-files",), (WIDTH, HEIGHT), 1),
    "first-touch": (case_first_touch, ("--autoplay-policy=document-user-activation-required",), (WIDTH, HEIGHT), 1),
    "gesture-rule": (case_gesture_rule, ("--autoplay-policy=user-gesture-required",), (WIDTH, HEIGHT), 1),
    "motion-permission": (case_motion_permission, (), (WIDTH, HEIGHT), 1),
}


if __name__ == "__main__":
    sys.exit(web_test.main(CASES))
