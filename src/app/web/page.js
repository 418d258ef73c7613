// The page side of the browser build (bundled into brindlecove.js): the data folder in the
// browser's storage (one tab writing at a time), leaving and coming back, the back gesture, the
// few start options the address may carry, and the events the page and its tests wait for.

Module.preRun = Module.preRun || [];
Module.output = [];
Module.print = function (line) {
  Module.output.push(line);
  console.log(line);
};
Module.printErr = function (line) {
  console.warn(line);
};

// The page's texts in the player's language (index.html); the key itself without the page.
Module.text = Module.text || function (key) { return key; };

// A line for the player at the top of the page, for a few seconds; `once` names a line told only
// once in this browser.
Module.tell = function (text, once) {
  try {
    if (once && localStorage.getItem('brindlecove-told-' + once)) return;
    if (once) localStorage.setItem('brindlecove-told-' + once, '1');
  } catch (e) {}
  var toast = document.getElementById('toast');
  Module.told = (Module.told || []).concat([text]);
  if (!toast) return;
  toast.textContent = text;
  toast.style.display = 'block';
  clearTimeout(Module.toastTimer);
  Module.toastTimer = setTimeout(function () { toast.style.display = 'none'; }, 6000);
};

// One tab writes the save at a time: the one holding the lock. A second tab says the game is open
// elsewhere and waits; "Play here" asks the first to save and step back (and takes the lock from it
// if it doesn't answer: a frozen tab). The tab that steps back stops writing, so a copy made from
// older progress never lands over newer.
var kLock = 'brindlecove-save';
var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel('brindlecove') : null;
Module.holdsSaveLock = !(navigator.locks && navigator.locks.request);
var releaseSaveLock = null;
function holdLock(lock, granted) {
  if (!lock) return false;
  Module.holdsSaveLock = true;
  granted();
  return new Promise(function (release) { releaseSaveLock = release; });
}
function lostLock() {
  Module.holdsSaveLock = false;
  releaseSaveLock = null;
  showElsewhere(true);
}
function showElsewhere(running) {
  var panel = document.getElementById('elsewhere');
  if (panel) panel.classList.add('shown');
  var button = document.getElementById('takeover');
  if (!button) return;
  button.onclick = function () {
    // A game that stepped back holds old progress in memory: it starts again from the storage.
    if (running) location.reload();
    else Module.takeOver();
  };
}
function takeLock(granted) {
  if (Module.holdsSaveLock) return granted();
  navigator.locks.request(kLock, {ifAvailable: true}, function (lock) {
    if (lock) return holdLock(lock, granted);
    showElsewhere(false);
    Module.takeOver = function () {
      if (channel) channel.postMessage('take-over');
      var stolen = setTimeout(function () {
        navigator.locks.request(kLock, {steal: true}, function (lock) { return holdLock(lock, granted); }).catch(function () {});
      }, 3000);
      navigator.locks.request(kLock, function (lock) {
        clearTimeout(stolen);
        if (Module.holdsSaveLock) return;
        return holdLock(lock, granted);
      }).catch(function () {});
    };
  }).catch(lostLock); // taken from us (stolen)
}
if (channel) {
  channel.onmessage = function (e) {
    if (e.data !== 'take-over' || !Module.holdsSaveLock) return;
    // Save what this tab holds, then let the other one have the storage.
    Module.pageAway(true);
    Module.whenStored(function () {
      var release = releaseSaveLock;
      lostLock();
      if (release) release();
    });
  };
}

// game.dat and settings.json live in IndexedDB: read back before main (once this tab holds the
// save lock), copied back after each write.
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  ENV.BRINDLECOVE_DATA_DIR = '/data';
  addRunDependency('data-folder');
  takeLock(function () {
    var panel = document.getElementById('elsewhere');
    if (panel) panel.classList.remove('shown');
    FS.syncfs(true, function (err) {
      if (err) {
        console.warn('brindlecove: no saved data read (' + err + ')');
        Module.tell(Module.text('page.noStorage'), 'no-storage');
      }
      removeRunDependency('data-folder');
    });
  });
  askToPersist();
});

// The browser may clear a site's storage when space runs low, unless it is asked to keep it.
function askToPersist() {
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persisted()
    .then(function (kept) { return kept || navigator.storage.persist(); })
    .then(function (kept) {
      Module.storagePersisted = kept;
      if (!kept) Module.tell(Module.text('page.notPersisted'), 'not-persisted');
    })
    .catch(function () {});
}

// One copy at a time; writes during a copy are taken by the next one. The copy is asynchronous, so
// a frame never waits for the browser's storage. A tab without the save lock writes nothing.
var dataCopyRunning = false;
var dataCopyAgain = false;
var afterStored = [];
Module.storingData = function () {
  return dataCopyRunning || dataCopyAgain;
};
Module.whenStored = function (f) {
  if (Module.storingData()) afterStored.push(f);
  else f();
};
Module.persistDataFolder = function () {
  if (!Module.holdsSaveLock) return;
  if (dataCopyRunning) {
    dataCopyAgain = true;
    return;
  }
  dataCopyRunning = true;
  FS.syncfs(false, function (err) {
    dataCopyRunning = false;
    if (err) console.warn('brindlecove: data not stored (' + err + ')');
    Module.dataStored = (Module.dataStored || 0) + 1;
    if (dataCopyAgain) {
      dataCopyAgain = false;
      Module.persistDataFolder();
      return;
    }
    var waiting = afterStored;
    afterStored = [];
    waiting.forEach(function (f) { f(); });
  });
};

// Leaving the page (hidden, frozen, closed): the game pauses a level and saves, and the save goes
// to the browser's storage; sound stops until the page is shown again.
Module.pageAway = function (away) {
  Module.away = away;
  if (Module._brindlecove_away) Module._brindlecove_away(away ? 1 : 0);
  var ctx = Module.SDL2 && Module.SDL2.audioContext;
  if (ctx && away && ctx.state === 'running') ctx.suspend();
  if (ctx && !away && ctx.state === 'suspended') ctx.resume();
};
document.addEventListener('visibilitychange', function () {
  Module.pageAway(document.visibilityState === 'hidden');
});
window.addEventListener('pagehide', function () { Module.pageAway(true); });
document.addEventListener('freeze', function () { Module.pageAway(true); });

// The back gesture: the page keeps a history entry of its own. Back pauses a level or closes the top
// panel (the game's back key); from the main menu it leaves the page. Browsers take an entry only
// after the player has touched the page.
function keepBackEntry() {
  if (history.state && history.state.brindlecove) return;
  history.pushState({brindlecove: true}, '');
}
['pointerdown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, keepBackEntry, {capture: true, once: true});
});
window.addEventListener('popstate', function () {
  if (Module.scene === 'Menu') {
    history.back();
    return;
  }
  keepBackEntry();
  if (Module._brindlecove_back) Module._brindlecove_back();
});

// Start options from the address, for tests and trying a level: ?start-at=World_1&frames=600
// &input=replays/World_1.input&report&stats. Only these; an input file comes from the page's own
// site and is written into the game's memory before main.
(function () {
  var query = new URLSearchParams(location.search);
  var args = [];
  if (query.get('start-at')) args.push('--start-at', query.get('start-at'));
  if (/^[0-9]+$/.test(query.get('frames') || '')) args.push('--frames', query.get('frames'));
  if (/^[0-9]+$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
  if (query.has('report')) args.push('--report');
  if (query.has('stats')) args.push('--stats', '/tmp/stats.json');
  var input = query.get('input');
  if (input) {
    var url = new URL(input, location.href);
    if (url.origin !== location.origin) throw new Error('brindlecove: input file from another site');
    args.push('--input', '/tmp/input.txt');
    Module.preRun.push(function () {
      addRunDependency('input-file');
      fetch(url.href)
        .then(function (r) {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.text();
        })
        .then(function (text) {
          FS.writeFile('/tmp/input.txt', text);
          removeRunDependency('input-file');
        })
        .catch(function (err) {
          console.warn('brindlecove: input file ' + url.href + ': ' + err);
          removeRunDependency('input-file');
        });
    });
  }
  Module.arguments = args;
})();

Module.onGameEvent = function (name) {
  if (name === 'firstFrame') Module.firstFrameMs = performance.now();
  if (name.startsWith('language ')) {
    Module.gameLanguage = name.slice(9);
    if (Module.setPageLanguage) Module.setPageLanguage(Module.gameLanguage);
  }
  if (name.startsWith('scene ')) {
    Module.scene = name.slice(6);
    document.body.classList.toggle('menu', Module.scene === 'Menu');
  }
  if (name === 'runEnd') {
    Module.runEndMs = performance.now();
    try {
      Module.stats = JSON.parse(FS.readFile('/tmp/stats.json', {encoding: 'utf8'}));
    } catch (e) {}
    Module.runEnded = true;
  }
  document.dispatchEvent(new CustomEvent('brindlecove-' + name.split(' ')[0]));
};

// The share button: the browser's share sheet where it has one, else the clipboard. Both answer
// later, so the page tells the player what actually happened.
Module.shareText = function (subject, text) {
  var copy = function () {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      Module.tell(Module.text('page.noSharing'));
      return;
    }
    navigator.clipboard.writeText(text).then(
      function () { Module.tell(Module.text('share.copied')); },
      function (e) { Module.tell(Module.text('page.copyFailed', {error: (e && e.message) || e})); });
  };
  var data = subject ? {title: subject, text: text} : {text: text};
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    navigator.share(data).then(
      function () { Module.tell(Module.text('page.shared')); },
      function (e) {
        if (e && e.name === 'AbortError') Module.tell(Module.text('page.notShared'));
        else copy();
      });
  } else {
    copy();
  }
};

// The game's state now, as JSON text: its report and where the interface is (for the page's tests).
Module.liveReport = function () {
  return Module._brindlecove_report ? UTF8ToString(Module._brindlecove_report()) : '';
};

// The save as a file: exported from the browser's storage, and imported back only when the game's
// own save reader accepts it, by the tab that writes the save; the page then starts again from it.
Module.exportSave = function () {
  var bytes;
  try {
    bytes = FS.readFile('/data/game.dat');
  } catch (e) {
    Module.tell(Module.text('page.nothingToExport'));
    return null;
  }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = 'brindlecove-game.dat';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  return bytes;
};
Module.importSave = function (bytes) {
  if (!Module.holdsSaveLock) {
    Module.tell(Module.text('page.importElsewhere'));
    return false;
  }
  FS.writeFile('/tmp/import.dat', new Uint8Array(bytes));
  var sp = stackSave();
  var good = Module._brindlecove_checkSave(allocateUTF8OnStack('/tmp/import.dat')) === 1;
  stackRestore(sp);
  FS.unlink('/tmp/import.dat');
  if (!good) {
    Module.tell(Module.text('page.notASave'));
    return false;
  }
  // The game stops first (its records in memory are older than the file now), then the file is
  // written beside the save and renamed over it, as the game writes it.
  if (Module.pauseMainLoop) Module.pauseMainLoop();
  FS.writeFile('/data/game.dat.import', new Uint8Array(bytes));
  FS.rename('/data/game.dat.import', '/data/game.dat');
  Module.importedSave = true;
  Module.persistDataFolder();
  Module.whenStored(function () { location.reload(); });
  return true;
};
