#!/usr/bin/env bash
# nuerata.exe loads SDL2.dll from its own folder alone: an SDL2.dll in the folder it plays in (the
# current folder) or in a folder of the search path is never loaded, so that none planted there
# runs.  Without one beside it, the game says so in one line and ends.
#
# Usage: sdl_folder_test.sh NUERATA_EXE SDL2_DLL WORK_FOLDER
set -euo pipefail
exe=$1
sdl=$2
work=$3
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset DISPLAY

rm -rf "$work"
mkdir -p "$work/program" "$work/play" "$work/path"
cp "$exe" "$work/program/nuerata.exe"
cp "$sdl" "$work/play/"
cp "$sdl" "$work/path/"
printf 'genr\r\n' >"$work/play/a.dat"
status=0
(cd "$work/play" && WINEPATH="$work/path" wine "$work/program/nuerata.exe" . \
    >"$work/output" 2>"$work/errors" </dev/null) || status=$?
[ "$status" = 1 ] || { echo "FAIL: exit status $status: $(cat "$work/errors")" >&2; exit 1; }
expected="nuerata: cannot open a window: SDL2.dll is not in the program's folder"
[ "$(tr -d '\r' <"$work/errors")" = "$expected" ] ||
    { echo "FAIL: it said: $(cat "$work/errors")" >&2; exit 1; }
echo "ok"
