#!/bin/sh
# Neovim's LSP client against vork lsp (client.lua), compared with vork indent
# (--lines for a range) and vork procs on the same files. usage: run.sh VORK SOURCE_DIR
set -eu
. "$2/tests/nvim/session.sh"
workspace_fixtures "$src/examples/REPORT.PRG" "$src/examples/VORKDEMO.EXP"
big_program "$src/examples/ORDERS.PRG" >"$tmp/ws/BIG.PRG"
# Definitions land on the lines vork procs lists (ARCHIVE.PRG's as it is
# before the client changes it on disk).
defined() {
  "$vork" procs "$tmp/ws/$1" | awk -F': ' -v name="$2" '$2 == name || $2 == name "()" { sub(/.*\//, "", $1); print $1 }'
}
defined ARCHIVE.PRG Archive >"$tmp/expected_Archive"
run_nvim client.lua


for f in LEDGER.PRG REPORT.PRG BIG.PRG; do
  "$vork" indent "$tmp/ws/$f" >"$tmp/indented_$f"
  check "$tmp/indented_$f" "$tmp/out/formatted_$f" "formatting $f is vork indent's"
done

# Range formatting is vork indent --lines.
"$vork" indent --lines 5:10 "$tmp/ws/LEDGER.PRG" >"$tmp/range_expected"
check "$tmp/range_expected" "$tmp/out/range_LEDGER.PRG" "range formatting of lines 5 to 10"

# The outline: vork procs's definitions, lines and full names ("()" marks a function there).
"$vork" procs "$tmp/ws/LEDGER.PRG" | sed 's/^.*:\([0-9][0-9]*\): /\1: /; s/()$//' >"$tmp/procs"
check "$tmp/procs" "$tmp/out/symbols_LEDGER.txt" "document symbols are vork procs's"

echo "$(defined REPORT.PRG PrintLine): PROCEDURE PrintLine" >"$tmp/expected_PrintLine"
check "$tmp/expected_PrintLine" "$tmp/out/definition_PrintLine.txt" "definition of PrintLine"
defined LEDGER.PRG Rounded >"$tmp/expected_Rounded"
for name in Rounded Archive; do
  check "$tmp/expected_$name" "$tmp/out/definition_$name.txt" "definition of $name"
done

defined ARCHIVE.PRG Archive >"$tmp/expected_Archive_changed"
check "$tmp/expected_Archive_changed" "$tmp/out/definition_Archive_changed.txt" "definition of Archive after 25 lines added on disk"
echo "CREATED.PRG:2" >"$tmp/expected_Created"
check "$tmp/expected_Created" "$tmp/out/definition_Created.txt" "definition in a file created on disk"

# The completion as the library expands USEO, its prompts left as they are.
echo "USE Table IN 0 ORDER Tag" >"$tmp/expected_completion"
check "$tmp/expected_completion" "$tmp/out/completion.txt" "completion of USEO"

echo "nvim: formatting $(wc -l <"$tmp/ws/BIG.PRG") lines took $(cat "$tmp/out/big_seconds.txt") s"
[ $status -eq 0 ] && echo "nvim: formatting, range formatting, symbols, definitions (after a change on disk too) and a completion agree with vork indent, vork procs and the abbreviation file"
exit $status
