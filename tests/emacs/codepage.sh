#!/bin/sh
# eglot on CP437 programs (codepage.el): read as UTF-8 by Emacs's preference
# and as CP437 by the README's two settings, changed by code actions and
# saved; the files hold every byte they held but those the commands changed.
# usage: codepage.sh VORK SOURCE_DIR
set -eu
. "$2/tests/emacs/session.sh"
# FILE|READ|SETUP: the README's settings word for word.
while IFS='|' read -r file read setup; do
  cp "$src/tests/nvim/codepage/$file" "$tmp/ws/"
  export SETUP="$setup" FILE="$tmp/ws/$file" READ="$read"
  run_emacs codepage.el || status=1
  check "$src/tests/nvim/codepage/expected/$file" "$tmp/ws/$file" "$file read as $read, saved"
  rm -rf "$tmp/ws" && mkdir "$tmp/ws"
done <<'END'
BORDERS.PRG|utf-8-dos|(prefer-coding-system 'utf-8)
BOXES.PRG|cp437-dos|(modify-coding-system-alist 'file "\\.[pP][rR][gG]\\'" 'cp437-dos)
BORDERS.PRG|cp437-dos|(prefer-coding-system 'cp437-dos)
END
[ $status -eq 0 ] && echo "emacs: code actions on CP437 files read as UTF-8 and as CP437 change only the bytes they change"
exit $status
