#!/bin/sh
# Builds the platform packages of the extension, each carrying vork and its two
# deliverables under bin/:
#   package.sh OUT LINUX_BIN [WINDOWS_BIN]
# writes OUT/vork-foxpro-linux-x64.vsix from LINUX_BIN (vork, vorkdemo-*.so)
# and, given WINDOWS_BIN, OUT/vork-foxpro-win32-x64.vsix (vork.exe, vorkdemo-*.dll).
# The client library and the packager come from the npm registry, pinned by
# package-lock.json.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
linux_bin=$(cd "$2" && pwd)
windows_bin=${3:+$(cd "$3" && pwd)}
cd "$here"
npm ci --no-audit --no-fund --loglevel=error
node --test test/
npx vscode-tmgrammar-test 'test/grammar/*.prg'

# One package: the binaries copied into bin/ for as long as vsce reads it.
package() {
  target=$1 from=$2
  shift 2
  rm -rf bin && mkdir bin
  trap 'rm -rf "$here/bin"' EXIT
  for file in "$@"; do cp "$from/$file" bin/; done
  npx vsce package --target "$target" --allow-missing-repository --skip-license \
    --out "$out/vork-foxpro-$target.vsix"
  rm -rf bin
}
package linux-x64 "$linux_bin" vork vorkdemo-dos.so vorkdemo-win.so
if [ -n "$windows_bin" ]; then
  package win32-x64 "$windows_bin" vork.exe vorkdemo-dos.dll vorkdemo-win.dll
fi
