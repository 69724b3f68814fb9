#!/usr/bin/env bash
# Runs every job of the whole-process yardstick once with the programs of two bin folders, on
# the same large books made afresh for each, keeps each job's reports and rewritten files, and
# compares them byte for byte. For proving that a change of speed changed no report.
#   bench/compare-reports.sh BEFORE_BIN AFTER_BIN [--only NAME] [--yardstick PATH]
# BEFORE_BIN is a copy of the programs as they were (e.g. `cp -a build-rel/bin /tmp/before`).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 2 ]]; then
  echo "usage: $0 BEFORE_BIN AFTER_BIN [--only NAME] [--yardstick PATH]" >&2
  exit 2
fi
before=$(realpath "$1")
after=$(realpath "$2")
shift 2
only=()  # --only may be given several times
yardstick=build-rel/bench/lumen_yardstick
while [[ $# -gt 0 ]]; do
  case "$1" in
    --only) only+=(--only "$2"); shift 2 ;;
    --yardstick) yardstick=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
out=$(mktemp -d /tmp/lumen-compare.XXXXXX)
"$yardstick" --rounds 1 --bin "$before" --save "$out/before" "${only[@]}" >"$out/before.table"
"$yardstick" --rounds 1 --bin "$after" --save "$out/after" "${only[@]}" >"$out/after.table"
status=0
count=0
while IFS= read -r -d '' f; do
  name=${f#"$out/before/"}
  count=$((count + 1))
  if ! cmp -s "$f" "$out/after/$name"; then
    echo "DIFFERS: $name"
    cmp "$f" "$out/after/$name" || true
    status=1
  fi
done < <(find "$out/before" -type f -print0)
while IFS= read -r -d '' f; do
  name=${f#"$out/after/"}
  [[ -e "$out/before/$name" ]] || { echo "ONLY AFTER: $name"; status=1; }
done < <(find "$out/after" -type f -print0)
if [[ $count -eq 0 ]]; then
  echo "no outputs kept; see $out/before.table" >&2
  exit 1
fi
if [[ $status -eq 0 ]]; then
  echo "all $count outputs byte-identical ($out)"
else
  echo "outputs differ; kept in $out"
fi
exit $status
