#!/usr/bin/env bash
# make run: builds the program alone, optimized with debug info, in a build
# directory of its own (build-run), and starts it in the program directory an
# installed program uses: FINORAMA_HOME when set, else ~/.finorama. Nothing of
# yours is kept in the build tree.
# The program directory is made from the shipped files by
# scripts/program_home.sh: files already there (your settings, your data-file
# list, your help file and tax table, your data) are never overwritten. When
# there is no data-file list yet, it names a demo year, made then in
# <program directory>/demo, so there is something to look at; create or select
# your own data file from the File menu whenever you like.
#   scripts/run.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-run}
cd "$root"
scripts/deps.sh program

mkdir -p "$build"
log="$build/build.log"
echo "Building the program, optimized with debug info, in $build/; then it starts."
echo "(What the compiler says goes to $log.)"
build_program() {
  # A unity build: a few large compiles in place of one per source file.
  if ! grep -qs '^FINORAMA_UNITY:BOOL=ON' "$build/CMakeCache.txt"; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINORAMA_TESTS=OFF -DFINORAMA_BENCH=OFF \
      -DFINORAMA_UNITY=ON || return 1
  fi
  cmake --build "$build" -j "${JOBS:-2}" --target finorama
}
# The build's progress, one line per step ("[ 42%] compiling the library, part 3");
# on a terminal the line is rewritten in place.
progress() {
  local tty=0
  [ -t 1 ] && tty=1
  awk -v tty="$tty" '
    { gsub(/\033\[[0-9;]*[A-Za-z]/, "") }
    /^\[ *[0-9]+%\] / {
      line = $0
      sub(/Building CXX object CMakeFiles\/[^\/]*\.dir\//, "", line)
      sub(/\.o$/, "", line)
      if (line ~ /Unity\/unity_[0-9]+_cxx\.cxx$/) {
        n = line
        sub(/.*unity_/, "", n)
        sub(/_cxx.*/, "", n)
        sub(/Unity\/unity_[0-9]+_cxx\.cxx$/, "compiling the library, part " (n + 1), line)
      }
      if (tty) { printf "\r\033[K%s", substr(line, 1, 78); fflush() }
      else { print line; fflush() }
    }
    END { if (tty) printf "\r\033[K" }'
}
set +e
build_program 2>&1 | tee "$log" | progress
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "The build failed; all of its output is in $log." >&2
  exit 1
fi
bin=$(cd "$build" && pwd)/finorama

home=${FINORAMA_HOME:-${HOME:?HOME is not set}/.finorama}
if [ ! -d "$home" ] && [ -d build/home ]; then
  echo "The program directory is now $home; the one make run used before, build/home, is left as it was."
fi
scripts/program_home.sh "$home" "$bin"
home=$(cd "$home" && pwd)
cd "$home"
FINORAMA_HOME="$home" exec "$bin"
