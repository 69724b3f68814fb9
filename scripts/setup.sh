#!/usr/bin/env bash
# Installs what building and testing Lumen needs, where it is missing (Debian or Ubuntu).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev libtomlplusplus-dev tmux)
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
