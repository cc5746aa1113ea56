#!/usr/bin/env bash
# Turns a deck source (UTF-8, LF) into a card data file as the game reads it: Shift-JIS (CP932)
# with CR LF line ends.  Fails, naming the line, when a character has no Shift-JIS code, so no
# deck is ever built with a character missing.
#
# Usage: convert-deck.sh SOURCE.txt OUTPUT.dat
set -euo pipefail
export LC_ALL=C
iconv=${ICONV:-iconv}

source=$1
output=$2
partial=$output.partial

# Editors may add a byte-order mark or CR LF line ends; the last line gets its newline.
normalized() {
    sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' -e '$a\' "$source"
}

report_unconvertible_lines() {
    local number=0 line
    while IFS= read -r line; do
        number=$((number + 1))
        if ! printf '%s' "$line" | "$iconv" -f UTF-8 -t CP932 >/dev/null 2>&1; then
            echo "$source:$number: a character here has no Shift-JIS code: $line" >&2
        fi
    done < <(normalized)
}

mkdir -p "$(dirname "$output")"
if ! normalized | "$iconv" -f UTF-8 -t CP932 | sed -e 's/$/\r/' >"$partial"; then
    rm -f "$partial" "$output"
    report_unconvertible_lines
    echo "$source: not converted" >&2
    exit 1
fi
mv "$partial" "$output"
