// The browser build's own parts on a page of their own, for pieces_test.py to drive
// through the DevTools protocol: the records kept by the browser (through RankingFile,
// as the results window keeps them), the faces the program carries, and names in code
// page 932 through the program's table. The page gets tavreloProbe, whose calls answer
// at once or, for a save, leave the outcome in tavreloProbe.outcome.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>
#include <memory>

#include "bundled_face.h"
#include "fonts.h"
#include "game_state.h"
#include "kept_records.h"
#include "name_codec.h"
#include "ranking_file.h"
#include "ranking_place.h"

namespace {

using emscripten::val;

tavrelo::Seiseki buffer;
std::unique_ptr<tavrelo::RankingFile> file;
QString directory;

val probe() { return val::global("tavreloProbe"); }

// Whether the start-up reading has ended, and how.
std::string readState() {
  const tavrelo::KeptRecords& kept = tavrelo::keptRecords();
  if (!kept.read) return "reading";
  return kept.refused ? "refused: " + kept.reason.toStdString() : "read";
}

// Opens the records as the results window does: "name|seconds" for each of the 30, or
// the reason they cannot be opened.
val openList() {
  file = std::make_unique<tavrelo::RankingFile>(directory, buffer);
  tavrelo::RankingList list;
  if (!file->yomikomi(list)) return val("not opened: " + file->errorString().toStdString());
  val records = val::array();
  for (int i = 0; i < tavrelo::kRecordCount; ++i)
    records.call<void>("push",
                       (list.rnkname[i] + u'|' + QString::number(list.rnkbyou[i])).toStdString());
  return records;
}

void finished(const std::string& outcome) {
  probe().set("outcome",
              outcome + (outcome == "saved" ? "" : ": " + file->errorString().toStdString()));
}

// The open list takes a new time with its name; tavreloProbe.outcome says how it ended.
void store(int category, int time, std::string name) {
  probe().set("outcome", val::null());
  file->store(tavrelo::RankingFile::NewEntry{category, static_cast<std::int16_t>(time),
                                             QString::fromStdString(name)},
              [](tavrelo::RankingFile::Stored stored) {
                finished(stored == tavrelo::RankingFile::Stored::Saved       ? "saved"
                         : stored == tavrelo::RankingFile::Stored::PushedOut ? "pushed out"
                                                                             : "failed");
              });
}

void blank() {
  probe().set("outcome", val::null());
  file->shokika([](bool blanked) { finished(blanked ? "saved" : "failed"); });
}

bool saving() { return file && file->saving(); }
void closeList() { file->close(); }

std::string encoded(std::string name) {
  const std::optional<QByteArray> bytes = tavrelo::encodeName(QString::fromStdString(name));
  return bytes ? bytes->toHex().toStdString() : "none";
}

std::string japaneseFaces() {
  return QFontDatabase::families(QFontDatabase::Japanese).join(u',').toStdString();
}

// Whether the designed face draws every character of `text` itself.
bool drawn(std::string text) {
  const QFontMetrics metrics(tavrelo::gothicFont(9));
  for (const QChar c : QString::fromStdString(text))
    if (!metrics.inFont(c)) return false;
  return true;
}

void loadWholeFace() { tavrelo::loadWholeBundledFace(); }

}  // namespace

EMSCRIPTEN_BINDINGS(tavrelo_pieces_probe) {
  emscripten::function("readState", &readState);
  emscripten::function("openList", &openList);
  emscripten::function("store", &store);
  emscripten::function("blank", &blank);
  emscripten::function("saving", &saving);
  emscripten::function("closeList", &closeList);
  emscripten::function("encoded", &encoded);
  emscripten::function("japaneseFaces", &japaneseFaces);
  emscripten::function("drawn", &drawn);
  emscripten::function("loadWholeFace", &loadWholeFace);
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrelo::installBundledFace();
  tavrelo::installDesignedFonts();
  directory = tavrelo::rankingPlace({}, {}).directory;
  QWidget window;  // Qt's loader waits for a window to show
  window.resize(200, 100);
  window.show();
  EM_ASM(globalThis.tavreloProbe = Module; Module.probeReady = true;);
  return app.exec();
}
