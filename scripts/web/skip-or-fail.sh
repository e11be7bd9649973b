# Sourced by the web build's scripts. skip_or_fail REASON: where the web build cannot
# be had, it fails, unless TAVRELO_SKIP_WEB=1 (set only by hand, on a developer's
# machine) asks to skip it (exit 77).
skip_or_fail() {
  if [ "${TAVRELO_SKIP_WEB:-}" = 1 ]; then
    echo "SKIP: the web build: $1 (TAVRELO_SKIP_WEB=1)" >&2
    exit 77
  fi
  echo "$0: $1 (TAVRELO_SKIP_WEB=1 skips the web build on a developer's machine)" >&2
  exit 1
}
