#!/usr/bin/env bash
# The subcommands of nuerata.exe in wine answer as the Linux program does: the same output,
# errors and exit status, byte for byte, and the same files written, for files in a folder
# named 冒険 given on the command line.  Their output goes to a pipe here, which gets the UTF-8
# bytes as they are.
#
# Usage: subcommands_test.sh LINUX_PROGRAM WINDOWS_PROGRAM WINE_PREFIX WORK_FOLDER
set -euo pipefail

linux=$1
windows=$2
export WINEPREFIX=$3 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
work=$4
unset DISPLAY

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
for side in linux windows; do
    mkdir -p "$work/$side/冒険"
    # A deck source in UTF-8 with a phrase too long for a card, and saved works of two games.
    printf 'genr\n冒険\ndraw\n5\ncard\n森/川/山\n%s\n' \
        "とてもとてもとてもとてもとてもとてもとてもとても長いフレーズ" >"$work/$side/冒険/源.txt"
    printf '\r\n2026/01/02 03:04:05\r\n\x96\x60\x8c\xaf\r\n\x8e\x52\x82\xcc\x89\xcc\r\n' \
        >"$work/$side/冒険/rata.txt"
    printf 'old bytes' >"$work/$side/冒険/出来.dat"
done

# run SIDE NAME ARGUMENTS...: the program of SIDE run in its folder, its output, errors and exit
# status kept under NAME.
run() {
    local side=$1 name=$2
    shift 2
    local program=("$linux")
    [ "$side" = windows ] && program=(wine "$windows")
    local status=0
    (cd "$work/$side" && "${program[@]}" "$@" >"../$side-$name.out" 2>"../$side-$name.err" \
        </dev/null) || status=$?
    echo "$status" >"$work/$side-$name.status"
}

same() {  # same NAME ARGUMENTS...
    local name=$1
    shift
    run linux "$name" "$@"
    run windows "$name" "$@"
    for part in out err status; do
        cmp -s "$work/linux-$name.$part" "$work/windows-$name.$part" ||
            fail "nuerata $* differs in its $part: $(diff "$work/linux-$name.$part" \
                "$work/windows-$name.$part" | head -5)"
    done
}

same version --version
same import import 冒険/源.txt 冒険/出来.dat
cmp -s "$work/linux/冒険/出来.dat" "$work/windows/冒険/出来.dat" || fail "import wrote other bytes"
[ "$(cat "$work/windows/冒険/出来.dat")" != "old bytes" ] || fail "import left the old file"
same check check 冒険/出来.dat 冒険/無い.dat
[ "$(cat "$work/linux-check.status")" = 1 ] || fail "check found nothing"
same works works 冒険/rata.txt
grep -q 冒険 "$work/windows-works.out" || fail "works printed no genre: $(cat "$work/windows-works.out")"
same image works --image=冒険/作品.png 冒険/rata.txt
cmp -s "$work/linux/冒険/作品.png" "$work/windows/冒険/作品.png" || fail "the pictures differ"
same text works --text --index=1 冒険/rata.txt
same usage works --since=yesterday
[ "$(cat "$work/windows-usage.status")" = 2 ] || fail "a usage error exits 2"
echo "ok"
