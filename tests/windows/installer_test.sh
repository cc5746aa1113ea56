#!/usr/bin/env bash
# The installer in wine, as a player without administrator's rights runs it: /S installs the
# program's files in %LOCALAPPDATA%\Programs\nuerata, its shortcut in the user's Start menu and
# its uninstall key in HKCU; the installed program runs; the uninstaller (/S) takes all of that
# back and keeps the player's game folder %APPDATA%\nuerata.  In a wine prefix of its own.
#
# Usage: installer_test.sh SETUP_EXE WORK_FOLDER
set -euo pipefail
setup=$(realpath "$1")
work=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A 64-bit program that asks for no administrator's rights.
x86_64-w64-mingw32-objdump -f "$setup" | grep -q 'file format pei-x86-64' ||
    fail "the installer is not a 64-bit program"
grep -aq 'level="asInvoker"' "$setup" || fail "the installer asks for more than the user's rights"

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot --init >/dev/null 2>&1
user=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
program=$user/AppData/Local/Programs/nuerata
shortcut="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/nuerata.lnk"
games=$user/AppData/Roaming/nuerata
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\nuerata'

wine "$setup" /S
wineserver -w
for file in nuerata.exe SDL2.dll README.md LICENSE uninstall.exe decks/bouken.dat \
    licences/SDL2.txt licences/libpng.txt licences/zlib.txt; do
    [ -f "$program/$file" ] || fail "$file was not installed"
done
[ -f "$shortcut" ] || fail "no shortcut in the Start menu"
wine reg query "$key" /v UninstallString | tr -d '\r' | grep -q 'uninstall.exe' ||
    fail "no uninstall key: $(wine reg query "$key" 2>&1)"
version=$(wine "$program/nuerata.exe" --version | head -1)
[[ $version == "nuerata "* ]] || fail "the installed program says: $version"

# The player's works and decks, kept through the uninstall.
mkdir -p "$games"
printf 'works\r\n' >"$games/rata.txt"
wine "$program/uninstall.exe" /S
wineserver -w  # the uninstaller runs on from a copy of itself
[ ! -e "$program" ] || fail "left behind: $(find "$program")"
[ ! -e "$shortcut" ] || fail "the shortcut was left"
if wine reg query "$key" >/dev/null 2>&1; then
    fail "the uninstall key was left"
fi
[ "$(cat "$games/rata.txt")" = $'works\r' ] || fail "the player's works are gone"
echo "ok"
