#!/usr/bin/env bash
# vork.exe with -j 4 gives the bytes of -j 1: its workers are processes started
# afresh, given each file as a description, so every form of output, the
# messages, the statuses and the files --in-place rewrites are compared. The
# files are many (so the .editorconfig files are read on workers too), of
# every size (large ones go out first), with a missing one among them.
#   jobs_same_bytes.sh WINDOWS_VORK   (a command that runs vork.exe)
set -u
windows=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/spaces" "$work/tree/plain"
printf 'root = true\n[*]\nindent_style = space\nindent_size = 3\n' >"$work/tree/spaces/.editorconfig"
for i in $(seq 1 300); do
  folder=plain
  [ $((i % 3)) -eq 0 ] && folder=spaces
  repeat=$((i % 7 == 0 ? 4000 : i % 40))
  {
    printf 'PROCEDURE p%d\r\n' "$i"
    for _ in $(seq 0 "$repeat"); do printf 'IF x\r\n? "%d"\r\nENDIF\r\n' "$i"; done
    printf 'FUNCTION f%d\r\nRETURN\r\n' "$i"
  } >"$work/tree/$folder/F$i.PRG"
done

# The summary's time differs from run to run.
run() {  # run OUT ARGS...: standard output, then errors and status, into OUT
  local out=$1
  shift
  # shellcheck disable=SC2086
  (cd "$work/$tree" && $windows "$@" >"$work/$out" 2>"$work/$out.err"; echo "exit $?" >>"$work/$out.err")
  sed -i -E 's/, [0-9.]+ s$//' "$work/$out.err"
}

failed=0
cases=("indent -R ." "indent -R --check ." "indent -R --diff ." "indent MISSING.PRG -R .")
for format in text ctags etags json; do cases+=("procs -R --format $format ."); done
tree=tree
for args in "${cases[@]}"; do
  # shellcheck disable=SC2086
  run one $args -j 1
  # shellcheck disable=SC2086
  run four $args -j 4
  if ! cmp -s "$work/one" "$work/four" || ! cmp -s "$work/one.err" "$work/four.err"; then
    echo "differs: vork $args -j 4"
    diff "$work/one.err" "$work/four.err" | head -n 10
    failed=$((failed + 1))
  fi
done

cp -a "$work/tree" "$work/serial"
cp -a "$work/tree" "$work/parallel"
tree=serial run one indent -R --in-place . -j 1
tree=parallel run four indent -R --in-place . -j 4
if ! diff -r "$work/serial" "$work/parallel" >/dev/null || ! cmp -s "$work/one.err" "$work/four.err"; then
  echo "differs: vork indent -R --in-place -j 4"
  failed=$((failed + 1))
fi
echo "$((${#cases[@]} + 1 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
