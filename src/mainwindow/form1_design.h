#pragma once
// The main window's controls as designed. Index 0 of each control array is its
// template; the other elements are copied from it at load. Its labels put their line
// of text in the middle of their boxes.

#include <QtGlobal>

#include "design.h"
#include "game_state.h"

namespace tavrelo::design {

inline constexpr Twips kForm1Client{0, 0, 6705, 5265};  // 447 × 351 px

// The first level's caption; Load shows it in the program's language (level.h).
inline constexpr Control kaisi =
    button("kaisi", kLevels[0].startCaption, {120, 120, 1092, 372}, 10.5);
inline constexpr Control jikuh =
    button("jikuh", kOneToEightCaptions.shown, {1320, 120, 852, 372}, 10.5);
inline constexpr Control hyouka =
    button("hyouka", QT_TRANSLATE_NOOP("tavrelo::Form1", "評価"), {2280, 120, 612, 372}, 10.5);
inline constexpr Control itiran =
    button("itiran", QT_TRANSLATE_NOOP("tavrelo::Form1", "一覧"), {3000, 120, 612, 372}, 10.5);
inline constexpr Control owari =
    button("owari", QT_TRANSLATE_NOOP("tavrelo::Form1", "終了"), {3720, 120, 612, 372}, 10.5);
inline constexpr Control sakusei =
    button("sakusei", QT_TRANSLATE_NOOP("tavrelo::Form1", "作成"), {120, 600, 612, 372}, 10.5);
inline constexpr Control kigou = button("kigou_0", "Ａ", {4800, 840, 492, 372}, 12);

// One designed control two lines, kept by hand. Numbers about x stand on dark red,
// numbers about y on navy.
// clang-format off
inline constexpr Control jikan{"jikan", Kind::Label, "Time: 0:00:00", {4680, 120, 1560, 276},
                               kNavy, kWhite, 13.5, Align::Left, Line::Middle, Fit::Auto};
inline constexpr Control Label1{"Label1", Kind::Label, "ｘ", {5520, 480, 144, 276},
                                kGreen, kWhite, 13.5, Align::Left, Line::Middle, Fit::Auto};
inline constexpr Control Label2{"Label2", Kind::Label, "ｙ", {6120, 480, 132, 276},
                                kGreen, kWhite, 13.5, Align::Left, Line::Middle, Fit::Auto};
inline constexpr Control L1{"L1_0", Kind::Label, "（", {5280, 840, 132, 372},
                            kGreen, kWhite, 16.5, Align::Left, Line::Middle};
inline constexpr Control kix{"kix_0", Kind::Label, "１", {5400, 840, 492, 372},
                             kDarkRed, kWhite, 13.5, Align::Centre, Line::Middle};
inline constexpr Control L2{"L2_0", Kind::Label, "，", {5880, 840, 132, 372},
                            kGreen, kWhite, 16.5, Align::Left, Line::Middle};
inline constexpr Control kiy{"kiy_0", Kind::Label, "－１", {6000, 840, 492, 372},
                             kNavy, kWhite, 13.5, Align::Centre, Line::Middle};
inline constexpr Control L3{"L3_0", Kind::Label, "）", {6480, 840, 132, 372},
                            kGreen, kWhite, 16.5, Align::Left, Line::Middle};
inline constexpr Control tsu{"tsu_0", Kind::Label, "１", {144, 3960, 204, 276},
                             kNavy, kWhite, 13.5, Align::Centre, Line::Middle, Fit::Auto};
inline constexpr Control ysu{"ysu_0", Kind::Label, "１", {984, 4800, 204, 276},
                             kDarkRed, kWhite, 13.5, Align::Centre, Line::Middle, Fit::Auto};
// Border cells are magenta and inner cells light cyan; the template is grey.
inline constexpr Control bo{"bo_0", Kind::Label, "Ａ", {480, 4320, 372, 372},
                            kGrey, kBlack, 19.5, Align::Centre, Line::Middle};
// clang-format on

// Tool rows stand 35 px apart; board cells leave 3 px between them.
constexpr double kToolRowPitch = 35.0;
constexpr double kCellGap = 3.0;

}  // namespace tavrelo::design
