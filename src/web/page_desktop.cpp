#include "page.h"

namespace tavrelo {

// A desktop program is no page.
void prepareForPage() {}
void attachToPage(Platform&) {}

}  // namespace tavrelo
