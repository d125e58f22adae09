#!/usr/bin/env bash
# Installs the build dependencies that a fresh Debian machine may lack.
# Does nothing when everything is already there.
set -euo pipefail
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
pkgs=(g++ cmake make pkg-config libgtest-dev libgmock-dev libncurses-dev libbenchmark-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

# Optional: hledger checks the journal that "finorama export" writes; its test
# is skipped when hledger cannot be had.
if ! command -v hledger >/dev/null 2>&1; then
  { DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq hledger ||
    { $sudo_cmd apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq hledger; }; } \
    >/dev/null 2>&1 || echo "hledger is not available; the journal check of the export test will be skipped."
fi
