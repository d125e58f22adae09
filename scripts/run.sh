#!/usr/bin/env bash
# make run: builds the program alone, optimized with debug info, in a build
# directory of its own (build-run), and starts it in the program directory an
# installed program uses: FINORAMA_HOME when set, else ~/.finorama. Nothing of
# yours is kept in the build tree.
# The program directory is made from the shipped files; files already there
# (your settings, your data-file list, your data) are never overwritten. When
# there is no data-file list yet, it names a demo year, made then in
# <program directory>/demo, so there is something to look at; create or select
# your own data file from the File menu whenever you like.
#   scripts/run.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-run}
cd "$root"
scripts/deps.sh program

echo "Building the program, optimized with debug info, in $build/; then it starts."
mkdir -p "$build"
log="$build/build.log"
build_program() {
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINORAMA_TESTS=OFF -DFINORAMA_BENCH=OFF || return 1
  fi
  cmake --build "$build" -j "${JOBS:-2}" --target finorama
}
if ! build_program >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "The build failed; all of its output is in $log." >&2
  exit 1
fi
bin=$(cd "$build" && pwd)/finorama

home=${FINORAMA_HOME:-${HOME:?HOME is not set}/.finorama}
if [ ! -d "$home" ] && [ -d build/home ]; then
  echo "The program directory is now $home; the one make run used before, build/home, is left as it was."
fi
mkdir -p "$home"
home=$(cd "$home" && pwd)
if [ ! -e "$home/DFILE.DAT" ]; then
  [ -e "$home/demo" ] || "$bin" demo "$home/demo" >/dev/null
  printf '"%s"\r\n""\r\n' "$home/demo" > "$home/DFILE.DAT"
fi
for f in share/*; do
  name=$(basename "$f")
  [ -e "$home/$name" ] || cp "$f" "$home/$name"
done
# The help file and the tax table belong to the program: keep them current.
cp share/FINORAMA.HLP share/TAX.TBL "$home/"
cd "$home"
FINORAMA_HOME="$home" exec "$bin"
