#!/usr/bin/env bash
# `vork indent -R` and `vork procs --format ctags -R` as processes over a code
# base of many files (bench/make_corpus.py: 5,000 programs, 190 MB), with
# -j 1, 2, 4, 8, 15 and one job a core: the best wall time of the runs and the
# CPU time of that run, beside the same number of mawk processes stripping
# leading blanks through find | xargs -P (the last column: vork's time over
# theirs, measured in the same run). Twice: over the whole code base and over one of half the
# files and size, to show that the time grows with the bytes and no faster.
# Every parallel run's output (and the tree --in-place leaves) is compared with
# the -j 1 run's, and with REFERENCE's when it names another build's bin/.
#   bench/corpus_process.sh [BUILD]   (default build-release; a path from / for another tree's)
#   RUNS=5 JOBS="1 15" FILES=5000 MEGABYTES=190 REFERENCE=DIR INPLACE=0 bench/corpus_process.sh
# (INPLACE=0 leaves out --in-place, which a busy disk makes slow)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-build-release}
[[ $build = /* ]] || build="$root/$build"
bin="$build/bin"
runs=${RUNS:-3}
files=${FILES:-5000}
megabytes=${MEGABYTES:-190}
jobs=${JOBS:-$(printf "%s\n" 1 2 4 8 15 "$(nproc)" | awk -v most="$(nproc)" '$1 <= most' | sort -nu)}
reference=${REFERENCE:-}
inplace=${INPLACE:-1}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Best of the runs: "wall cpu" (wall to the millisecond, CPU to the hundredth
# of a second as time(1) gives it). The command's output goes to /dev/null;
# before each run, prepare (if given) is run untimed.
measure() {
  local prepare=$1 best="" t
  shift
  for _ in $(seq "$runs"); do
    [ -n "$prepare" ] && $prepare
    local start=$EPOCHREALTIME
    /usr/bin/time -o "$work/time" -f "%U %S" "$@" > /dev/null 2> /dev/null || true
    t="$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - s }') $(tail -n 1 "$work/time")"
    best=$(printf '%s\n%s\n' "$best" "$t" | awk 'NF' | sort -n | head -n 1)
  done
  echo "$best" | awk '{ printf "%.3f %.2f", $1, $2 + $3 }'
}

fresh_copy() { rm -rf "$work/copy" && cp -a "$work/tree" "$work/copy"; }

# The output of the command, untimed, into $work/out.
output() { "$@" > "$work/out" 2> /dev/null || true; }

# Keeps the first output of each command as the one to compare the others with.
same_as_first() {
  local key=$1 produced=$2
  if [ ! -e "$work/first-$key" ]; then
    cp -a "$produced" "$work/first-$key"
  elif ! diff -rq "$work/first-$key" "$produced" > /dev/null; then
    echo "DIFFERS: $key with -j $n" >&2
    differ=1
  fi
}

differ=0
# Other work on the machine shows in the all-core figures: say how much there was.
echo "load average before: $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-7s %-24s %5s %8s %8s %8s %7s\n' corpus command jobs "wall s" "cpu s" "MB/s" "x mawk"
for scale in 1 2; do
  rm -rf "$work"/tree "$work"/first-*
  python3 "$root/bench/make_corpus.py" "$work/tree" --files $((files / scale)) \
    --megabytes "$(awk -v m="$megabytes" -v s="$scale" 'BEGIN { print m / s }')" 2> /dev/null
  bytes=$(find "$work/tree" -type f -iname '*.prg' -printf '%s\n' | awk '{ s += $1 } END { print s }')
  label="$((files / scale))f"
  cd "$work"
  for n in $jobs; do
    row() { awk -v c="$label" -v w="$1" -v n="$n" -v t="$2" -v u="$3" -v b="$bytes" -v m="${mawk:-$2}" \
      'BEGIN { printf "%-7s %-24s %5d %8.3f %8.3f %8.0f %7.2f\n", c, w, n, t, u, b / t / 1048576, t / m }'; }
    read -r mawk u <<< "$(measure "" sh -c 'find tree -type f -iname "*.prg" -print0 |
      xargs -0 -P "$1" -n 64 mawk '"'"'{sub(/^[ \t]+/,""); print}'"'"'' - "$n")"
    row "xargs -P mawk" "$mawk" "$u"
    read -r t u <<< "$(measure "" "$bin/vork" indent -R -j "$n" tree)"
    row "indent > /dev/null" "$t" "$u"
    output "$bin/vork" indent -R -j "$n" tree
    same_as_first indent "$work/out"
    read -r t u <<< "$(measure "" "$bin/vork" indent --check -R -j "$n" tree)"
    row "indent --check" "$t" "$u"
    output "$bin/vork" indent --check -R -j "$n" tree
    same_as_first check "$work/out"
    if [ "$inplace" != 0 ]; then
      read -r t u <<< "$(measure fresh_copy "$bin/vork" indent --in-place -R -j "$n" copy)"
      row "indent --in-place" "$t" "$u"
      same_as_first in-place "$work/copy"
    fi
    read -r t u <<< "$(measure "" "$bin/vork" procs --format ctags -R -j "$n" tree)"
    row "procs --format ctags" "$t" "$u"
    output "$bin/vork" procs --format ctags -R -j "$n" tree
    same_as_first ctags "$work/out"
  done
  if [ -n "$reference" ]; then
    n=reference
    export VORK_BIN_DIR="$reference"
    output "$reference/vork" indent -R tree
    same_as_first indent "$work/out"
    output "$reference/vork" indent --check -R tree
    same_as_first check "$work/out"
    if [ "$inplace" != 0 ]; then
      fresh_copy && { "$reference/vork" indent --in-place -R copy 2> /dev/null || true; }
      same_as_first in-place "$work/copy"
    fi
    output "$reference/vork" procs --format ctags -R tree
    same_as_first ctags "$work/out"
    unset VORK_BIN_DIR
  fi
  cd "$root"
done
echo "load average after: $(cut -d ' ' -f 1-3 /proc/loadavg)"
[ "$differ" = 0 ] && echo "every run gave the bytes the first run gave${reference:+, and so did the reference}"
exit "$differ"
