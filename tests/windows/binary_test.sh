#!/usr/bin/env bash
# The Windows program as it ships: a 64-bit program with ASLR and DEP, whose C++ runtime, libgcc,
# winpthread, libssp, libpng and zlib are inside it, so that it needs no DLL but Windows' own
# (SDL2.dll it loads itself, from its folder); SDL2.dll, the same.
#
# Usage: binary_test.sh NUERATA_EXE SDL2_DLL
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
windows_dlls='^(ADVAPI32|GDI32|IMM32|KERNEL32|msvcrt|ole32|OLEAUT32|SHELL32|USER32|VERSION|WINMM|SETUPAPI)\.dll$'
for binary in "$@"; do
    headers=$(x86_64-w64-mingw32-objdump -p "$binary")
    grep -q 'file format pei-x86-64' <<<"$headers" || fail "$binary is not a 64-bit program"
    for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
        grep -q "$flag" <<<"$headers" || fail "$binary lacks $flag"
    done
    others=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | grep -Eiv "$windows_dlls" || true)
    [ -z "$others" ] || fail "$binary needs DLLs that do not come with Windows: $others"
done
echo "ok"
