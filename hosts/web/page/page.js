// The page around the game: it checks for WebGL, reads the game's options from the page's address,
// keeps the settings' folder in the browser's IndexedDB, reads the device's motion sensor as tilt,
// and shows what goes wrong. window.airport tells a test (or a curious person at the console) how
// the run goes.
//
// Options in the address (all optional): script=URL plays that runner script as the player's input;
// trace keeps the trace at /run/trace.jsonl; record writes what the player did as a runner script
// at /run/record.txt; screenshot-at=S writes /run/screenshot.png after S
// seconds of frames; exit-after=S ends the run after S seconds of frames; fast plays frames back to
// back; mute; stats. airport.readText(path) and airport.readBase64(path) read those files back.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const airport = {
    state: 'loading',
    status: null,
    firstFrameMs: null,
    settingsSaved: 0,
    settingsSyncing: false,
    problems: [],
  };
  window.airport = airport;

  function say(text) {
    message.textContent = text;
    message.hidden = false;
  }

  // WebGL on the game's own canvas, with what the game's window asks for (no alpha, depth, stencil
  // or antialiasing): the game then finds its context made rather than making a second one.
  function hasWebGL() {
    try {
      return !!(window.WebGLRenderingContext &&
        canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false }));
    } catch (e) {
      return false;
    }
  }

  // The first WebGL context a page makes starts the browser's GPU side, which takes a while on a
  // slow driver and holds the thread that makes it. Where the browser can, a canvas off the screen
  // in a worker makes one first, so that the downloads and the wasm's compiling go on meanwhile;
  // the page's own look then finds that side started (and settles it: a worker may be given WebGL
  // where the page is not).
  const workerLook = "postMessage((function () { try { return !!new OffscreenCanvas(1, 1).getContext('webgl'); } " +
    "catch (e) { return false; } })());";
  function lookForWebGL(answer) {
    if (typeof Worker === 'function' && typeof OffscreenCanvas === 'function') {
      try {
        const worker = new Worker(URL.createObjectURL(new Blob([workerLook], { type: 'text/javascript' })));
        worker.onmessage = worker.onerror = function () {
          worker.terminate();
          answer(hasWebGL());
        };
        return;
      } catch (e) {
        // No worker to be had here: the page's thread looks at once.
      }
    }
    answer(hasWebGL());
  }

  // The game starts once the look has answered yes (a run dependency from its first step); on no it
  // never starts.
  let webgl = null;
  let waitingForWebGL = false;
  function waitForWebGL() {
    if (webgl !== true) {
      waitingForWebGL = true;
      Module.addRunDependency('webgl');
    }
  }
  function toldWebGL(found) {
    webgl = found;
    if (!found) {
      airport.state = 'no-webgl';
      say('This browser cannot show the game: WebGL is turned off or not supported here. ' +
          'Turn on WebGL (or hardware acceleration) in the browser\'s settings, or open the page in another browser.');
    } else if (waitingForWebGL) {
      Module.removeRunDependency('webgl');
    }
  }

  const query = new URLSearchParams(location.search);
  const args = [];
  const flags = ['fast', 'mute', 'stats'];
  const numbers = ['exit-after'];
  let scriptUrl = null;
  for (const [key, value] of query) {
    if (flags.includes(key)) {
      args.push('--' + key);
    } else if (numbers.includes(key)) {
      args.push('--' + key, value);
    } else if (key === 'trace') {
      args.push('--trace', '/run/trace.jsonl');
    } else if (key === 'record') {
      args.push('--record', '/run/record.txt');
    } else if (key === 'screenshot-at') {
      args.push('--screenshot', '/run/screenshot.png', '--screenshot-at', value);
    } else if (key === 'script') {
      scriptUrl = value;
      args.push('--script', '/run/script.txt');
    }
  }

  // Writes to the settings' folder reach IndexedDB one sync at a time; a write during a sync is
  // carried by the next one.
  let syncing = false;
  let syncAgain = false;
  function keepSettings() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    airport.settingsSyncing = true;
    Module.FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        airport.problems.push('settings: ' + error);
        console.warn('airport-trip: the settings could not be kept in this browser (' + error + ')');
      } else {
        airport.settingsSaved += 1;
      }
      if (syncAgain) {
        syncAgain = false;
        keepSettings();
      } else {
        airport.settingsSyncing = false;
      }
    });
  }

  function mountSettings() {
    const FS = Module.FS;
    FS.mkdir('/persist');
    FS.mkdir('/run');
    FS.mount(FS.filesystems.IDBFS, {}, '/persist');
    Module.addRunDependency('settings');
    FS.syncfs(true, function (error) {
      if (error) {
        airport.problems.push('settings: ' + error);
        console.warn('airport-trip: the stored settings could not be read (' + error + '); the game starts with none');
      }
      Module.removeRunDependency('settings');
    });
  }

  function fetchScript() {
    if (scriptUrl === null) {
      return;
    }
    Module.addRunDependency('script');
    fetch(scriptUrl).then(function (response) {
      if (!response.ok) {
        throw new Error(response.status + ' ' + response.statusText);
      }
      return response.text();
    }).then(function (text) {
      Module.FS.writeFile('/run/script.txt', text);
      Module.removeRunDependency('script');
    }, function (error) {
      airport.problems.push('script: ' + error);
      say('Cannot read the script ' + scriptUrl + ' (' + error + ').');
      airport.state = 'failed';
    });
  }

  // The device's tilt as the game reads it: units of g along the screen's x as it is turned,
  // positive towards the side tilted down (the Android host's reading of its sensor, which the
  // browser's axes follow).
  const gravity = 9.80665;
  function quarterTurns() {
    const angle = (screen.orientation && typeof screen.orientation.angle === 'number')
      ? screen.orientation.angle : (typeof window.orientation === 'number' ? window.orientation : 0);
    return ((Math.round(angle / 90) % 4) + 4) % 4;
  }
  window.addEventListener('devicemotion', function (event) {
    const g = event.accelerationIncludingGravity;
    if (airport.state !== 'running' || !g || typeof g.x !== 'number' || typeof g.y !== 'number') {
      return;
    }
    let screenX;
    switch (quarterTurns()) {
      case 1: screenX = -g.y; break;
      case 2: screenX = -g.x; break;
      case 3: screenX = g.y; break;
      default: screenX = g.x; break;
    }
    Module._airport_web_tilt(-screenX / gravity);
  });
  // Some browsers read the sensor only once the person has allowed it, which they ask on a touch.
  canvas.addEventListener('touchend', function askForMotion() {
    canvas.removeEventListener('touchend', askForMotion);
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
  });
  canvas.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });

  function readFile(path, encoding) {
    return Module.FS.readFile(path, encoding ? { encoding: encoding } : undefined);
  }
  airport.readText = function (path) {
    return readFile(path, 'utf8');
  };
  airport.readBase64 = function (path) {
    const bytes = readFile(path);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [waitForWebGL, mountSettings, fetchScript],
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    setStatus: function (text) {
      if (airport.state === 'loading' && text) {
        say('Loading… ' + text.replace(/^Downloading data\.\.\. /, ''));
      }
    },
    onRuntimeInitialized: function () {
      if (airport.state === 'loading') {
        airport.state = 'running';
      }
    },
    onAbort: function (what) {
      airport.state = 'failed';
      say('The game stopped: ' + what + '. Reload the page to start again.');
    },
    firstFrameDrawn: function () {
      airport.firstFrameMs = performance.now();
      message.hidden = true;
      console.log('airport-trip: first frame ' + Math.round(airport.firstFrameMs) + ' ms after the page began to load');
    },
    settingsWritten: keepSettings,
    gameEnded: function (status) {
      airport.status = status;
      airport.state = 'ended';
      say(status === 0 ? 'The game has ended. Reload the page to play again.'
                       : 'The game stopped (status ' + status + '); the browser\'s console says why.');
    },
  };

  // The page's preload links have started every download before this script runs.
  lookForWebGL(toldWebGL);
  for (const src of ['assets.js', 'airport-trip.js']) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () {
      airport.state = 'failed';
      say('Cannot load ' + src + ' from the server.');
    };
    document.body.appendChild(script);
  }
})();
