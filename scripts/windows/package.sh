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
scripts/windows/notices.sh "$folder" "$qt"

# Qt's source goes beside the release, as the LGPL asks of whoever hands out its libraries.
rm -rf "$build/qt6-base-source"
mkdir "$build/qt6-base-source"
cp "$qt"/qt-source/qt6-base_* "$build/qt6-base-source/"

zip=$build/tavrelo-$version-windows-x64.zip
scripts/windows/zip-folder.sh "$folder" "$zip"

# What the installer ships, in the macros its script uses: each file removed and each
# folder removed when empty (the deepest first), each file's path tested, and the list
# of them written to the installed folder, where the next installer reads it.
files=$build/installer-files.nsh
(
  cd "$folder"
  shipped=$(find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g')
  echo '!macro REMOVE_SHIPPED'
  sed 's|.*|  Delete "$INSTDIR\\&"|' <<<"$shipped"
  find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
  echo '!macroend'
  echo '!macro IS_SHIPPED path label'
  sed 's|.*|  StrCmp ${path} "&" ${label}|' <<<"$shipped"
  echo '!macroend'
  echo '!macro WRITE_SHIPPED handle'
  sed 's|.*|  FileWriteUTF16LE ${handle} "&$\\r$\\n"|' <<<"$shipped"
  echo '!macroend'
) >"$files"
setup=$build/tavrelo-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$folder" -DOUTFILE="$setup" \
  -DICON="$PWD/packaging/icons/tavrelo.ico" -DFILES="$files" \
  -DSIZE="$(du -sk --apparent-size "$folder" | cut -f1)" packaging/windows/tavrelo.nsi
ls -l "$zip" "$setup" | awk '{print $5, $9}'
