#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs each of them for a
# bounded time on the sample books, the seeds and every input that ever failed.
#   scripts/fuzz.sh [SECONDS [TARGET...]]   default: 60 seconds a target, every target
# An input that makes a target fail is kept in build-fuzz/failures/<target>/; copy it into
# tests/fuzz/regressions/<target>/ once the fault is mended, so the suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash scripts/setup.sh

clang=""
for c in clang++-16 clang++; do
  if command -v "$c" >/dev/null && "$c" --version | grep -Eq 'version (1[6-9]|[2-9][0-9])'; then
    clang="$c"
    break
  fi
done
if [ -z "$clang" ]; then
  # The fuzz targets are built with clang only; where the distribution has none, the stage is
  # left out and says so.
  echo "fuzz.sh: SKIPPED, no clang 16 or later here (scripts/setup.sh installs it on Debian 12)." >&2
  exit 0
fi

build=build-fuzz
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
      -DLUMEN_FUZZ=ON -DLUMEN_BENCH=OFF -DLUMEN_WERROR=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target lumen_fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then mapfile -t targets < <("$build/fuzz/lumen-fuzz-seeds" --list); fi

# The books of the seeds: fresh sample books, made by the tool the users make theirs with.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/lumen-sample" "$work/sample" >/dev/null
"$build/fuzz/lumen-fuzz-seeds" "$work/sample" "$work/seeds" >/dev/null

# The programs' runs make and remove a folder of books for every input: in memory, not on disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
symbolizer="$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)"
if [ -z "$symbolizer" ] && [ -x /usr/lib/llvm-16/bin/llvm-symbolizer ]; then
  symbolizer=/usr/lib/llvm-16/bin/llvm-symbolizer
fi
if [ -n "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH="$symbolizer"; fi

# Several targets at a time, each on one core.
jobs=$(( $(nproc) / 2 ))
if [ "$jobs" -lt 1 ]; then jobs=1; fi
if [ "$jobs" -gt 6 ]; then jobs=6; fi

run_target() {
  local t="$1"
  # Absolute: the programs' runs work in folders of their own.
  local corpus="$PWD/$build/corpus/$t" failures="$PWD/$build/failures/$t"
  mkdir -p "$corpus" "$failures" "$work/seeds/$t"
  local inputs=("$corpus" "$work/seeds/$t")
  if [ -d "tests/fuzz/regressions/$t" ]; then inputs+=("tests/fuzz/regressions/$t"); fi
  local dict=()
  case "$t" in
    field_editor|menu_selector|menus|jr*) dict=(-dict=tests/fuzz/keys.dict) ;;
  esac
  # One input that runs for 10 seconds has hung.
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=262144 -print_final_stats=1 -artifact_prefix="$failures/" "${dict[@]}" \
       "${inputs[@]}" >"$build/fuzz-$t.log" 2>&1; then
    echo "fuzz $t: $(grep -m1 'stat::number_of_executed_units' "$build/fuzz-$t.log" | awk '{print $2}') inputs, no failure"
  else
    echo "fuzz $t: FAILED; the input is in $failures/, the report in $build/fuzz-$t.log"
    tail -n 40 "$build/fuzz-$t.log"
    return 1
  fi
}

status=0
pids=()
names=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_target "$t" &
  pids+=($!)
  names+=("$t")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
exit "$status"
