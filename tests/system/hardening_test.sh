#!/usr/bin/env bash
# The game binary carries the hardening Debian asks of a package (lintian's
# hardening-no-fortify-functions, hardening-no-bindnow, hardening-no-relro): checked C library
# functions, stack protection, read-only relocations bound at start.
#
# Usage: hardening_test.sh BINARY
set -euo pipefail

binary=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

symbols=$(readelf -W --dyn-syms "$binary")
grep -Eq ' __[a-z_]+_chk(@|$)' <<<"$symbols" || fail "no fortified function is called"
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "no stack protection"
readelf -W -l "$binary" | grep -q 'GNU_RELRO' || fail "no RELRO segment"
readelf -W -d "$binary" | grep -Eq 'BIND_NOW|\(FLAGS_1\).*\bNOW\b' || fail "not bound at start"
echo "ok"
