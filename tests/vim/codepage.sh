#!/bin/sh
# Vim's ALE on CP437 programs read with the README's setting (codepage.vim):
# code actions and :w leave every byte but those the commands change.
# usage: codepage.sh VORK SOURCE_DIR
set -eu
vork=$(realpath "$1")
src=$2
if ! command -v vim >/dev/null 2>&1 || [ ! -f /usr/share/vim-ale/plugin/ale.vim ]; then
  echo "vim or ALE is not installed (tools/install-deps installs them): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/ws" "$tmp/out"
for file in BOXES.PRG BORDERS.PRG; do
  cp "$src/tests/nvim/codepage/$file" "$tmp/ws/"
  # A UTF-8 locale, as the user's would be.
  LC_ALL=C.UTF-8 FILE=$file VORK=$vork WORKSPACE=$tmp/ws OUT=$tmp/out HOME=$tmp timeout 60 \
    vim -N -u NONE -i NONE --not-a-term -X -S "$src/tests/vim/codepage.vim" </dev/null >/dev/null 2>&1
  if [ -s "$tmp/out/fail" ]; then
    echo "FAIL: $file: $(cat "$tmp/out/fail")"
    status=1
    rm "$tmp/out/fail"
  fi
  check "$src/tests/nvim/codepage/expected/$file" "$tmp/ws/$file" "$file as written"
done
[ $status -eq 0 ] && echo "vim: ALE's code actions on CP437 files read with encoding=cp437 change only the bytes they change"
exit $status
