#!/usr/bin/env bash
# Puts the licence texts into the Windows folder: the game's own LICENSE.txt, and
# COPYRIGHT.txt, which names every file's licence as the Debian package's copyright file
# does and tells where Qt's source is, with the texts it refers to under licenses\.
#   scripts/windows/notices.sh FOLDER QT-KIT
# (scripts/windows/package.sh runs it.) The texts get Windows line ends.
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=$1
record=$2/qt-source
[ -f "$record/built.txt" ] || {
  echo "error: the Qt kit $2 records no source; build it again (remove it)" >&2
  exit 1
}
qt_version=$(sed -n 's/^version: //p' "$record/built.txt")
version_of() { dpkg-query -W -f='${Version}' "$1"; }
runtime=gcc-mingw-w64-x86-64-posix-runtime
threads=mingw-w64-x86-64-dev
translations=qt6-translations-l10n
windows_text() { sed 's/\r*$/\r/' "$@"; }

mkdir -p "$folder/licenses"
windows_text LICENSE >"$folder/LICENSE.txt"
windows_text "$record/LGPL-3.0-only.txt" >"$folder/licenses/LGPL-3.0.txt"
windows_text "$record/GPL-3.0-only.txt" >"$folder/licenses/GPL-3.0.txt"
windows_text "$record/debian-copyright" >"$folder/licenses/qt6-base-copyright.txt"
windows_text /usr/share/doc/gcc-mingw-w64-base/copyright >"$folder/licenses/gcc-mingw-w64-copyright.txt"
windows_text "/usr/share/doc/$threads/copyright" >"$folder/licenses/mingw-w64-copyright.txt"

# The winpthreads licence, as that copyright file words it.
expat=$(sed -n '/^License: expat$/,/^$/p' "/usr/share/doc/$threads/copyright" | sed '1d;$d')
qt_files=$(cd "$folder" && find . -name 'Qt6*.dll' -o -path './plugins/*.dll' | sed 's|^\./||' |
  LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')

{
  cat <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tavrelo for Windows
Comment: Every file of this folder, its authors and its licence. The texts named
 here are in this folder: LICENSE.txt and the folder licenses.

Files: tavrelo.exe qt.conf
Copyright: 2026 The Tavrelo developers
License: MIT
 The text is in LICENSE.txt.

Files: $qt_files
Copyright: The Qt Company Ltd. and other contributors
License: LGPL-3.0-only
 Qt $qt_version (Debian's version string), the Qt Core, Gui and Widgets libraries
 and the windows platform and style plugins. The text of the licence is in
 licenses/LGPL-3.0.txt, which adds to the GNU General Public License in
 licenses/GPL-3.0.txt. Qt's own copyright file, with the notices of what Qt holds
 from others (zlib, libpng, PCRE2, HarfBuzz, FreeType, double-conversion, md4c and
 more), is licenses/qt6-base-copyright.txt.
 .
 tavrelo.exe loads these libraries from this folder: you may put a Qt 6.4 of your
 own making, built with MinGW-w64 (the same compiler and its posix threads), in their
 place.
Comment: Where Qt's source is.
 The complete source of these libraries is Debian's source package qt6-base,
 version $qt_version, handed out beside this release in the folder qt6-base-source,
 with these SHA-256 sums:
EOF
  sed -n '/^files:/,/^patches/{/^  /p}' "$record/built.txt" | sed 's/^  / /'
  cat <<EOF
 The same files are in Debian's archive,
 https://snapshot.debian.org/package/qt6-base/$qt_version/ .
 .
 "dpkg-source -x qt6-base_$qt_version.dsc" unpacks them and applies Debian's
 patches, in this order:
EOF
  sed -n '/^patches/,/^configure:/{/^  /p}' "$record/built.txt" | sed 's/^  /  /'
  cat <<EOF
 .
 The libraries were then built and installed with MinGW-w64, Qt's host tools of the
 same version doing moc, rcc and uic, by this configure line (PREFIX the install
 folder, tavrelo the game's source tree):
EOF
  echo "  $(sed -n '/^configure:/,${/^  /p}' "$record/built.txt" | sed 's/^  //' | tr '\n' ' ' | sed 's/ $//')"
  echo "  cmake --build build && cmake --install build"
  cat <<EOF

Files: translations/qtbase_ja.qm
Copyright: The Qt Company Ltd. and other contributors
License: LGPL-3.0-only
 Qt's Japanese texts, from Debian's package $translations, version
 $(version_of $translations), built from Debian's source package qt6-translations of
 that version: https://snapshot.debian.org/package/qt6-translations/ .

Files: libstdc++-6.dll libgcc_s_seh-1.dll
Copyright: Free Software Foundation, Inc.
License: GPL-3+ with GCC-exception-3.1
 The GNU C++ library and GCC's runtime library of MinGW-w64, from Debian's package
 $runtime, version $(version_of $runtime). They are under the GNU
 General Public License, version 3 or later (licenses/GPL-3.0.txt), with the GCC
 Runtime Library Exception, version 3.1, which lets programs compiled with GCC be
 handed out under terms of their own; its text, with the rest of GCC's notices, is in
 licenses/gcc-mingw-w64-copyright.txt.

Files: libwinpthread-1.dll
Copyright: 2011-2016 mingw-w64 project
           2010 Lockless Inc.
License: expat
 MinGW-w64's POSIX threads library, from Debian's package $threads, version
 $(version_of $threads). Its headers' BSD licence from Lockless Inc., and the
 rest of MinGW-w64's notices, are in licenses/mingw-w64-copyright.txt.
 .
$expat
EOF
} | windows_text >"$folder/COPYRIGHT.txt"
