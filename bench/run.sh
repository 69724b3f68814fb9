#!/usr/bin/env bash
# Builds the release tree and measures the batch jobs: the in-process benchmarks (for
# profiling), then every job as a whole process on a pseudo-terminal beside one plain read of
# its files and one plain write of its output, as a table.
#   bench/run.sh [--rounds N] [--only NAME]     (arguments go to the whole-process table)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-rel -j "$(nproc)"
build-rel/bench/lumen_bench
echo
build-rel/bench/lumen_yardstick "$@"
