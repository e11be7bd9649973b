#include "form3.h"

namespace tavrelo {

Form3::Form3(Module1& shared, Platform& platform, const QString& directory, QWidget* parent)
    : QDialog(parent), shared_(shared), platform_(platform) {
  (void)directory;
}

}  // namespace tavrelo
