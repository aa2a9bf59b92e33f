#!/bin/sh
# Checks the two platform packages package.sh wrote to OUT: each holds the
# extension, its client library and its own vork with both deliverables; the
# Linux package's vork, run from where the package unpacks it, re-indents
# through its own deliverables.
#   check-packages.sh OUT
set -eu
out=$1
status=0
need() {
  package=$1
  shift
  listing=$(unzip -l "$package")
  for entry in extension/package.json extension/extension.js extension/launch.js \
      extension/language-configuration.json extension/syntaxes/foxpro.tmLanguage.json \
      extension/node_modules/vscode-languageclient/package.json "$@"; do
    if ! printf '%s\n' "$listing" | grep -q " $entry\$"; then
      echo "check-packages: $package lacks $entry" >&2
      status=1
    fi
  done
  if printf '%s\n' "$listing" | grep -qE ' extension/(test|grammar)/'; then
    echo "check-packages: $package carries the tests or the grammar generator" >&2
    status=1
  fi
}
need "$out/vork-foxpro-linux-x64.vsix" extension/bin/vork extension/bin/vorkdemo-dos.so extension/bin/vorkdemo-win.so
need "$out/vork-foxpro-win32-x64.vsix" extension/bin/vork.exe extension/bin/vorkdemo-dos.dll extension/bin/vorkdemo-win.dll

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$out/vork-foxpro-linux-x64.vsix" -d "$unpacked"
got=$(printf 'IF a\r\nx = 1\r\nENDIF\r\n' | env -u VORK_BIN_DIR "$unpacked/extension/bin/vork" indent --no-config --win - | od -c)
want=$(printf 'IF a\r\n\tx = 1\r\nENDIF\r\n' | od -c)
if [ "$got" != "$want" ]; then
  echo "check-packages: the packaged vork does not re-indent as expected" >&2
  status=1
fi
exit $status
