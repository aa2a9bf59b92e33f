#!/bin/sh
# Vim's ALE on CP437 programs read with the README's setting (codepage.vim):
# code actions and :w leave every byte but those the commands change.
# usage: codepage.sh VORK SOURCE_DIR
set -eu
. "$2/tests/vim/session.sh"
for file in BOXES.PRG BORDERS.PRG; do
  cp "$src/tests/nvim/codepage/$file" "$tmp/ws/"
  # A UTF-8 locale, as the user's would be.
  export LC_ALL=C.UTF-8 FILE="$file"
  run_vim codepage.vim
  if [ -s "$tmp/out/fail" ]; then
    echo "FAIL: $file: $(cat "$tmp/out/fail")"
    status=1
    rm "$tmp/out/fail"
  fi
  check "$src/tests/nvim/codepage/expected/$file" "$tmp/ws/$file" "$file as written"
done
[ $status -eq 0 ] && echo "vim: ALE's code actions on CP437 files read with encoding=cp437 change only the bytes they change"
exit $status
