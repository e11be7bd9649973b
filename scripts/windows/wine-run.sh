#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in the Wine prefix WINE-PREFIX (made on
# first use), finding the DLLs of MinGW-w64 and those in DLL-FOLDER (the Qt kit's):
#   scripts/windows/wine-run.sh DLL-FOLDER WINE-PREFIX PROGRAM.exe [ARGUMENTS]
# ctest runs the Windows tests through it (CMAKE_CROSSCOMPILING_EMULATOR).
set -euo pipefail
dlls=$1
prefix=$2
shift 2
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:${dlls//\//\\};Z:${runtime//\//\\};Z:${threads//\//\\}"
exec wine "$@"
