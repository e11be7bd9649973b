#!/usr/bin/env bash
# Puts the cross-built game into a folder of its own with every DLL and plugin it needs,
# then makes a .zip of the folder and an installer for it:
#   scripts/windows/package.sh BUILD-DIR QT-KIT
# (scripts/build-windows.sh runs it after building BUILD-DIR/game.)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
qt=$2
version=$(sed -n 's/^project(tavrelo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
folder=$build/Tavrelo
rm -rf "$folder"
mkdir -p "$folder/plugins/platforms" "$folder/plugins/styles" "$folder/translations"

cp "$build/game/src/app/tavrelo.exe" "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/plugins/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/plugins/styles/"
# Qt's own texts (the buttons of its boxes, the text field's menu) in Japanese; the
# files are the same on every platform.
cp /usr/share/qt6/translations/qtbase_ja.qm "$folder/translations/"
# Plugins and translations beside the program, wherever the folder is put.
printf '[Paths]\nPrefix = .\n' >"$folder/qt.conf"

# The DLLs the program and its plugins load, and those they load in turn, taken from the
# Qt kit and MinGW-w64; any other is Windows's own.
compiler=x86_64-w64-mingw32-g++-posix
dll_folders=("$qt/bin" "$(dirname "$($compiler -print-file-name=libstdc++-6.dll)")"
  "$(dirname "$($compiler -print-file-name=libwinpthread-1.dll)")")
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder/tavrelo.exe" "$folder"/plugins/*/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [ -e "$folder/$dll" ] && continue
    for dir in "${dll_folders[@]}"; do
      if [ -e "$dir/$dll" ]; then
        cp "$dir/$dll" "$folder/"
        pending+=("$folder/$dll")
        break
      fi
    done
  done
done
x86_64-w64-mingw32-strip "$folder"/*.exe "$folder"/*.dll "$folder"/plugins/*/*.dll

zip=$build/tavrelo-$version-windows-x64.zip
rm -f "$zip"
(cd "$build" && zip -qr9 "$zip" Tavrelo)

# The uninstaller removes exactly the files installed, then the folders if left empty.
list=$build/uninstall-files.nsh
(cd "$folder" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|') >"$list"
setup=$build/tavrelo-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DOUTFILE="$setup" -DFILELIST="$list" \
  packaging/windows/tavrelo.nsi
ls -l "$zip" "$setup" | awk '{print $5, $9}'
