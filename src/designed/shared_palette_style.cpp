#include "shared_palette_style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <deque>

namespace tavrelo {

namespace {

// The application's style, with every push button's palette swapped for the one shared
// palette of the same colours before it is painted; the colour group (active, inactive,
// disabled) stays the button's.
class SharedPaletteStyle : public QProxyStyle {
 public:
  SharedPaletteStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
      QStyleOptionButton shared = *button;
      shared.palette = sharedPalette(button->palette);
      shared.palette.setCurrentColorGroup(button->palette.currentColorGroup());
      QProxyStyle::drawControl(element, &shared, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

 private:
  // A window has few sets of button colours; past this many the palette is used as it
  // comes, so nothing here grows without bound.
  static constexpr std::size_t kMaxPalettes = 16;

  const QPalette& sharedPalette(const QPalette& palette) const {
    for (const QPalette& known : palettes_)
      if (known.cacheKey() == palette.cacheKey() || known == palette) return known;
    if (palettes_.size() == kMaxPalettes) return palette;
    palettes_.push_back(palette);
    return palettes_.back();
  }

  mutable std::deque<QPalette> palettes_;  // growing keeps the references handed out
};

}  // namespace

void paintWithSharedPalettes(QWidget& button) {
  // One style for the whole run, gone with the application object.
  static QPointer<SharedPaletteStyle> style;
  if (!style) {
    style = new SharedPaletteStyle;
    style->setParent(QCoreApplication::instance());
  }
  button.setStyle(style);
}

}  // namespace tavrelo
