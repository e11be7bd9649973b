#!/usr/bin/env bash
# Serves the site scripts/build-web.sh made on this machine only, and prints its address:
#   scripts/serve-web.sh [SITE-DIR [PORT]]      (build-web/site, 8080)
# Any static server does; this one is Python's, taught the WebAssembly type that
# browsers insist on. The service worker runs on http:// only at localhost/127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build-web/site}
port=${2:-8080}
[ -f "$site/index.html" ] || { echo "$0: no site in $site: run scripts/build-web.sh" >&2; exit 1; }
echo "Tavrelo: http://127.0.0.1:$port/ (Ctrl-C stops it)"
exec /usr/bin/python3 -c '
import functools, http.server, sys
handler = http.server.SimpleHTTPRequestHandler
handler.extensions_map = {**handler.extensions_map, ".wasm": "application/wasm",
                          ".webmanifest": "application/manifest+json"}
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])),
    functools.partial(handler, directory=sys.argv[1])).serve_forever()
' "$site" "$port"
