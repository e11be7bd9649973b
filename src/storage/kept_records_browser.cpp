// The IndexedDB value and the lock, reached through kept_records.js; its answers come
// back through the embind functions registered at the end.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <map>
#include <utility>

#include "kept_records.h"

namespace tavrelo {

namespace {

// One save under way, found by its number from replaceKeptRecords until it is answered or
// forgotten; `change` is emptied once it has run, while `done` stays for the outcome.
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

emscripten::val records() { return emscripten::val::module_property("tavreloRecords"); }

// The view covers the new buffer itself, so JavaScript's `set` fills its uninitialized bytes in
// place; the result no longer depends on `array`.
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

// Null tells the script there is nothing to keep: the save was forgotten, or its `change` has
// already run.
emscripten::val recordsChange(int id, emscripten::val current) {
  const auto found = replacements().find(id);
  if (found == replacements().end() || !found->second.change) return emscripten::val::null();
  QByteArray bytes = bytesOf(current);
  found->second.change(bytes);
  found->second.change = nullptr;
  return arrayOf(bytes);
}

void recordsReplaced(int id, emscripten::val bytes, std::string reason) {
  const auto found = replacements().find(id);
  // Before the lookup, because a save forgotten after its `change` ran may still have been kept,
  // and the bytes here must match it.
  if (reason.empty()) kept().bytes = bytesOf(bytes);
  if (found == replacements().end()) return;
  // Moved out and erased first, so `done` may start another save or forget this one without
  // touching an entry in use.
  const std::function<void(const QString&)> done = std::move(found->second.done);
  replacements().erase(found);
  done(QString::fromStdString(reason));
}

}  // namespace

void startReadingKeptRecords() {
  // Set before the reading starts, as rankingPlace uses it as soon as this returns.
  kept().place =
      QString::fromStdString(emscripten::val::global("location")["origin"].as<std::string>());
  records().call<void>("read");
}

const KeptRecords& keptRecords() { return kept(); }

int replaceKeptRecords(std::function<void(QByteArray&)> change,
                       std::function<void(const QString& reason)> done) {
  static int last = 0;
  const int id = ++last;
  // Stored before the script hears of the number, so its callbacks can find the entry. Numbers
  // count up from 1: the first two saves get 1 and 2.
  replacements()[id] = {std::move(change), std::move(done)};
  records().call<void>("replace", id);
  return id;
}

// Harmless for a number already answered, since erasing a missing key does nothing.
void forgetReplacement(int replacement) { replacements().erase(replacement); }

}  // namespace tavrelo

// The script calls these functions by the quoted names, so a name changed here must change there
// too.
EMSCRIPTEN_BINDINGS(tavrelo_kept_records) {
  emscripten::function("tavreloRecordsRead", &tavrelo::recordsRead);
  emscripten::function("tavreloRecordsChanged", &tavrelo::recordsChanged);
  emscripten::function("tavreloRecordsChange", &tavrelo::recordsChange);
  emscripten::function("tavreloRecordsReplaced", &tavrelo::recordsReplaced);
}
