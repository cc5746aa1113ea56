#!/usr/bin/env bash
# The page's local server (scripts/serve-site, which scripts/web runs): files only, never a
# folder's listing; on a port that is taken, the next free one, and the address it really
# serves; a compressed copy beside a file sent only to a browser that accepts its encoding.
#
# Usage: serve_site_test.sh SERVE_SCRIPT WORK_FOLDER
set -euo pipefail

serve=$1
work=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/site/decks"
echo '<p>page</p>' >"$work/site/index.html"
echo 'genr' >"$work/site/decks/a.dat"
# Compressed copies as the build makes them, told apart by their bytes.
printf 'wasm' >"$work/site/game.wasm"
printf 'gzipped wasm' >"$work/site/game.wasm.gz"
printf 'brotli wasm' >"$work/site/game.wasm.br"
printf 'gzipped page' >"$work/site/index.html.gz"

# The status of a GET of `path` on `port`.
status_of() {
    python3 - "$1" "$2" <<'PY'
import sys, urllib.error, urllib.request
try:
    print(urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}{sys.argv[2]}").status)
except urllib.error.HTTPError as error:
    print(error.code)
PY
}

# A port held by another program: the server takes the next free one.
mkfifo "$work/held" "$work/served"
python3 -c 'import signal, socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1], flush=True); signal.pause()' >"$work/held" &
holder_pid=$!
trap 'kill "$holder_pid" 2>/dev/null || true' EXIT
read -r taken <"$work/held"
python3 -u "$serve" "$work/site" "$taken" >"$work/served" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" "$holder_pid" 2>/dev/null || true' EXIT
exec 3<"$work/served"
read -r line <&3
[[ $line =~ ^nuerata:\ http://127\.0\.0\.1:([0-9]+)/\ \(Ctrl-C\ stops\ the\ server\)$ ]] ||
    fail "the first line is '$line'"
port=${BASH_REMATCH[1]}
[ "$port" -gt "$taken" ] || fail "port $port served, though $taken was taken"

[ "$(status_of "$port" /)" = 200 ] || fail "/ is not served"
[ "$(status_of "$port" /decks/a.dat)" = 200 ] || fail "a file is not served"
[ "$(status_of "$port" /decks/)" = 404 ] || fail "a folder is listed"
[ "$(status_of "$port" /decks)" != 200 ] || fail "a folder is listed"

# What a GET with an Accept-Encoding header is answered with: the body's bytes, then the
# Content-Type, Content-Encoding and Vary headers.
python3 - "$port" <<'PY' || fail "compressed copies are not sent as asked"
import sys, urllib.request
cases = [
    # path, Accept-Encoding, body, type, encoding, vary
    ("/game.wasm", "gzip, deflate, br", b"brotli wasm", "application/wasm", "br", "Accept-Encoding"),
    ("/game.wasm", "gzip", b"gzipped wasm", "application/wasm", "gzip", "Accept-Encoding"),
    ("/game.wasm", "br;q=0, GZIP", b"gzipped wasm", "application/wasm", "gzip", "Accept-Encoding"),
    ("/game.wasm", "", b"wasm", "application/wasm", None, "Accept-Encoding"),
    ("/game.wasm", "deflate", b"wasm", "application/wasm", None, "Accept-Encoding"),
    ("/", "gzip", b"gzipped page", "text/html", "gzip", "Accept-Encoding"),
    ("/decks/a.dat", "gzip, br", b"genr\n", "application/octet-stream", None, None),
]
failed = False
for path, accepted, body, kind, encoding, vary in cases:
    request = urllib.request.Request(f"http://127.0.0.1:{sys.argv[1]}{path}",
                                     headers={"Accept-Encoding": accepted})
    with urllib.request.urlopen(request) as response:
        got = (response.read(), response.headers["Content-Type"],
               response.headers["Content-Encoding"], response.headers["Vary"])
    if got != (body, kind, encoding, vary):
        print(f"{path} with '{accepted}': {got}", file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
PY

# A port that is no number: one clear line.
if message=$(python3 "$serve" "$work/site" 80x 2>&1); then
    fail "a bad port is taken"
fi
[ "$message" = "scripts/web: the port must be a number from 1 to 65535, not '80x'" ] ||
    fail "a bad port says '$message'"
echo "ok"
