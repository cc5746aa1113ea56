#!/usr/bin/env bash
# Filling the play folder, as scripts/play does before each run: the sample decks arrive and are
# refreshed when the build is newer, while the saved works and the player's own files stay as
# they were, byte for byte.
#
# Usage: play_folder_test.sh FILL_SCRIPT BUILD_FOLDER WORK_FOLDER
set -euo pipefail

fill=$1
build=$2
work=$3
play=$work/play

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$play"

# Saved works as the game leaves them (Shift-JIS, CR LF, a Ctrl-Z end mark), a deck of the
# player's own, and a stale copy of a sample deck from an older build.
printf '\r\n2026-12-20  9:05:07\r\n  \x83\x57\x83\x83\x83\x93\x83\x8b\x81\x46\x93\xfa\x81\x58\r\n\x81\x40\x94\x4c\r\n\x1a' >"$play/rata.txt"
printf 'genr\r\nmine\r\n' >"$play/mine.dat"
cp "$play/rata.txt" "$work/rata.expected"
cp "$play/mine.dat" "$work/mine.expected"
sample=$(basename "$(ls "$build"/decks/*.dat | head -n 1)")
printf 'old\r\n' >"$play/$sample"
touch -d '2000-01-01' "$play/$sample"

for run in 1 2; do
    "$fill" "$build" "$play" || fail "fill-play-folder failed on run $run"
    cmp -s "$play/rata.txt" "$work/rata.expected" || fail "rata.txt changed on run $run"
    cmp -s "$play/mine.dat" "$work/mine.expected" || fail "the player's deck changed on run $run"
    for deck in "$build"/decks/*.dat; do
        cmp -s "$deck" "$play/$(basename "$deck")" || fail "$(basename "$deck") not in the play folder"
    done
done

# A sample deck the player edited after the build is kept.
printf 'genr\r\nedited\r\n' >"$play/$sample"
touch -d 'tomorrow' "$play/$sample"
"$fill" "$build" "$play"
grep -q edited "$play/$sample" || fail "an edited deck copy was overwritten"

rm -rf "$work"
echo "ok"
