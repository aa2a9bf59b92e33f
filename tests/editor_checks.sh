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

# big_program FILE: about 47,000 lines of FILE over and over, its indentation
# taken off, for a format that changes nearly every line.
big_program() {
  lines=$(wc -l <"$1")
  i=0
  while [ $((i * lines)) -lt 47000 ]; do
    sed 's/^[ \t]*//' "$1"
    i=$((i + 1))
  done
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
