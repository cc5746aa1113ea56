#!/usr/bin/env bash
# scripts/install-deps with the package manager played by stand-ins: a package whose triggers
# are pending counts as installed, and apt waits for the lock and shows its progress.
#
# Usage: install_deps_test.sh SOURCE_FOLDER WORK_FOLDER
set -euo pipefail

source=$1
work=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/bin"
# dpkg-query answers the status each package has in $work/status (installed by default); apt-get
# and id write down how they were asked.
cat >"$work/bin/dpkg-query" <<STUB
#!/usr/bin/env bash
status=\$(grep "^\${@: -1} " "$work/status" | cut -d' ' -f2-)
printf '%s' "\${status:-install ok installed}"
STUB
cat >"$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
echo "\$*" >>"$work/apt-calls"
STUB
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin/"*

run() {
    rm -f "$work/apt-calls"
    PATH="$work/bin:$PATH" bash "$source/scripts/install-deps" play >"$work/output" 2>&1
}

printf 'libc-bin install ok triggers-pending\nmake install ok triggers-awaited\n' >"$work/status"
run || fail "install-deps failed: $(cat "$work/output")"
[ ! -e "$work/apt-calls" ] || fail "apt-get ran for installed packages: $(cat "$work/apt-calls")"

printf 'pcf2bdf deinstall ok config-files\n' >"$work/status"
run || fail "install-deps failed: $(cat "$work/output")"
expected='-o DPkg::Lock::Timeout=600 update
-o DPkg::Lock::Timeout=600 install -y --no-install-recommends pcf2bdf'
[ "$(cat "$work/apt-calls")" = "$expected" ] || fail "apt-get was asked: $(cat "$work/apt-calls")"
echo "ok"
