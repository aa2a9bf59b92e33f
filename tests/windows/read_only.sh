#!/usr/bin/env bash
# vork.exe leaves a read-only file alone: every batch writer refuses it with the
# reason, and the file keeps its bytes and its read-only attribute (under Wine
# a file without write permission).
#   read_only.sh WINDOWS_VORK   (a command that runs vork.exe)
set -u
vork=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'IF a\r\nx\r\nENDIF\r\n' >A.PRG
cp A.PRG locked
printf 'PROCEDURE b\r\n' >B.PRG
printf "FILE A.PRG = 'over it'\n" >file.vork
chmod 0444 A.PRG
status=0
check() {  # check MESSAGE ARGS...: vork ARGS refuses with MESSAGE on standard error
  local message=$1
  shift
  err=$("$vork" "$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" != 2 ] || [ "$err" != "$message" ]; then
    echo "vork $*: status $code, said: $err (wanted 2 and: $message)"
    status=1
  fi
  if ! cmp -s A.PRG locked; then
    echo "vork $*: A.PRG was changed"
    status=1
  fi
  if [ "$(stat -c %a A.PRG)" != 444 ]; then
    echo "vork $*: A.PRG is no longer read-only"
    status=1
  fi
}
check "vork indent: cannot rewrite 'A.PRG': it is read-only" indent --in-place A.PRG
check "vork procs: cannot write the output: it is read-only" procs -o A.PRG B.PRG
check "vork: 1: cannot write 'A.PRG': it is read-only" run file.vork
exit $status
