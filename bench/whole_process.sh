#!/usr/bin/env bash
# `vork indent` on one 30 MB file as a process, beside the system's awk merely
# stripping leading blanks (a line loop with no nesting logic), measured side
# by side on the same file in the same run: the best of five wall times, the
# CPU time of that run and the peak memory of each. Two files: the demo
# project's programs repeated, and a generated program of short lines.
#   bench/whole_process.sh [BUILD]     (default build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
vork="$root/${1:-build-release}/bin/vork"
size=$((30 * 1024 * 1024))
runs=5
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

while [ "$(stat -c %s "$work/real.prg" 2>/dev/null || echo 0)" -lt "$size" ]; do
  cat "$root"/examples/*.PRG >> "$work/real.prg"
done
awk -v size="$size" 'BEGIN {
  for (i = 0; n < size; i++) {
    line = (i % 10 == 0) ? "   IF a = 1" : (i % 10 == 9) ? "   ENDIF" : "   x = " (i % 100)
    printf "%s\r\n", line; n += length(line) + 2
  } }' > "$work/short.prg"

# Best of the runs: "wall cpu peak-KB".
measure() {
  local best=""
  for _ in $(seq "$runs"); do
    local t
    t=$( { /usr/bin/time -f "%e %U %S %M" "$@" > /dev/null; } 2>&1 | tail -n 1)
    best=$(printf '%s\n%s\n' "$best" "$t" | awk 'NF' | sort -n | head -n 1)
  done
  echo "$best" | awk '{ printf "%.3f %.3f %d", $1, $2 + $3, $4 }'
}

printf '%-10s %-6s %8s %8s %9s\n' file tool "wall s" "cpu s" "peak MB"
for name in real short; do
  file="$work/$name.prg"
  read -r vw vc vm <<< "$(measure "$vork" indent "$file")"
  read -r aw ac am <<< "$(measure awk '{sub(/^[ \t]+/,""); print}' "$file")"
  bytes=$(stat -c %s "$file")
  awk -v n="$name" -v vw="$vw" -v vc="$vc" -v vm="$vm" -v aw="$aw" -v ac="$ac" -v am="$am" -v b="$bytes" 'BEGIN {
    printf "%-10s %-6s %8.3f %8.3f %9.1f\n", n, "vork", vw, vc, vm / 1024
    printf "%-10s %-6s %8.3f %8.3f %9.1f\n", n, "awk", aw, ac, am / 1024
    printf "%-10s vork/awk wall %.2f, cpu %.2f; vork peak %.2f x the file\n", n, vw / aw, vc / ac, vm * 1024 / b }'
done
