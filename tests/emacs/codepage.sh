#!/bin/sh
# eglot on CP437 programs (codepage.el): read as UTF-8 by Emacs's preference
# and as CP437 by the README's two settings, changed by code actions and
# saved; the files hold every byte they held but those the commands changed.
# usage: codepage.sh VORK SOURCE_DIR
set -eu
vork=$(realpath "$1")
src=$2
if ! command -v emacs >/dev/null 2>&1 || ! ls /usr/share/emacs/site-lisp/elpa/eglot-* >/dev/null 2>&1; then
  echo "emacs or eglot is not installed (tools/install-deps installs them): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/out"
# FILE|READ|SETUP: the README's settings word for word.
while IFS='|' read -r file read setup; do
  mkdir "$tmp/ws"
  cp "$src/tests/nvim/codepage/$file" "$tmp/ws/"
  SETUP=$setup FILE=$tmp/ws/$file READ=$read VORK=$vork HOME=$tmp timeout 60 \
    emacs --batch -Q -l "$src/tests/emacs/codepage.el" </dev/null >"$tmp/emacs.log" 2>&1 || { cat "$tmp/emacs.log"; status=1; }
  check "$src/tests/nvim/codepage/expected/$file" "$tmp/ws/$file" "$file read as $read, saved"
  rm -rf "$tmp/ws"
done <<'END'
BORDERS.PRG|utf-8-dos|(prefer-coding-system 'utf-8)
BOXES.PRG|cp437-dos|(modify-coding-system-alist 'file "\\.[pP][rR][gG]\\'" 'cp437-dos)
BORDERS.PRG|cp437-dos|(prefer-coding-system 'cp437-dos)
END
[ $status -eq 0 ] && echo "emacs: code actions on CP437 files read as UTF-8 and as CP437 change only the bytes they change"
exit $status
