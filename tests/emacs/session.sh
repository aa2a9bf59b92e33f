# Sourced by this folder's runners, with their arguments (VORK SOURCE_DIR):
# skips (77) without Emacs and eglot, sets vork and src, makes the scratch
# folders of tests/editor_checks.sh, and gives run_emacs SCRIPT, which runs an
# Emacs Lisp file of this folder in a batch Emacs of no settings, homed in the
# scratch folder; it fails showing Emacs's output when Emacs does.
vork=$(realpath "$1")
src=$2
if ! command -v emacs >/dev/null 2>&1 || ! ls /usr/share/emacs/site-lisp/elpa/eglot-* >/dev/null 2>&1; then
  echo "emacs or eglot is not installed (tools/install-deps installs them): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
scratch_folders

run_emacs() {
  VORK=$vork WORKSPACE=$tmp/ws OUT=$tmp/out HOME=$tmp timeout 120 emacs --batch -Q -l "$src/tests/emacs/$1" \
    </dev/null >"$tmp/emacs.log" 2>&1 || { cat "$tmp/emacs.log"; return 1; }
}
