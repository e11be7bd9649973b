#!/usr/bin/env bash
# Fails, listing the files, when a C++ source does not match .clang-format; with --fix,
# formats them in place. The style is clang-format 14's, as Debian 12 ships it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh test
# A list that cannot be made, or holds nothing, would let the check pass unchecked.
listed=$(git ls-files '*.cpp' '*.h') || {
  echo "check-format.sh: cannot list the sources with git (not a git checkout?)" >&2
  exit 1
}
mapfile -t files <<<"$listed"
if [ -z "$listed" ]; then
  echo "check-format.sh: git lists no C++ sources to check" >&2
  exit 1
fi
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted (scripts/check-format.sh --fix):\n' >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
