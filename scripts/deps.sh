#!/usr/bin/env bash
# Installs the build dependencies that a fresh Debian machine may lack.
# Does nothing when everything is already there.
#   scripts/deps.sh           what the program, the tests and the benchmarks need
#   scripts/deps.sh program   what the program alone needs (make run)
set -euo pipefail
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
pkgs=(g++ cmake make pkg-config libncurses-dev libpng-dev libsixel-dev libcairo2-dev
      fonts-dejavu-core)
# The tests also need hledger, which reads the exported journal as a check.
[ "${1:-}" = program ] || pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils hledger)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
