#!/usr/bin/env bash
# Runs one scenario script in a scratch folder and compares its transcript
# (standard output, then the exit status) with the NAME.out beside it.
set -u
vork=$1 script=$2
expected=${script%.vork}.out
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$script" "$work/"
actual="$work/actual.out"
(cd "$work" && "$vork" run "$(basename "$script")" >"$actual" 2>&1; echo "exit $?" >>"$actual")
if [ "${VORK_UPDATE_SCENARIOS:-}" = 1 ]; then cp "$actual" "$expected"; exit 0; fi
if ! cmp -s "$expected" "$actual"; then
  diff -u "$expected" "$actual" | head -n 80
  exit 1
fi
