# Sourced by this folder's runners, with their arguments (VORK SOURCE_DIR):
# skips (77) without Vim and ALE, sets vork and src, makes the scratch folders
# of tests/editor_checks.sh, and gives run_vim SCRIPT, which runs a Vim script
# of this folder in a Vim of no settings, homed in the scratch folder.
vork=$(realpath "$1")
src=$2
if ! command -v vim >/dev/null 2>&1 || [ ! -f /usr/share/vim-ale/plugin/ale.vim ]; then
  echo "vim or ALE is not installed (tools/install-deps installs them): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
scratch_folders

run_vim() {
  SOURCE=$src VORK=$vork WORKSPACE=$tmp/ws OUT=$tmp/out HOME=$tmp timeout 60 \
    vim -N -u NONE -i NONE --not-a-term -X -S "$src/tests/vim/$1" </dev/null >/dev/null 2>&1
}
