// The page side of the browser build (bundled into brindlecove.js): the data folder in the
// browser's storage, the few start options the address may carry, and the events the page and its
// tests wait for.

Module.preRun = Module.preRun || [];
Module.output = [];
Module.print = function (line) {
  Module.output.push(line);
  console.log(line);
};
Module.printErr = function (line) {
  console.warn(line);
};

// game.dat and settings.json live in IndexedDB: read back before main, copied back after each write.
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  ENV.BRINDLECOVE_DATA_DIR = '/data';
  addRunDependency('data-folder');
  FS.syncfs(true, function (err) {
    if (err) console.warn('brindlecove: no saved data read (' + err + ')');
    removeRunDependency('data-folder');
  });
});

// One copy at a time; writes during a copy are taken by the next one. The copy is asynchronous, so
// a frame never waits for the browser's storage.
var dataCopyRunning = false;
var dataCopyAgain = false;
Module.storingData = function () {
  return dataCopyRunning || dataCopyAgain;
};
Module.persistDataFolder = function () {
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
    }
  });
};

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
  if (name.startsWith('scene ')) Module.scene = name.slice(6);
  if (name === 'runEnd') {
    Module.runEndMs = performance.now();
    try {
      Module.stats = JSON.parse(FS.readFile('/tmp/stats.json', {encoding: 'utf8'}));
    } catch (e) {}
    Module.runEnded = true;
  }
  document.dispatchEvent(new CustomEvent('brindlecove-' + name.split(' ')[0]));
};
