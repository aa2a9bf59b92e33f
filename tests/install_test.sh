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
