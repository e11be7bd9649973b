// The IndexedDB value and the lock, reached from C++ through EM_JS; the page's answers
// come back through the embind functions registered at the end.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <map>
#include <utility>

#include "kept_records.h"

// One database "tavrelo", one store "files", the value under the ranking file's name.
// A replacement reads and writes in one read-write transaction, itself serialised with
// every other tab's, and within the lock as well where the browser has Web Locks (only
// pages served over HTTPS or from localhost have them). "strict" asks that the
// transaction end only once the value is on disk.
EM_JS(void, tavrelo_records_install, (), {
  const key = "zevko.rnk";
  const describe = e = > (e && e.name) ? e.name + ": " + e.message : String(e);
  const open = () = > new Promise((resolve, reject) = > {
                      if (!globalThis.indexedDB)
                        return reject(new Error("IndexedDB is not available here"));
                      const request = indexedDB.open("tavrelo", 1);
                      request.onupgradeneeded = () = > request.result.createObjectStore("files");
                      request.onsuccess = () = > resolve(request.result);
                      request.onerror = () = > reject(request.error);
                    });
  const channel = globalThis.BroadcastChannel ? new BroadcastChannel("tavrelo-records") : null;
  if (channel) channel.onmessage = event = > Module.tavreloRecordsChanged(event.data);
  const replaceIn = (db, id) =
      > new Promise((resolve, reject) = > {
          const transaction = db.transaction("files", "readwrite", {durability : "strict"});
          const files = transaction.objectStore("files");
          const current = files.get(key);
          let next = null;
          current.onsuccess = () = > {
            next = Module.tavreloRecordsChange(
                id, current.result instanceof Uint8Array ? current.result : new Uint8Array(0));
            if (next) files.put(next, key);
          };
          transaction.oncomplete = () = > resolve(next);
          transaction.onerror = () = > reject(transaction.error);
          transaction.onabort = () =
              > reject(transaction.error || new Error("the save was abandoned"));
        });
  Module.tavreloRecords = {read(){
      open()
          .then(db = > new Promise((resolve, reject) = >
                                                       {
                                                         const request =
                                                             db.transaction("files", "readonly")
                                                                 .objectStore("files")
                                                                 .get(key);
                                                         request.onsuccess = () =
                                                             > resolve(request.result instanceof
                                                                       Uint8Array
                                                                           ? request.result
                                                                           : new Uint8Array(0));
                                                         request.onerror = () =
                                                             > reject(request.error);
                                                       }))
          .then(bytes = > Module.tavreloRecordsRead(bytes, ""),
                e = > Module.tavreloRecordsRead(new Uint8Array(0), describe(e) || "refused"));
    },
    replace(id) {
  const run = () = > open().then(db = > replaceIn(db, id));
  const saved = navigator.locks ? navigator.locks.request("tavrelo " + key, run) : run();
  saved.then(
      next = >
             {
               if (next && channel) channel.postMessage(next);
               Module.tavreloRecordsReplaced(id, next || new Uint8Array(0), next ? "" : "-");
             },
      e = > Module.tavreloRecordsReplaced(id, new Uint8Array(0), describe(e) || "refused"));
    },
}
;
});

EM_JS(void, tavrelo_records_read, (), { Module.tavreloRecords.read(); });
EM_JS(void, tavrelo_records_replace, (int id), { Module.tavreloRecords.replace(id); });

namespace tavrelo {

namespace {

struct Replacement {
  std::function<void(QByteArray&)> change;
  std::function<void(const QString&)> done;
};

KeptRecords& kept() {
  static KeptRecords records;
  return records;
}

std::map<int, Replacement>& replacements() {
  static std::map<int, Replacement> pending;
  return pending;
}

QByteArray bytesOf(const emscripten::val& array) {
  const auto length = array["length"].as<size_t>();
  QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
  emscripten::val(
      emscripten::typed_memory_view(length, reinterpret_cast<unsigned char*>(bytes.data())))
      .call<void>("set", array);
  return bytes;
}

emscripten::val arrayOf(const QByteArray& bytes) {
  // A copy: the view into the program's memory lasts only while nothing grows it.
  return emscripten::val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(static_cast<size_t>(bytes.size()),
                                          reinterpret_cast<const unsigned char*>(bytes.data())));
}

void recordsRead(emscripten::val bytes, std::string reason) {
  KeptRecords& records = kept();
  records.read = true;
  records.refused = !reason.empty();
  records.reason = QString::fromStdString(reason);
  // Another tab's save may have come first; it is the newer.
  if (!records.refused && records.bytes.isEmpty()) records.bytes = bytesOf(bytes);
}

void recordsChanged(emscripten::val bytes) {
  if (!kept().refused) kept().bytes = bytesOf(bytes);
}

emscripten::val recordsChange(int id, emscripten::val current) {
  const auto found = replacements().find(id);
  if (found == replacements().end() || !found->second.change) return emscripten::val::null();
  QByteArray bytes = bytesOf(current);
  found->second.change(bytes);
  found->second.change = nullptr;
  return arrayOf(bytes);
}

// `reason` "-": nothing was asked to be kept, the replacement having been forgotten.
void recordsReplaced(int id, emscripten::val bytes, std::string reason) {
  const auto found = replacements().find(id);
  if (reason.empty()) kept().bytes = bytesOf(bytes);
  if (found == replacements().end()) return;
  const std::function<void(const QString&)> done = std::move(found->second.done);
  replacements().erase(found);
  done(QString::fromStdString(reason));
}

}  // namespace

void startReadingKeptRecords() {
  kept().place =
      QString::fromStdString(emscripten::val::global("location")["origin"].as<std::string>());
  tavrelo_records_install();
  tavrelo_records_read();
}

const KeptRecords& keptRecords() { return kept(); }

int replaceKeptRecords(std::function<void(QByteArray&)> change,
                       std::function<void(const QString& reason)> done) {
  static int last = 0;
  const int id = ++last;
  replacements()[id] = {std::move(change), std::move(done)};
  tavrelo_records_replace(id);
  return id;
}

void forgetReplacement(int replacement) { replacements().erase(replacement); }

}  // namespace tavrelo

EMSCRIPTEN_BINDINGS(tavrelo_kept_records) {
  emscripten::function("tavreloRecordsRead", &tavrelo::recordsRead);
  emscripten::function("tavreloRecordsChanged", &tavrelo::recordsChanged);
  emscripten::function("tavreloRecordsChange", &tavrelo::recordsChange);
  emscripten::function("tavreloRecordsReplaced", &tavrelo::recordsReplaced);
}
