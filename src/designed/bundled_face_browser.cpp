// The browser's Japanese face: the small subset from the program's resources, the larger
// one fetched by the page and handed back through embind.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

#include "bundled_face.h"

// The page fetches; the bytes come back to wholeFaceArrived, registered below.
// No arrow functions here: the formatter would split their "=>".
EM_JS(void, tavrelo_fetch_whole_face, (const char* address), {
  fetch(UTF8ToString(address))
      .then(function(response) {
        return response.ok ? response.arrayBuffer() : Promise.reject(response.status);
      })
      .then(function(buffer) { Module.tavreloWholeFaceArrived(new Uint8Array(buffer)); })
      .catch(function(reason) {
        console.warn("tavrelo: the face for every name character is not here:", reason);
      });
});

namespace tavrelo {

namespace {

// Beside the page; the service worker keeps it for offline starts.
constexpr char kWholeFaceAddress[] = "fonts/tavrelo-gothic-cp932.ttf";

int& builtInFace() {
  static int id = -1;
  return id;
}

void wholeFaceArrived(emscripten::val bytes) {
  const auto length = bytes["length"].as<size_t>();
  QByteArray face(static_cast<qsizetype>(length), Qt::Uninitialized);
  emscripten::val(
      emscripten::typed_memory_view(length, reinterpret_cast<unsigned char*>(face.data())))
      .call<void>("set", bytes);
  if (QFontDatabase::addApplicationFontFromData(face) < 0) return;
  // The same family, so every font already made now resolves to the larger face; its
  // glyphs for the texts already shown are the small one's, so nothing moves.
  if (builtInFace() >= 0) QFontDatabase::removeApplicationFont(builtInFace());
  builtInFace() = -1;
  for (QWidget* window : QApplication::topLevelWidgets()) window->update();
}

}  // namespace

void installBundledFace() {
  builtInFace() =
      QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tavrelo-gothic-texts.ttf"));
}

void loadWholeBundledFace() { tavrelo_fetch_whole_face(kWholeFaceAddress); }

}  // namespace tavrelo

EMSCRIPTEN_BINDINGS(tavrelo_bundled_face) {
  emscripten::function("tavreloWholeFaceArrived", &tavrelo::wholeFaceArrived);
}
