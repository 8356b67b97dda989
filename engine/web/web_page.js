// The page's side of the game in a browser, run before the program starts:
// the canvas and its size, the save folder in the browser's storage and its
// lock, the first tap, and what the game tells the page. Module is
// emscripten's object for this program.

(function () {
  'use strict';

  // Where ovela_web_main.cpp looks for the save.
  var SAVE_FOLDER = '/save';
  // Changes reach the browser's storage at most this long after they are made.
  var SAVE_DELAY_MS = 1000;
  // A phone's screen has 3 or more device pixels to the CSS pixel; drawing
  // all of them each frame costs the GPU more than the eye gains.
  var MOST_PIXELS_PER_CSS_PIXEL = 2;
  var LOCK_NAME = 'ovela-save';
  var LOCK_WAIT_MS = 3000;

  var canvas = document.getElementById('canvas');
  var messageBox = document.getElementById('message');
  var messageText = document.getElementById('message-text');

  function showMessage(title, text) {
    messageBox.classList.remove('hidden');
    messageText.textContent = '';
    var heading = document.createElement('h1');
    heading.textContent = title;
    var body = document.createElement('p');
    body.textContent = text;
    messageText.appendChild(heading);
    messageText.appendChild(body);
  }

  // --- Flags: the address's query holds the command line, ?--scene=Ocean%201.
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (key.indexOf('--') !== 0) return;
    args.push(key);
    if (value !== '') args.push(value);
  });
  Module.arguments = args;
  Module.canvas = canvas;

  // --- The backing resolution: SDL sizes the canvas at the window's CSS size
  // times devicePixelRatio; the page caps the ratio it sees.
  (function capPixelRatio() {
    var owner = window;
    var descriptor = null;
    while (owner && !(descriptor = Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio'))) {
      owner = Object.getPrototypeOf(owner);
    }
    var read = descriptor && descriptor.get ? descriptor.get.bind(window) : function () { return 1; };
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(read() || 1, MOST_PIXELS_PER_CSS_PIXEL); }
    });
  })();
  Module.canvasCssWidth = function () { return Math.round(canvas.getBoundingClientRect().width); };
  Module.canvasCssHeight = function () { return Math.round(canvas.getBoundingClientRect().height); };

  // --- What the game tells the page.
  Module.firstFrameMs = 0;
  Module.framesDrawn = 0;
  Module.firstFrameDrawn = function () {
    Module.firstFrameMs = performance.now();
    messageBox.classList.add('hidden');
  };
  Module.frameDrawn = function () { Module.framesDrawn++; };
  Module.setAnswer = function () { Module.answer = Array.prototype.slice.call(arguments); };
  Module.gameEnded = function (code) { Module.exitCode = code; saveNow(); };
  Module.showFatalError = function (title, text) { showMessage(title, text); };
  Module.setStatus = function (text) {
    if (Module.firstFrameMs === 0 && text) messageText.textContent = text;
  };

  // --- Opening an address: a browser opens a tab only while it counts a
  // tap of the player's as the reason. The game hears of a tap a frame after
  // the browser's event, which most browsers still count; where the browser
  // does not, the tab opens inside the player's next tap.
  var pendingTab = null;
  function openTabNow(url) {
    var opened = window.open(url, '_blank', 'noopener,noreferrer');
    return opened !== null || !navigator.userActivation || navigator.userActivation.isActive;
  }
  Module.openTab = function (url) {
    var active = navigator.userActivation ? navigator.userActivation.isActive : false;
    if (active && openTabNow(url)) return;
    pendingTab = url;
  };
  function onTapEnded() {
    if (pendingTab === null) return;
    var url = pendingTab;
    pendingTab = null;
    openTabNow(url);
  }
  window.addEventListener('pointerup', onTapEnded, true);
  window.addEventListener('touchend', onTapEnded, true);

  // --- The first tap on a phone: the game takes the whole screen. (Sound
  // starts on the same tap: SDL resumes its audio on the first gesture.)
  var wentFullscreen = false;
  function onFirstTouch() {
    if (wentFullscreen) return;
    wentFullscreen = true;
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request) {
      try {
        var result = request.call(root, { navigationUI: 'hide' });
        if (result && result.catch) result.catch(function () {});
      } catch (ignored) { /* a browser that refuses keeps the page as it is */ }
    }
  }
  window.addEventListener('touchend', onFirstTouch, true);

  // --- The save folder on IndexedDB. Loaded before the program starts;
  // written back within a second of a change and when the page is hidden.
  var saveTimer = null;
  var saving = false;
  var changedWhileSaving = false;
  var saveReady = false;

  function saveNow() {
    if (!saveReady) return;
    if (saveTimer !== null) { clearTimeout(saveTimer); saveTimer = null; }
    if (saving) { changedWhileSaving = true; return; }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.error('The save could not be written to the browser\'s storage:', error);
      if (changedWhileSaving) { changedWhileSaving = false; saveSoon(); }
    });
  }
  function saveSoon() {
    if (saveTimer === null) saveTimer = setTimeout(saveNow, SAVE_DELAY_MS);
  }
  function inSaveFolder(path) {
    return typeof path === 'string' && path.indexOf(SAVE_FOLDER + '/') === 0;
  }
  // Every change to the folder passes through one of these.
  function watchChanges() {
    function wrap(name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(this, arguments);
        if (inSaveFolder(pathOf.apply(null, arguments))) saveSoon();
        return result;
      };
    }
    wrap('write', function (stream) { return stream && stream.path; });
    wrap('unlink', function (path) { return path; });
    wrap('rename', function (from) { return from; });
    wrap('truncate', function (path) { return path; });
    wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  }
  document.addEventListener('visibilitychange', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (document.visibilityState === 'hidden') {
      saveNow();
      if (audio && audio.state === 'running') audio.suspend();
    } else if (audio && audio.state === 'suspended') {
      audio.resume();
    }
  });
  window.addEventListener('pagehide', saveNow);

  // --- One game per save: the desktop holds a lock on the save folder, the
  // page a lock of the browser's, held until the page goes. A page served
  // to a phone over plain http has no Web Locks; there the tabs ask each
  // other over a broadcast channel.
  function takeLock(done) {
    if (navigator.locks && navigator.locks.request && typeof AbortController !== 'undefined') {
      // A tab that was just closed lets its lock go a moment after it has
      // gone: only a lock still held after LOCK_WAIT_MS is another game.
      var waiting = new AbortController();
      var timer = setTimeout(function () { waiting.abort(); }, LOCK_WAIT_MS);
      navigator.locks.request(LOCK_NAME, { signal: waiting.signal }, function () {
        clearTimeout(timer);
        done(true);
        return new Promise(function () {});
      }).catch(function (error) { done(!(error && error.name === 'AbortError')); });
      return;
    }
    if (typeof BroadcastChannel === 'undefined') { done(true); return; }
    var channel = new BroadcastChannel(LOCK_NAME);
    var heldElsewhere = false;
    channel.onmessage = function (event) {
      if (event.data === 'held') heldElsewhere = true;
    };
    channel.postMessage('who');
    setTimeout(function () {
      if (heldElsewhere) { channel.close(); done(false); return; }
      channel.onmessage = function (event) {
        if (event.data === 'who') channel.postMessage('held');
      };
      done(true);
    }, 300);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('save-folder');
    takeLock(function (ours) {
      if (!ours) {
        showMessage('Ovela is already running',
          'The game is open in another tab or window of this browser. ' +
          'Play it there, or close it and reload this page.');
        console.error('Ovela cannot start: the save is in use by another tab.');
        return;  // the dependency stays: the program never starts
      }
      FS.mkdir(SAVE_FOLDER);
      FS.mount(IDBFS, {}, SAVE_FOLDER);
      FS.syncfs(true, function (error) {
        if (error) console.error('The save could not be read from the browser\'s storage:', error);
        saveReady = true;
        watchChanges();
        removeRunDependency('save-folder');
      });
    });
  });
})();
