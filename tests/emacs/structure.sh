#!/bin/sh
# eglot on the structure features of vork lsp (structure.el), with the files
# and expected results of tests/nvim/structure. usage: structure.sh VORK SOURCE_DIR
set -eu
vork=$(realpath "$1")
src=$2
if ! command -v emacs >/dev/null 2>&1 || ! ls /usr/share/emacs/site-lisp/elpa/eglot-* >/dev/null 2>&1; then
  echo "emacs or eglot is not installed (tools/install-deps installs them): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/ws" "$tmp/out"
cp "$src"/tests/nvim/structure/*.PRG "$tmp/ws/"
VORK=$vork WORKSPACE=$tmp/ws OUT=$tmp/out HOME=$tmp timeout 120 emacs --batch -Q -l "$src/tests/emacs/structure.el" \
  </dev/null >"$tmp/emacs.log" 2>&1 || { cat "$tmp/emacs.log"; exit 1; }
[ -n "${KEEP_OUT:-}" ] && cp -r "$tmp/out" "$tmp/ws" "$KEEP_OUT"

for f in "$src"/tests/emacs/structure/*.txt; do
  check "$f" "$tmp/out/$(basename "$f")" "$(basename "$f")"
done
for f in "$src"/tests/nvim/structure/renamed/*.PRG; do
  check "$f" "$tmp/ws/$(basename "$f")" "$(basename "$f") after the rename"
done
[ $status -eq 0 ] && echo "emacs: flymake's diagnostics, a quick fix, references, highlight, signature and a rename as expected"
exit $status
