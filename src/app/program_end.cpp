#include "program_end.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace tavrelo {

int endProgram(int status) {
  // Qt 6.4's Wayland platform stops its two event-reading threads one after the other on
  // teardown. When the first is told to stop just after it was handed a prepared read, it
  // leaves without cancelling it, and the second then waits for that read for ever in
  // wl_display_read_events: on a busy machine the process stayed running, windowless,
  // after 終了. Nothing is kept on the way out (best times are saved as they are entered),
  // so the process ends here, before that teardown.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

}  // namespace tavrelo
