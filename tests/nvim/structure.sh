#!/bin/sh
# Neovim's LSP client on the structure features of vork lsp (structure.lua),
# its results compared with tests/nvim/structure/expected.
# usage: structure.sh VORK SOURCE_DIR
set -eu
vork=$(realpath "$1")
src=$2
if ! command -v nvim >/dev/null 2>&1; then
  echo "nvim is not installed (tools/install-deps installs it): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/ws" "$tmp/out"
cp "$src"/tests/nvim/structure/*.PRG "$tmp/ws/"
VORK=$vork WORKSPACE=$tmp/ws OUT=$tmp/out HOME=$tmp XDG_CONFIG_HOME=$tmp XDG_DATA_HOME=$tmp XDG_STATE_HOME=$tmp \
  nvim --headless -u NONE -i NONE -n --cmd 'set noswapfile' -c "luafile $src/tests/nvim/structure.lua" </dev/null

[ -n "${KEEP_OUT:-}" ] && cp -r "$tmp/out" "$tmp/ws" "$KEEP_OUT"
for f in "$src"/tests/nvim/structure/expected/*; do
  check "$f" "$tmp/out/$(basename "$f")" "$(basename "$f")"
done
# The rename wrote Book for Post in the definition and every call (the file
# never opened too), not in the string or the TEXT body; the quick fix wrote ENDIF.
for f in "$src"/tests/nvim/structure/renamed/*.PRG; do
  check "$f" "$tmp/ws/$(basename "$f")" "$(basename "$f") after the rename"
done

[ $status -eq 0 ] && echo "nvim: diagnostics, a quick fix, folding, highlight, selection, signature help, references, links, semantic tokens and a rename as expected"
exit $status
