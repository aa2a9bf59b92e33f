#!/bin/sh
# Emacs's eglot against vork lsp (client.el), compared with vork indent and
# vork procs on the same files. usage: run.sh VORK SOURCE_DIR
set -eu
. "$2/tests/emacs/session.sh"
workspace_fixtures "$src/examples/REPORT.PRG" "$src/examples/VORKDEMO.EXP"
big_program "$src/examples/ORDERS.PRG" >"$tmp/ws/BIG.PRG"
run_emacs client.el || exit 1

"$vork" indent "$tmp/ws/LEDGER.PRG" >"$tmp/indented"
check "$tmp/indented" "$tmp/out/formatted_LEDGER.PRG" "formatting is vork indent's"
"$vork" procs "$tmp/ws/LEDGER.PRG" | sed 's/^.*:\([0-9][0-9]*\): /\1: /; s/()$//' >"$tmp/procs"
check "$tmp/procs" "$tmp/out/symbols_LEDGER.txt" "imenu's symbols are vork procs's"
"$vork" procs "$tmp/ws/ARCHIVE.PRG" | awk -F': ' '$2 == "Archive" { sub(/.*\//, "", $1); print $1 }' >"$tmp/archive"
check "$tmp/archive" "$tmp/out/definition_Archive.txt" "definition of Archive"
"$vork" indent "$tmp/ws/BIG.PRG" >"$tmp/indented_big"
check "$tmp/indented_big" "$tmp/out/formatted_BIG.PRG" "formatting of $(wc -l <"$tmp/ws/BIG.PRG") lines is vork indent's"
echo "USE Table IN 0 ORDER Tag" >"$tmp/expected_completion"
check "$tmp/expected_completion" "$tmp/out/completion.txt" "completion of useo, typed in lower case"
echo "emacs: formatting $(wc -l <"$tmp/ws/BIG.PRG") lines took $(cat "$tmp/out/big_seconds.txt") s"
[ $status -eq 0 ] && echo "USE Table IN 0 ORDER Tag" >"$tmp/expected_completion"
check "$tmp/expected_completion" "$tmp/out/completion.txt" "completion of useo, typed in lower case"
echo "emacs: formatting, symbols, a definition and a completion agree with vork indent, vork procs and the abbreviation file"
exit $status
