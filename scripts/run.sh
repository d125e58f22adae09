#!/usr/bin/env bash
# Starts the program from the build tree in a program directory of its own
# (build/home), made from the shipped files. Files already there (your
# settings, your data-file list) are never overwritten.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
home="$build/home"
mkdir -p "$home"
for f in "$root"/share/*; do
  name=$(basename "$f")
  [ -e "$home/$name" ] || cp "$f" "$home/$name"
done
# The help file and the tax table belong to the program: keep them current.
cp "$root/share/FINORAMA.HLP" "$root/share/TAX.TBL" "$home/"
bin=$(cd "$build" && pwd)/finorama
cd "$home"
exec "$bin"
