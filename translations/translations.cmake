# The program's texts are written in Japanese in its sources; each tavrelo_<language>.ts
# here gives them in one more language. `cmake --build build --target update_translations`
# brings the .ts files up to date with the sources (new texts come in unfinished, texts
# gone from the sources go); a test fails while any text has no translation.
set(TAVRELO_TS_FILES ${CMAKE_CURRENT_LIST_DIR}/tavrelo_en.ts)

# Debian's qt6-l10n-tools puts the tools in Qt's own bin directory. It has no CMake
# package (Qt6LinguistTools and its qt_add_translations come with qt6-tools-dev), so the
# build runs the two tools itself, as that function would.
set(tools_hints ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin)
find_program(TAVRELO_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${tools_hints} REQUIRED)
find_program(TAVRELO_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${tools_hints} REQUIRED)

# Tables in plain C++ (the verdicts' and the levels' words) mark their texts with a
# marker of their own name (src/engine/translatable.h).
set(TAVRELO_LUPDATE_OPTIONS -silent -locations none -source-language ja_JP
    -tr-function-alias QT_TRANSLATE_NOOP+=TAVRELO_TRANSLATABLE)
add_custom_target(update_translations
  COMMAND ${TAVRELO_LUPDATE} ${TAVRELO_LUPDATE_OPTIONS} -no-obsolete ${PROJECT_SOURCE_DIR}/src
          -ts ${TAVRELO_TS_FILES}
  VERBATIM)
