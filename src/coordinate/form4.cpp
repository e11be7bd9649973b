#include "form4.h"

namespace tavrelo {

Form4::Form4(Module1& shared, Platform& platform, QWidget* mainWindow)
    : QDialog(mainWindow), shared_(shared), platform_(platform) {}

}  // namespace tavrelo
