#pragma once
// Work the first sight of a window need not wait for: it runs once the window has been
// painted for the first time and its picture handed to the window system.

#include <QWidget>
#include <functional>

namespace tavrelo {

void afterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace tavrelo
