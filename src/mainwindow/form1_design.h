#pragma once
// The main window's controls as designed: places in twips (15 to the pixel), colours
// as &H00BBGGRR, type sizes in points. Index 0 of each control array is its template;
// the other elements are copied from it at load.

#include <cstdint>

namespace tavrelo::design {

constexpr int kClientWidthTwips = 6705;   // 447 px
constexpr int kClientHeightTwips = 5265;  // 351 px

constexpr std::uint32_t kGreen = 0x00008000;
constexpr std::uint32_t kNavy = 0x00800000;     // numbers about y
constexpr std::uint32_t kDarkRed = 0x00000040;  // numbers about x
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kGrey = 0x00808080;
constexpr std::uint32_t kMagenta = 0x00FF00FF;    // border cells
constexpr std::uint32_t kLightCyan = 0x00FFFF00;  // inner cells

struct Twips {
  int left, top, width, height;
};

// The same place in pixels, fractions kept.
struct Pixels {
  double left, top, width, height;
};
constexpr Pixels inPixels(Twips t) {
  return {t.left / 15.0, t.top / 15.0, t.width / 15.0, t.height / 15.0};
}

struct ButtonDesign {
  const char* name;
  const char* text;
  Twips place;
  double points;
};

enum class Align { Left, Centre };
enum class Size { Fixed, Auto };

struct LabelDesign {
  const char* name;
  const char* text;
  Twips place;
  std::uint32_t back;
  std::uint32_t fore;
  double points;
  Align align;
  Size size;
};

inline constexpr ButtonDesign kaisi{"kaisi", "開始：初級", {120, 120, 1092, 372}, 10.5};
inline constexpr ButtonDesign jikuh{"jikuh", "1～8", {1320, 120, 852, 372}, 10.5};
inline constexpr ButtonDesign hyouka{"hyouka", "評価", {2280, 120, 612, 372}, 10.5};
inline constexpr ButtonDesign itiran{"itiran", "一覧", {3000, 120, 612, 372}, 10.5};
inline constexpr ButtonDesign owari{"owari", "終了", {3720, 120, 612, 372}, 10.5};
inline constexpr ButtonDesign sakusei{"sakusei", "作成", {120, 600, 612, 372}, 10.5};
inline constexpr ButtonDesign kigou{"kigou_0", "Ａ", {4800, 840, 492, 372}, 12};

inline constexpr LabelDesign jikan{"jikan", "Time: 0:00:00", {4680, 120, 1560, 276},
                            kNavy, kWhite, 13.5, Align::Left, Size::Auto};
inline constexpr LabelDesign Label1{"Label1", "ｘ", {5520, 480, 144, 276},
                             kGreen, kWhite, 13.5, Align::Left, Size::Auto};
inline constexpr LabelDesign Label2{"Label2", "ｙ", {6120, 480, 132, 276},
                             kGreen, kWhite, 13.5, Align::Left, Size::Auto};
inline constexpr LabelDesign L1{"L1_0", "（", {5280, 840, 132, 372},
                         kGreen, kWhite, 16.5, Align::Left, Size::Fixed};
inline constexpr LabelDesign kix{"kix_0", "１", {5400, 840, 492, 372},
                          kDarkRed, kWhite, 13.5, Align::Centre, Size::Fixed};
inline constexpr LabelDesign L2{"L2_0", "，", {5880, 840, 132, 372},
                         kGreen, kWhite, 16.5, Align::Left, Size::Fixed};
inline constexpr LabelDesign kiy{"kiy_0", "－１", {6000, 840, 492, 372},
                          kNavy, kWhite, 13.5, Align::Centre, Size::Fixed};
inline constexpr LabelDesign L3{"L3_0", "）", {6480, 840, 132, 372},
                         kGreen, kWhite, 16.5, Align::Left, Size::Fixed};
inline constexpr LabelDesign tsu{"tsu_0", "１", {144, 3960, 204, 276},
                          kNavy, kWhite, 13.5, Align::Centre, Size::Auto};
inline constexpr LabelDesign ysu{"ysu_0", "１", {984, 4800, 204, 276},
                          kDarkRed, kWhite, 13.5, Align::Centre, Size::Auto};
inline constexpr LabelDesign bo{"bo_0", "Ａ", {480, 4320, 372, 372},
                         kGrey, kBlack, 19.5, Align::Centre, Size::Fixed};

// Tool rows stand 35 px apart; board cells leave 3 px between them.
constexpr double kToolRowPitch = 35.0;
constexpr double kCellGap = 3.0;

inline constexpr const char* kStartCaptions[] = {"開始：初級", "開始：中級", "開始：上級"};

}  // namespace tavrelo::design
