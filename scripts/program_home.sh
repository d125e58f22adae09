#!/usr/bin/env bash
# Makes the program directory that make run starts the program in, from the
# shipped files in share/: a file the directory lacks is copied there; a file
# already there (your settings, your data-file list, your help file or tax
# table, your data) is never overwritten. When there is no data-file list yet,
# it names a demo year, made then by the program in <program directory>/demo.
#   scripts/program_home.sh PROGRAM_DIR PROGRAM
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${1:?the program directory}
bin=${2:?the program}
mkdir -p "$home"
home=$(cd "$home" && pwd)
if [ ! -e "$home/DFILE.DAT" ]; then
  [ -e "$home/demo" ] || "$bin" demo "$home/demo" >/dev/null
  printf '"%s"\r\n""\r\n' "$home/demo" > "$home/DFILE.DAT"
fi
for f in "$root"/share/*; do
  name=$(basename "$f")
  [ -e "$home/$name" ] || cp "$f" "$home/$name"
done
