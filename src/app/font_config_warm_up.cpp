#include "font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace tavrelo {

// FcInit only loads the configuration and the font caches; a failure there is Qt's to
// meet again and report.
FontConfigWarmUp::FontConfigWarmUp() : reading_([] { FcInit(); }) {}

void FontConfigWarmUp::finish() {
  if (reading_.joinable()) reading_.join();
}

}  // namespace tavrelo
