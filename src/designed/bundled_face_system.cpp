// The desktop's faces are the system's: fonts.cpp finds an installed Japanese face.
#include "bundled_face.h"

namespace tavrelo {

void installBundledFace() {}
void loadWholeBundledFace() {}

}  // namespace tavrelo
