#!/usr/bin/env bash
# vork.exe under Wine and the Linux vork give the same bytes: vork indent (both
# deliverables, an .editorconfig) and vork procs (every format) on the examples
# and on programs made here with CR LF, LF and lone CR line ends, NUL bytes and
# code-page bytes
# (in ZEROS.PRG: NUL.PRG would name the null device on Windows).
#   same_bytes.sh LINUX_VORK WINDOWS_VORK   (WINDOWS_VORK a command that runs vork.exe)
set -u
linux=$1 windows=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source"/examples/*.PRG "$work/"
program() {  # program NAME LINE-END: a program with structure to re-indent and list
  printf "PROCEDURE main${2}IF x${2}? \"a\"${2}ENDIF${2}RETURN${2}FUNCTION f${2}DO CASE${2}CASE y${2}z = 1${2}ENDCASE${2}" >"$work/$1"
}
program CRLF.PRG '\r\n'
program LF.PRG '\n'
program CR.PRG '\r'
printf 'PROCEDURE a\r\nIF .T.\r\nx = "\0\0"\r\nENDIF\r\n\0\r\nPROCEDURE b\r\n' >"$work/ZEROS.PRG"
printf '* caf\x82 \xC4\xC4\xDA\r\nPROCEDURE \x82t\x82\r\nIF \x9C\r\n? "\xE9\xFF"\r\nENDIF\r\n' >"$work/PAGE.PRG"

# A folder whose .editorconfig sets the fill: read on both systems.
mkdir "$work/SPACES"
printf 'root = true\n[*]\nindent_style = space\nindent_size = 3\n' >"$work/SPACES/.editorconfig"
cp "$work/CRLF.PRG" "$work/SPACES/"

cases=("indent SPACES/CRLF.PRG")
for file in "$work"/*.PRG; do
  name=$(basename "$file")
  cases+=("indent $name" "indent --win $name")
  for format in text ctags etags json; do cases+=("procs --format $format $name"); done
done
cases+=("procs --format json $(cd "$work" && ls -- *.PRG | tr '\n' ' ')")

failed=0
for args in "${cases[@]}"; do
  # shellcheck disable=SC2086
  (cd "$work" && "$linux" $args >linux.out 2>&1; echo "exit $?" >>linux.out)
  # shellcheck disable=SC2086
  (cd "$work" && $windows $args >windows.out 2>&1; echo "exit $?" >>windows.out)
  if ! cmp -s "$work/linux.out" "$work/windows.out"; then
    echo "differs: vork $args"
    diff <(od -c "$work/linux.out") <(od -c "$work/windows.out") | head -n 20
    failed=$((failed + 1))
  fi
done
echo "$((${#cases[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
