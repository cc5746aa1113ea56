#!/bin/sh
# Runs a Windows program in wine with a folder on a read-only file system: FOLDER, holding
# rata.txt and a.dat, is mounted read-only in a mount namespace of the program's own and named to
# it in NUERATA_READ_ONLY_FOLDER.  Windows' read-only attribute and wine's file modes stop no one
# who runs as root; a read-only mount stops everyone.  wine opens files in its server, so the
# program has a wine prefix of its own, whose server starts inside the namespace and is stopped
# with the program.  Exits 77 (skipped) where no namespace can be made.
#   Usage: read_only_folder.sh FOLDER WINE_PREFIX PROGRAM [ARGUMENT]...
set -eu
folder=$1
prefix=$2
shift 2
rm -rf "$folder"
mkdir -p "$folder"
printf 'works\r\n' >"$folder/rata.txt"
printf 'genr\r\n' >"$folder/a.dat"
unshare -m true 2>/dev/null || { echo "no mount namespace here: skipped"; exit 77; }
WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= NUERATA_READ_ONLY_FOLDER=$folder
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES NUERATA_READ_ONLY_FOLDER
unset DISPLAY
exec unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" || exit 1
    status=0
    wine "$@" || status=$?
    wineserver -k 2>/dev/null || true
    exit $status' "$folder" "$@"
