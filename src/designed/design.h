#pragma once
// How every window describes its designed controls: one row per control with its name,
// kind, caption, place in twips, colours, type size, alignment and sizing. The builder
// (designed_controls.h) turns a row into a widget; the colour table below is the only
// place a colour is written.

#include <cstdint>

namespace tavrelo::design {

constexpr double kTwipsPerPixel = 15.0;
constexpr double pixels(double twips) { return twips / kTwipsPerPixel; }

struct Twips {
  int left, top, width, height;
};

// The same place in pixels, fractions kept.
struct Pixels {
  double left, top, width, height;
};
constexpr Pixels inPixels(Twips t) {
  return {pixels(t.left), pixels(t.top), pixels(t.width), pixels(t.height)};
}

// Colours are written &H00BBGGRR: red is the low byte.
using Bgr = std::uint32_t;
inline constexpr Bgr kBlack = 0x00000000;
inline constexpr Bgr kWhite = 0x00FFFFFF;
inline constexpr Bgr kGreen = 0x00008000;
inline constexpr Bgr kNavy = 0x00800000;
inline constexpr Bgr kDarkRed = 0x00000040;
inline constexpr Bgr kGrey = 0x00808080;
inline constexpr Bgr kMagenta = 0x00FF00FF;
inline constexpr Bgr kLightCyan = 0x00FFFF00;
inline constexpr Bgr kYellow = 0x0000FFFF;
inline constexpr Bgr kRed = 0x000000FF;
inline constexpr Bgr kBlue = 0x00FF0000;
inline constexpr Bgr kDarkTeal = 0x00404000;
inline constexpr Bgr kLightGreen = 0x0080FF80;
inline constexpr Bgr kBoxBlue = 0x00FF8080;  // the ground of the text boxes
// Not a colour: the control keeps the toolkit's own (a button's face, a box's text).
// A text in kSystem on a designed ground is drawn in kBlack, the system's text of the
// design.
inline constexpr Bgr kSystem = 0x80000000;

enum class Kind : std::uint8_t { Button, Label, TextBox, Line };
enum class Align : std::uint8_t { Left, Centre };
// Where a label of fixed size puts its line of text: at its top, or in its middle.
enum class Line : std::uint8_t { Top, Middle };
// Fixed: the designed size. Auto: the size follows the text, left and top kept.
// Wrap: the designed size, the text broken into lines within its width.
enum class Fit : std::uint8_t { Fixed, Auto, Wrap };

inline constexpr double kWindowFont = 0;  // points: the window's own font

// A line is drawn along the top of its place; its height is 0.
struct Control {
  const char* name;
  Kind kind;
  const char* caption;
  Twips place;
  Bgr back = kSystem;
  Bgr fore = kSystem;
  double points = kWindowFont;  // the designed Japanese gothic face in this size
  Align align = Align::Left;
  Line line = Line::Top;
  Fit fit = Fit::Fixed;
};

// A command button in the system's colours.
constexpr Control button(const char* name, const char* caption, Twips place,
                         double points = kWindowFont) {
  return {name, Kind::Button, caption, place, kSystem, kSystem, points};
}

}  // namespace tavrelo::design
