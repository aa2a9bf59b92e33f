#!/bin/sh
# Neovim's LSP client on the structure features of vork lsp (structure.lua),
# its results compared with tests/nvim/structure/expected.
# usage: structure.sh VORK SOURCE_DIR
set -eu
. "$2/tests/nvim/session.sh"
cp "$src"/tests/nvim/structure/*.PRG "$tmp/ws/"
run_nvim structure.lua
keep_out

check_each "$tmp/out" "" "$src"/tests/nvim/structure/expected/*
# The rename wrote Book for Post in the definition and every call (the file
# never opened too), not in the string or the TEXT body; the quick fix wrote ENDIF.
check_each "$tmp/ws" " after the rename" "$src"/tests/nvim/structure/renamed/*.PRG

[ $status -eq 0 ] && echo "nvim: diagnostics, a quick fix, folding, highlight, selection, signature help, references, links, semantic tokens and a rename as expected"
exit $status
