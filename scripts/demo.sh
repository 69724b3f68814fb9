#!/usr/bin/env bash
# Builds what is missing, makes the sample books and opens the master menu on them.
#   scripts/demo.sh          sample books in a fresh temporary folder
#   scripts/demo.sh DIR      sample books in DIR (made there the first time, used again later)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja > /dev/null
cmake --build build -j "$(nproc)" > /dev/null
dir="${1:-$(mktemp -d)}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
if [ ! -f "$dir/lumen.toml" ]; then build/bin/lumen-sample "$dir"; fi
LUMEN_CONFIG="$dir/lumen.toml" exec "$PWD/build/bin/HEADING"
