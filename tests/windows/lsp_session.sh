#!/usr/bin/env bash
# One language-server session over pipes, the same bytes from vork.exe lsp
# under Wine as from the Linux vork lsp: initialize, a program opened with CR LF
# ends and code-page bytes, formatting, the symbols, shutdown and exit.
#   lsp_session.sh LINUX_VORK WINDOWS_VORK   (WINDOWS_VORK a command that runs vork.exe)
set -u
linux=$1 windows=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/session" <<'PY'
import json, sys
text = "PROCEDURE main\r\nIF x\r\n? \"caf\u00e9\"\r\nENDIF\r\nRETURN\r\nFUNCTION f\r\nDO CASE\r\nCASE y\r\nz = 1\r\nENDCASE\r\n"
uri = "file:///project/MAIN.PRG"
messages = [
    {"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"processId": None, "rootUri": None, "capabilities": {}}},
    {"jsonrpc": "2.0", "method": "initialized", "params": {}},
    {"jsonrpc": "2.0", "method": "textDocument/didOpen",
     "params": {"textDocument": {"uri": uri, "languageId": "foxpro", "version": 1, "text": text}}},
    {"jsonrpc": "2.0", "id": 2, "method": "textDocument/formatting",
     "params": {"textDocument": {"uri": uri}, "options": {"tabSize": 4, "insertSpaces": True}}},
    {"jsonrpc": "2.0", "id": 3, "method": "textDocument/documentSymbol", "params": {"textDocument": {"uri": uri}}},
    {"jsonrpc": "2.0", "id": 4, "method": "shutdown"},
    {"jsonrpc": "2.0", "method": "exit"},
]
with open(sys.argv[1], "wb") as out:
    for m in messages:
        body = json.dumps(m).encode()
        out.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
PY
(cd "$work" && "$linux" lsp <session >linux.out 2>linux.err; echo "exit $?" >>linux.out)
# shellcheck disable=SC2086
(cd "$work" && $windows lsp <session >windows.out 2>windows.err; echo "exit $?" >>windows.out)
if ! grep -q '"id":2' "$work/linux.out"; then
  echo "the Linux server gave no formatting answer:"
  cat "$work/linux.out" "$work/linux.err"
  exit 1
fi
if ! cmp -s "$work/linux.out" "$work/windows.out"; then
  echo "the servers' answers differ:"
  diff <(tr '\r' '~' <"$work/linux.out") <(tr '\r' '~' <"$work/windows.out") | head -n 40
  cat "$work/windows.err"
  exit 1
fi
