#!/bin/sh
# Neovim's client on CP437 programs read in the wrong encoding and in their
# own (codepage.lua): the files its code actions changed and :w wrote hold
# every byte they held but those the commands changed, and the server told
# the user once for each file read wrongly. usage: codepage.sh VORK SOURCE_DIR
set -eu
. "$2/tests/nvim/session.sh"
mkdir "$tmp/ws/cp437"
cp "$src"/tests/nvim/codepage/*.PRG "$tmp/ws/"
cp "$src"/tests/nvim/codepage/*.PRG "$tmp/ws/cp437/"
run_nvim codepage.lua

for f in BOXES.PRG BORDERS.PRG cp437/BOXES.PRG cp437/BORDERS.PRG; do
  check "$src/tests/nvim/codepage/expected/$(basename $f)" "$tmp/ws/$f" "$f as written"
done
cat >"$tmp/expected_shown" <<END
BOXES.PRG holds characters that code page 437 lacks: the editor reads it in another encoding. Set it to cp437 (Neovim: :e ++enc=cp437; Vim: set encoding=cp437 fileencodings= in the vimrc; Emacs: C-x RET r cp437; VS Code: files.encoding); the server never writes those characters back.
BORDERS.PRG holds characters that code page 437 lacks: the editor reads it in another encoding. Set it to cp437 (Neovim: :e ++enc=cp437; Vim: set encoding=cp437 fileencodings= in the vimrc; Emacs: C-x RET r cp437; VS Code: files.encoding); the server never writes those characters back.
END
check "$tmp/expected_shown" "$tmp/out/shown.txt" "the messages shown"
[ $status -eq 0 ] && echo "nvim: code actions on CP437 files read as latin1, as UTF-8 and as CP437 change only the bytes they change; the wrong readings are told"
exit $status
