#!/usr/bin/env bash
# Installs what building and testing Lumen needs, where it is missing (Debian or Ubuntu).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev libtomlplusplus-dev tmux)
# The fuzz stage (scripts/fuzz.sh) builds with clang and its libFuzzer: clang 16, since clang
# 14 crashes on the library's sources; llvm-16 symbolizes its reports. Installed where the
# distribution has them (Debian 12 does).
if apt-cache show clang-16 >/dev/null 2>&1 || grep -qs '^VERSION_CODENAME=bookworm' /etc/os-release; then
  packages+=(clang-16 libclang-rt-16-dev llvm-16)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
