// The page around the game: it checks for WebGL, reads the game's options from the page's address,
// keeps the settings' folder in the browser's IndexedDB, reads the device's motion sensor as tilt,
// shows the loading bar, waits for a first touch where the browser keeps sound off until one, keeps
// the game's shape with bars around it (a finger on a bar is felt at the game's nearest edge),
// installs the service worker that lets the game start offline, and shows what goes wrong.
// window.airport tells a test (or a curious person at the console) how the run goes.
//
// Options in the address (all optional): script=URL plays that runner script as the player's input;
// trace keeps the trace at /run/trace.jsonl; record writes what the player did as a runner script
// at /run/record.txt; screenshot-at=S writes /run/screenshot.png after S
// seconds of frames; exit-after=S ends the run after S seconds of frames; fast plays frames back to
// back; mute; stats. airport.readText(path) and airport.readBase64(path) read those files back.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');
  const loading = document.getElementById('loading');
  const loadingFill = loading.querySelector('.fill');
  const start = document.getElementById('start');
  const airport = {
    state: 'loading',
    status: null,
    firstFrameMs: null,
    settingsSaved: 0,
    settingsSyncing: false,
    problems: [],
    loaded: 0,
    scene: null,
    motionAsked: 0,
    offlineReady: false,
  };
  window.airport = airport;

  function say(text) {
    message.textContent = text;
    message.hidden = false;
    loading.hidden = true;
    start.hidden = true;
  }

  // A page opened as a file cannot read the game's files (the browser forbids it): say how to open it.
  if (location.protocol === 'file:') {
    airport.state = 'file';
    say('');
    message.append('Airport Trip cannot start from a file opened on its own: the browser does not let the page ' +
                   'read its pictures and sounds. Open it through a web server instead. In the game\'s folder, run ');
    const command = document.createElement('code');
    command.textContent = './play --web';
    message.append(command, ' and open the address it prints.');
    return;
  }

  // The bar fills with the assets' download (most of the bytes), then with the start of the program.
  function showProgress(share) {
    airport.loaded = Math.max(airport.loaded, Math.min(1, share));
    loadingFill.style.width = (airport.loaded * 100).toFixed(1) + '%';
    loading.setAttribute('aria-valuenow', Math.round(airport.loaded * 100));
  }

  function hasWebGL() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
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
  // Some browsers read the sensor only once the person has allowed it, which they ask on a touch
  // (touchend is one that may ask): the first touch of the flight game, the one game steered by
  // tilting, asks once; the arrow keys tilt it either way.
  const flightGame = 'SceneMiniGame4';
  stage.addEventListener('touchend', function askForMotion() {
    if (airport.scene !== flightGame) {
      return;
    }
    stage.removeEventListener('touchend', askForMotion);
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      airport.motionAsked += 1;
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
  });

  // A touch or a mouse press on the bars around the game goes to the game at the nearest point of its
  // edge, as the runner feels any point off the screen; one that starts on the game stays the
  // game's wherever it moves, as the browser delivers it.
  function nearestOnGame(x, y) {
    const box = canvas.getBoundingClientRect();
    return [Math.min(Math.max(x, box.left), box.right), Math.min(Math.max(y, box.top), box.bottom)];
  }
  function feltOnGame(touch) {
    const [x, y] = nearestOnGame(touch.clientX, touch.clientY);
    return {
      identifier: touch.identifier, target: canvas, clientX: x, clientY: y, pageX: x + window.scrollX,
      pageY: y + window.scrollY, screenX: touch.screenX + (x - touch.clientX), screenY: touch.screenY + (y - touch.clientY),
    };
  }
  const fromBars = new Set();
  function passTouch(event) {
    const ours = function (list) {
      return Array.prototype.filter.call(list, function (t) { return fromBars.has(t.identifier); }).map(feltOnGame);
    };
    if (event.type === 'touchstart') {
      Array.prototype.forEach.call(event.changedTouches, function (t) { fromBars.add(t.identifier); });
    }
    const changed = ours(event.changedTouches);
    if (event.type === 'touchend' || event.type === 'touchcancel') {
      Array.prototype.forEach.call(event.changedTouches, function (t) { fromBars.delete(t.identifier); });
    }
    if (changed.length === 0) {
      return;
    }
    event.preventDefault();
    const down = ours(event.touches);
    const felt = new Event(event.type, { bubbles: false, cancelable: true });
    Object.defineProperties(felt, {
      touches: { value: down }, targetTouches: { value: down }, changedTouches: { value: changed },
    });
    canvas.dispatchEvent(felt);
  }
  function passMouse(event) {
    if (event.type === 'mousemove' && (event.buttons & 1) === 0) {
      return;
    }
    const [x, y] = nearestOnGame(event.clientX, event.clientY);
    // The game takes a button's place from the mouse's last move, which the bars kept to themselves.
    const types = event.type === 'mousedown' ? ['mousemove', 'mousedown'] : [event.type];
    for (const type of types) {
      canvas.dispatchEvent(new MouseEvent(type, {
        clientX: x, clientY: y, screenX: event.screenX + (x - event.clientX), screenY: event.screenY + (y - event.clientY),
        button: event.button, buttons: event.buttons, bubbles: false, cancelable: true,
      }));
    }
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    stage.addEventListener(type, function (event) {
      if (event.target !== canvas) {
        passTouch(event);
      }
    }, { passive: false });
  }
  for (const type of ['mousedown', 'mousemove']) {
    stage.addEventListener(type, function (event) {
      if (event.target !== canvas) {
        passMouse(event);
      }
    });
  }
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

  // Browsers keep a page's sound off until a first touch (their autoplay rule): where this one does,
  // the game waits for that touch on its play button, so that the opening jingle is heard rather than
  // played into a silent context. The audio context made here to find out is the game's own (SDL
  // takes the one it finds in Module.SDL2), so that no second one is opened.
  function gameAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (args.includes('--mute') || !Context) {
      return null;
    }
    try {
      return new Context();
    } catch (e) {
      return null;
    }
  }
  function soundWaitsForATouch(audio) {
    if (audio === null) {
      return false;
    }
    if (typeof navigator.getAutoplayPolicy === 'function') {
      return navigator.getAutoplayPolicy(audio) !== 'allowed';
    }
    return audio.state !== 'running';
  }
  let touchAwaited = false;
  function waitForTouch() {
    const audio = gameAudio();
    if (audio !== null) {
      Module.SDL2 = { audioContext: audio };
    }
    // A page that runs no game (no WebGL, a script it could not read) waits for nothing.
    if (airport.state !== 'loading' || Module.noInitialRun || !soundWaitsForATouch(audio)) {
      return;
    }
    touchAwaited = true;
    Module.addRunDependency('first-touch');
    // A click is a touch that lets the page start its sound (touchstart is not one); the sound and
    // the game start within it.
    start.addEventListener('click', function () {
      touchAwaited = false;
      start.hidden = true;
      audio.resume().catch(function () {});
      Module.removeRunDependency('first-touch');
      canvas.focus();
    }, { once: true });
  }

  // Once the game is on screen, the service worker keeps every file of it, so that the next start
  // needs no network (tools/web/service-worker writes sw.js with the build's files and version).
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) {
      return;
    }
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      airport.offlineReady = true;
    }, function (error) {
      airport.problems.push('offline: ' + error);
      console.warn('airport-trip: the game cannot be kept for offline play here (' + error + ')');
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountSettings, fetchScript, waitForTouch],
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    setStatus: function (text) {
      const bytes = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (bytes && Number(bytes[2]) > 0) {
        showProgress(0.9 * Number(bytes[1]) / Number(bytes[2]));
      }
    },
    monitorRunDependencies: function (left) {
      // Everything is in but the first touch: the play button takes it.
      if (left === 1 && touchAwaited && airport.state === 'loading') {
        showProgress(1);
        loading.hidden = true;
        start.hidden = false;
        airport.state = 'waiting-for-touch';
      }
    },
    onRuntimeInitialized: function () {
      showProgress(1);
      if (airport.state === 'loading' || airport.state === 'waiting-for-touch') {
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
      loading.hidden = true;
      console.log('airport-trip: first frame ' + Math.round(airport.firstFrameMs) + ' ms after the page began to load');
      keepForOffline();
    },
    sceneShown: function (name) {
      airport.scene = name;
    },
    settingsWritten: keepSettings,
    gameEnded: function (status) {
      airport.status = status;
      airport.state = 'ended';
      say(status === 0 ? 'The game has ended. Reload the page to play again.'
                       : 'The game stopped (status ' + status + '); the browser\'s console says why.');
    },
  };

  // The downloads start before the look for WebGL, which takes a while on a slow GPU driver; the
  // scripts run only after it.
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

  if (!hasWebGL()) {
    airport.state = 'no-webgl';
    Module.noInitialRun = true;
    say('This browser cannot show the game: WebGL is turned off or not supported here. ' +
        'Turn on WebGL (or hardware acceleration) in the browser\'s settings, or open the page in another browser.');
  }
})();
