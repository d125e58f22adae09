#!/usr/bin/env bash
# Starts the program from the build tree in a program directory of its own
# (build/home), made from the shipped files. Files already there (your
# settings, your data-file list, your data) are never overwritten.
# On first use the data-file list names a demo year, made then in build/home/demo,
# so there is something to look at; create or select your own data file from
# the File menu whenever you like.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
home=$(mkdir -p "$build/home" && cd "$build/home" && pwd)
bin=$(cd "$build" && pwd)/finorama
if [ ! -e "$home/DFILE.DAT" ]; then
  printf '"%s"\r\n""\r\n' "$home/demo" > "$home/DFILE.DAT"
  [ -e "$home/demo" ] || "$bin" demo "$home/demo" >/dev/null
fi
for f in "$root"/share/*; do
  name=$(basename "$f")
  [ -e "$home/$name" ] || cp "$f" "$home/$name"
done
# The help file and the tax table belong to the program: keep them current.
cp "$root/share/FINORAMA.HLP" "$root/share/TAX.TBL" "$home/"
cd "$home"
FINORAMA_HOME="$home" exec "$bin"
