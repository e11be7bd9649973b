#!/usr/bin/env bash
# Packs FOLDER into ZIP so that the same files always give the same bytes: every entry
# dated at the last commit (SOURCE_DATE_EPOCH when set), the same modes, the names in
# byte order, and no extra fields (owners, Unix times).
#   scripts/windows/zip-folder.sh FOLDER ZIP
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=$(realpath "$1")
zip=$(realpath -m "$2")
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}
find "$folder" -type d -exec chmod 0755 {} + -o -type f -exec chmod 0644 {} +
find "$folder" -exec touch -h -d "@$epoch" {} +
rm -f "$zip"
cd "$(dirname "$folder")"
find "$(basename "$folder")" -type f | LC_ALL=C sort | TZ=UTC zip -q -9 -X -D -@ "$zip"
