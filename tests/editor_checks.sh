# Sourced by the editors' end-to-end runners: check EXPECTED ACTUAL WHAT
# compares two files and counts a difference in status.
status=0
check() {
  if ! cmp -s "$1" "$2"; then
    echo "FAIL: $3"
    diff "$1" "$2" | head -20 || true
    status=1
  fi
}
