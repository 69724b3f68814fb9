#!/usr/bin/env bash
# The growth table: Total Month Up and the two reports with detail as whole processes on 1, 2,
# 4 and 8 times the large books, with the time per input record and how it compares with the
# time per record at 1 time. A job whose books grow k times should take k times as long.
#   bench/growth.sh [--rounds N] [--bin DIR] [--scales "1 2 4 8"]
# Needs a release tree in build-rel (bench/run.sh builds one).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=5
scales="1 2 4 8"
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --scales) scales=$2; shift 2 ;;
    --bin) extra+=(--bin "$2"); shift 2 ;;
    *) echo "usage: bench/growth.sh [--rounds N] [--bin DIR] [--scales \"1 2 4 8\"]" >&2; exit 2 ;;
  esac
done
yardstick=build-rel/bench/lumen_yardstick
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for k in $scales; do
  echo "scale $k ..." >&2
  "$yardstick" --scale "$k" --rounds "$rounds" "${extra[@]}" --only "Total Month Up" \
    --only "report with detail" 2>/dev/null | sed "s/^/$k|/" >>"$out"
done
grep -m1 'cores' "$out" | sed 's/^[0-9]*|//; s/on the large books/on the large books and their multiples/'
echo
# Rows: scale|job (34 columns) time yard ratio read write peak us/record
awk -F'|' '
  $2 ~ /^(Total Month Up|expenditure report with detail|revenue report with detail)/ {
    job = substr($2, 1, 34); sub(/ +$/, "", job)
    n = split(substr($2, 35), f, " ")
    key = job SUBSEP $1
    secs[key] = f[1]; ratio[key] = f[3]; per[key] = f[n]
    if (!(job in seen)) { seen[job] = 1; order[++jobs] = job }
    if (!($1 in seenk)) { seenk[$1] = 1; ks[++nk] = $1 }
  }
  END {
    printf "%-32s %5s %9s %8s %11s %8s\n", "job", "scale", "time s", "ratio", "us/record", "vs 1x"
    for (j = 1; j <= jobs; ++j) {
      base = per[order[j] SUBSEP ks[1]]
      for (i = 1; i <= nk; ++i) {
        key = order[j] SUBSEP ks[i]
        if (!(key in secs)) continue
        printf "%-32s %5s %9s %8s %11s %7.0f%%\n", order[j], ks[i] "x", secs[key], ratio[key],
               per[key], (base > 0 ? 100 * per[key] / base : 0)
      }
    }
  }' "$out"
