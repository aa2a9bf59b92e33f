# Sourced by this folder's runners, with their arguments (VORK SOURCE_DIR):
# skips (77) without Neovim, sets vork and src, makes the scratch folders of
# tests/editor_checks.sh, and gives run_nvim SCRIPT, which runs a Lua script
# of this folder in a headless Neovim of no settings, homed in the scratch folder.
vork=$(realpath "$1")
src=$2
if ! command -v nvim >/dev/null 2>&1; then
  echo "nvim is not installed (tools/install-deps installs it): skipped"
  exit 77
fi
. "$src/tests/editor_checks.sh"
scratch_folders

run_nvim() {
  VORK=$vork NVIM_TESTS=$src/tests/nvim WORKSPACE=$tmp/ws OUT=$tmp/out HOME=$tmp XDG_CONFIG_HOME=$tmp XDG_DATA_HOME=$tmp XDG_STATE_HOME=$tmp \
    nvim --headless -u NONE -i NONE -n --cmd 'set noswapfile' -c "luafile $src/tests/nvim/$1" </dev/null
}
