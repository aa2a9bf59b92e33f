#!/bin/sh
# eglot on the structure features of vork lsp (structure.el), with the files
# and expected results of tests/nvim/structure. usage: structure.sh VORK SOURCE_DIR
set -eu
. "$2/tests/emacs/session.sh"
cp "$src"/tests/nvim/structure/*.PRG "$tmp/ws/"
run_emacs structure.el || exit 1
keep_out

check_each "$tmp/out" "" "$src"/tests/emacs/structure/*.txt
check_each "$tmp/ws" " after the rename" "$src"/tests/nvim/structure/renamed/*.PRG
[ $status -eq 0 ] && echo "emacs: flymake's diagnostics, a quick fix, references, highlight, signature and a rename as expected"
exit $status
