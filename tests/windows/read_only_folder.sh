#!/bin/sh
# Runs a program with a folder on a read-only file system: FOLDER, holding rata.txt and a.dat,
# is mounted read-only in a mount namespace of the program's own and named to it in
# NUERATA_READ_ONLY_FOLDER.  Windows' read-only attribute and wine's file modes stop no one who
# runs as root; a read-only mount stops everyone.  Exits 77 (skipped) where no namespace can be
# made.
#   Usage: read_only_folder.sh FOLDER PROGRAM [ARGUMENT]...
set -eu
folder=$1
shift
rm -rf "$folder"
mkdir -p "$folder"
printf 'works\r\n' >"$folder/rata.txt"
printf 'genr\r\n' >"$folder/a.dat"
unshare -m true 2>/dev/null || { echo "no mount namespace here: skipped"; exit 77; }
exec unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" &&
    NUERATA_READ_ONLY_FOLDER="$0" exec "$@"' "$folder" "$@"
