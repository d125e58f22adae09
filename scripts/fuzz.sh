#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (address and undefined
# sanitizers) in build-fuzz and runs each for a while on its seed corpus.
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]
# New inputs that grow coverage go to build-fuzz/corpus/<reader>; crashes are
# written to build-fuzz/crashes. The seed corpus in fuzz/corpus is not changed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true

if ! command -v clang++ >/dev/null 2>&1 || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq clang libclang-rt-14-dev
fi

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINORAMA_FUZZ=ON \
    -DFINORAMA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
fi

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do harnesses+=("$(basename "$f" .cpp)"); done
fi
cmake --build build-fuzz -j "${JOBS:-2}" --target "${harnesses[@]}"

mkdir -p build-fuzz/crashes
status=0
for h in "${harnesses[@]}"; do
  reader="${h#fuzz_}"
  work="build-fuzz/corpus/$reader"
  mkdir -p "$work"
  seeds="fuzz/corpus/$reader"
  [ -d "$seeds" ] || seeds=""
  echo "== $h for ${seconds}s"
  if ! "build-fuzz/fuzz/$h" -max_total_time="$seconds" -max_len=25000 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/crashes/$reader-" "$work" $seeds 2>"build-fuzz/$h.log"; then
    echo "!! $h found a failure; see build-fuzz/$h.log and build-fuzz/crashes/"
    tail -30 "build-fuzz/$h.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "build-fuzz/$h.log" | tail -2
  fi
done
exit $status
