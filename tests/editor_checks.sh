# Sourced by the editors' end-to-end runners (tests/nvim, tests/emacs,
# tests/vim), with src set to the source folder.

# scratch_workspace [FILE...]: $tmp/ws holds the fixtures of tests/nvim/workspace
# and the files named, $tmp/out is for what the editor writes; both go at exit.
scratch_workspace() {
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir "$tmp/ws" "$tmp/out"
  cp "$src"/tests/nvim/workspace/* "$@" "$tmp/ws/"
}

# check EXPECTED ACTUAL WHAT: compares two files; a difference is told and
# counts in status.
status=0
check() {
  if ! cmp -s "$1" "$2"; then
    echo "FAIL: $3"
    diff "$1" "$2" | head -20 || true
    status=1
  fi
}
