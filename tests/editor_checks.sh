# Sourced by the session.sh of each editor's end-to-end runners (tests/nvim,
# tests/emacs, tests/vim), with src set to the source folder.

# scratch_folders: $tmp/ws for the files the editor opens, $tmp/out for what
# it writes; both go at exit.
scratch_folders() {
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir "$tmp/ws" "$tmp/out"
}

# workspace_fixtures [FILE...]: $tmp/ws gets the fixtures of tests/nvim/workspace
# and the files named.
workspace_fixtures() {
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

# check_each FOLDER NOTE EXPECTED...: checks each expected file against the
# file of its name in FOLDER.
check_each() {
  folder=$1 note=$2
  shift 2
  for expected in "$@"; do
    check "$expected" "$folder/$(basename "$expected")" "$(basename "$expected")$note"
  done
}

# keep_out: with KEEP_OUT set to a folder, what the editor wrote and the
# workspace as it left it are copied there (to look at, or to take as expected).
keep_out() {
  if [ -n "${KEEP_OUT:-}" ]; then cp -r "$tmp/out" "$tmp/ws" "$KEEP_OUT"; fi
}
