// The page's side of the game. Saved files live in a folder backed by
// IndexedDB; what the game writes there is copied into IndexedDB right after
// the frame that wrote it, and again when the page is hidden or closed.
var stormleafRoot = '/libsdl'; // SDL's per-user folder in the browser

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(stormleafRoot);
  FS.mount(IDBFS, {}, stormleafRoot);
  addRunDependency('stormleaf-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      // Never start over saves that could not be read: they would be written over.
      Module.stormleafFailed('The saved games in this browser could not be read (' + err + ').');
      return;
    }
    removeRunDependency('stormleaf-saves');
  });

  // Paths changed since the last copy into IndexedDB.
  var changed = new Set(), reconcile = false;
  var pathOf = function (a) {
    if (typeof a === 'string') return a;
    if (typeof a === 'number') {
      var s = FS.getStream(a);
      return s ? s.path : '';
    }
    return (a && a.path) || '';
  };
  var mine = function (p) { return p.indexOf(stormleafRoot + '/') === 0; };
  ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate', 'ftruncate'].forEach(function (name) {
    var inner = FS[name];
    FS[name] = function (a, b) {
      var result = inner.apply(this, arguments);
      var p = pathOf(a);
      if (mine(p)) changed.add(p);
      if (name === 'rename' && mine(b)) {
        changed.add(b);
        // A folder moved takes its files along: only a full pass finds them all.
        try { if (FS.isDir(FS.stat(b).mode)) reconcile = true; } catch (e) {}
      }
      return result;
    };
  });

  // The full pass compares every file with IndexedDB; slow, but complete.
  var syncing = false, again = false;
  var fullSync = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('stormleaf: could not keep the saved games: ' + err);
      if (again) {
        again = false;
        fullSync();
      }
    });
  };
  // The changed files go into IndexedDB in one transaction opened right away,
  // in the same turn as the frame that wrote them: a tab closed just after
  // still has them queued. Entries are IDBFS's own, so the next load reads them.
  Module.stormleafSync = function () {
    var db = IDBFS.dbs[stormleafRoot];
    if (!db || reconcile) {
      reconcile = false;
      changed.clear();
      fullSync();
      return;
    }
    if (!changed.size) return;
    var tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      changed.clear();
      fullSync();
      return;
    }
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    changed.forEach(function (path) {
      var node = null, stat = null;
      try {
        node = FS.lookupPath(path).node;
        stat = FS.stat(path);
      } catch (e) {}
      if (!node) store.delete(path);
      else if (FS.isDir(stat.mode)) store.put({ timestamp: stat.mtime, mode: stat.mode }, path);
      else if (FS.isFile(stat.mode))
        store.put({ timestamp: stat.mtime, mode: stat.mode,
                    contents: MEMFS.getFileDataAsTypedArray(node).slice() }, path);
    });
    changed.clear();
    tx.onerror = function () {
      console.error('stormleaf: could not keep the saved games: ' + tx.error);
      fullSync();
    };
    if (tx.commit) tx.commit();
  };
  Module.stormleafFrameDone = function () {
    if (!Module.stormleafFirstFrame) {
      Module.stormleafFirstFrame = performance.now();
      if (Module.stormleafShown) Module.stormleafShown();
    }
    Module.stormleafSync();
  };
  var hidden = function () {
    if (Module.calledRun) Module._stormleaf_page_hidden();
    Module.stormleafSync();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
});
