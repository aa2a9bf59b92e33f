#!/bin/sh
# Vim's ALE against vork lsp (client.vim), compared with vork indent and vork
# procs on the same files. usage: run.sh VORK SOURCE_DIR
set -eu
. "$2/tests/vim/session.sh"
workspace_fixtures
# ALE finds vork on the PATH, as a user's would.
PATH=$(dirname "$vork"):$PATH
run_vim client.vim
if [ -s "$tmp/out/fail" ]; then echo "FAIL: $(cat "$tmp/out/fail")"; status=1; fi

"$vork" indent "$tmp/ws/LEDGER.PRG" >"$tmp/indented"
check "$tmp/indented" "$tmp/out/formatted_LEDGER.PRG" "ALEFix through vork indent"
"$vork" indent --lines 5:10 "$tmp/ws/LEDGER.PRG" >"$tmp/range_expected"
check "$tmp/range_expected" "$tmp/out/range_LEDGER.PRG" "= on lines 5 to 10 through vork indent --lines"
"$vork" procs "$tmp/ws/ARCHIVE.PRG" | awk -F': ' '$2 == "Archive" { sub(/.*\//, "", $1); print $1 }' >"$tmp/archive"
check "$tmp/archive" "$tmp/out/definition_Archive.txt" "definition of Archive"
[ $status -eq 0 ] && echo "vim: ALE's fixer, = on a selection and a definition agree with vork indent and vork procs"
exit $status
