#!/usr/bin/env bash
# Builds what is missing, makes the sample books and opens the master menu on them.
#   scripts/demo.sh          sample books in a fresh temporary folder
#   scripts/demo.sh DIR      sample books in DIR (made there the first time, used again later)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
log="$(mktemp)"
if ! { cmake -S . -B build -G Ninja && cmake --build build -j "$(nproc)"; } > "$log" 2>&1; then
  cat "$log"
  echo "The build failed; see above." >&2
  exit 1
fi
rm -f "$log"
dir="${1:-$(mktemp -d)}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
if [ ! -f "$dir/lumen.toml" ]; then build/bin/lumen-sample "$dir"; fi
LUMEN_CONFIG="$dir/lumen.toml" exec "$PWD/build/bin/HEADING"
