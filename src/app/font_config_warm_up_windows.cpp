#include "font_config_warm_up.h"

namespace tavrelo {

// Windows keeps its font list itself, and the browser has only the faces the program
// brings: there is no font configuration to read beforehand.
FontConfigWarmUp::FontConfigWarmUp() = default;

void FontConfigWarmUp::finish() {}

}  // namespace tavrelo
