#!/usr/bin/env bash
# Installs the build to a scratch prefix with `cmake --install` and runs the
# installed vork from elsewhere: it finds the two deliverables beside it, or
# in the folder VORK_BIN_DIR names.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix/usr" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; fail "cmake --install failed"; }
for file in vork vorkdemo-dos.so vorkdemo-win.so; do
  [ -f "$prefix/usr/bin/$file" ] || fail "no $file in $prefix/usr/bin"
done

# The bash completion, asked as bash asks it, and the man pages where help2man made them.
completion="$prefix/usr/share/bash-completion/completions/vork"
[ -f "$completion" ] || fail "no bash completion installed"
offered=$(bash -c 'source "$1"; COMP_WORDS=("$2" indent --in); COMP_CWORD=2; _vork; echo "${COMPREPLY[*]}"' - "$completion" "$prefix/usr/bin/vork")
[ "$offered" = "--indent-text --in-place --include" ] || fail "completion of 'vork indent --in' gave: $offered"
offered=$(bash -c 'source "$1"; COMP_WORDS=(vork p); COMP_CWORD=1; _vork; echo "${COMPREPLY[*]}"' - "$completion")
[ "$offered" = "procs" ] || fail "completion of 'vork p' gave: $offered"
if command -v help2man >/dev/null; then
  for page in vork vork-run vork-edit vork-indent vork-procs vork-lsp; do
    [ -f "$prefix/usr/share/man/man1/$page.1" ] || fail "no man page $page.1"
  done
  grep -q 'in\\-place' "$prefix/usr/share/man/man1/vork-indent.1" || fail "vork-indent.1 does not name --in-place"
fi

input=$'IF x\r\ny = 1\r\nENDIF\r\n'
expected=$'IF x\r\n   y = 1\r\nENDIF\r\n'
mkdir "$prefix/work" && cd "$prefix/work" || fail "no scratch folder"
for build_flag in --dos --win; do
  actual=$(printf '%s' "$input" | env -u VORK_BIN_DIR "$prefix/usr/bin/vork" indent "$build_flag" --char space --step 3; echo .)
  [ "${actual%.}" = "$expected" ] || fail "installed vork indent $build_flag gave: ${actual%.}"
done

# The deliverables moved away: found through VORK_BIN_DIR, and missed without it.
mkdir "$prefix/modules" && mv "$prefix"/usr/bin/vorkdemo-*.so "$prefix/modules/"
actual=$(printf '%s' "$input" | VORK_BIN_DIR="$prefix/modules" "$prefix/usr/bin/vork" indent --char space --step 3; echo .)
[ "${actual%.}" = "$expected" ] || fail "vork indent with VORK_BIN_DIR gave: ${actual%.}"
printf '%s' "$input" | env -u VORK_BIN_DIR "$prefix/usr/bin/vork" indent >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "without its deliverables vork indent gave status $status, not 2"
exit 0
