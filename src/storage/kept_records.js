// The ranking file's bytes in the page's IndexedDB, for kept_records_browser.cpp: one
// database "tavrelo", one store "files", the value under the file's name. Included in
// the program's script (--pre-js), where Module is the program; the answers go back to
// the functions kept_records_browser.cpp registers there.
//
// A replacement reads and writes in one read-write transaction, itself serialised with
// every other tab's, and inside the browser's lock of the records as well where it has
// Web Locks (pages served over HTTPS or from localhost). "strict" has the transaction end
// only once the value is on disk. Every tab hears of a new value on a broadcast channel.
Module["tavreloRecords"] = (function() {
  var key = "zevko.rnk";
  var channel = null;  // opened with the reading, once the program can take what it hears

  function describe(error) {
    return error && error.name ? error.name + ": " + error.message : String(error || "refused");
  }
  function bytesOf(value) {
    return value instanceof Uint8Array ? value : new Uint8Array(0);
  }
  function open() {
    return new Promise(function(resolve, reject) {
      if (typeof indexedDB === "undefined") throw new Error("IndexedDB is not available here");
      var request = indexedDB.open("tavrelo", 1);
      request.onupgradeneeded = function() {
        request.result.createObjectStore("files");
      };
      request.onsuccess = function() {
        resolve(request.result);
      };
      request.onerror = function() {
        reject(request.error);
      };
    });
  }
  function read(db) {
    return new Promise(function(resolve, reject) {
      var request = db.transaction("files", "readonly").objectStore("files").get(key);
      request.onsuccess = function() {
        resolve(bytesOf(request.result));
      };
      request.onerror = function() {
        reject(request.error);
      };
    });
  }
  // Null when the program no longer asks for the replacement: nothing is written.
  function replaceIn(db, id) {
    return new Promise(function(resolve, reject) {
      var transaction = db.transaction("files", "readwrite", {durability: "strict"});
      var files = transaction.objectStore("files");
      var current = files.get(key);
      var next = null;
      current.onsuccess = function() {
        next = Module["tavreloRecordsChange"](id, bytesOf(current.result));
        if (next) files.put(next, key);
      };
      transaction.oncomplete = function() {
        resolve(next);
      };
      transaction.onerror = function() {
        reject(transaction.error);
      };
      transaction.onabort = function() {
        reject(transaction.error || new Error("the save was abandoned"));
      };
    });
  }

  return {
    read: function() {
      if (typeof BroadcastChannel === "function") {
        channel = new BroadcastChannel("tavrelo-records");
        channel.onmessage = function(event) {
          Module["tavreloRecordsChanged"](event.data);
        };
      }
      open().then(read).then(
          function(bytes) {
            Module["tavreloRecordsRead"](bytes, "");
          },
          function(error) {
            Module["tavreloRecordsRead"](new Uint8Array(0), describe(error));
          });
    },
    replace: function(id) {
      function run() {
        return open().then(function(db) {
          return replaceIn(db, id);
        });
      }
      var saved = navigator.locks ? navigator.locks.request("tavrelo " + key, run) : run();
      saved.then(
          function(next) {
            if (!next) return;
            if (channel) channel.postMessage(next);
            Module["tavreloRecordsReplaced"](id, next, "");
          },
          function(error) {
            Module["tavreloRecordsReplaced"](id, new Uint8Array(0), describe(error));
          });
    },
  };
})();
