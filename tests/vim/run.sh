#!/bin/sh
# Vim's ALE against vork lsp (client.vim), compared with vork indent and vork
# procs on the same files. usage: run.sh VORK SOURCE_DIR
set -eu
vork=$(realpath "$1")
src=$2
if ! command -v vim >/dev/null 2>&1 || [ ! -f /usr/share/vim-ale/plugin/ale.vim ]; then
  echo "vim or ALE is not installed (tools/install-deps installs them): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
scratch_workspace
PATH=$(dirname "$vork"):$PATH SOURCE=$src VORK=$vork WORKSPACE=$tmp/ws OUT=$tmp/out HOME=$tmp timeout 60 \
  vim -N -u NONE -i NONE --not-a-term -X -S "$src/tests/vim/client.vim" </dev/null >/dev/null 2>&1

"$vork" indent "$tmp/ws/LEDGER.PRG" >"$tmp/indented"
check "$tmp/indented" "$tmp/out/formatted_LEDGER.PRG" "ALEFix through vork indent"
"$vork" indent --lines 5:10 "$tmp/ws/LEDGER.PRG" >"$tmp/range_expected"
check "$tmp/range_expected" "$tmp/out/range_LEDGER.PRG" "= on lines 5 to 10 through vork indent --lines"
"$vork" procs "$tmp/ws/ARCHIVE.PRG" | awk -F': ' '$2 == "Archive" { sub(/.*\//, "", $1); print $1 }' >"$tmp/archive"
check "$tmp/archive" "$tmp/out/definition_Archive.txt" "definition of Archive"
[ $status -eq 0 ] && echo "vim: ALE's fixer, = on a selection and a definition agree with vork indent and vork procs"
exit $status
