#!/usr/bin/env bash
# Whether a screen costs the same after the others as alone: runs the screens bench once whole (every row after
# the rows before it, in one process, as the app lives) and then each row alone in a process of its own, both
# pinned to one core, and lists each row's medians side by side. A row more than 15 % dearer in the whole run is
# marked: something a screen before it left behind makes it slower.
#   bench/screens/steady.sh [BENCH_BINARY] [CORE] [FILTER]
# (defaults: build/bench/screens/bench_screens, core 2, every row). The figures are only as quiet as the machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bench="${1:-$root/build/bench/screens/bench_screens}"
core="${2:-2}"
filter="${3:-.}"
repetitions=3

# "row,median in ms" for every row the run measured.
medians() {
  taskset -c "$core" "$bench" --benchmark_filter="$1" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv </dev/null 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); print name "," $3 }'
}

whole="$(medians "$filter")"
printf '%-48s %9s %9s %7s\n' row whole alone ratio
while IFS=, read -r row inWhole; do
  alone="$(medians "^${row}\$" | awk -F, -v row="$row" '$1 == row { print $2 }')"
  awk -v row="$row" -v w="$inWhole" -v a="$alone" 'BEGIN {
    ratio = a > 0 ? w / a : 0
    printf "%-48s %9.3f %9.3f %7.2f%s\n", row, w, a, ratio, (ratio > 1.15 ? "  dearer after the others" : "")
  }'
done <<<"$whole"
