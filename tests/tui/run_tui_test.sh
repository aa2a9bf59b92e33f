#!/usr/bin/env bash
# Drives `vork edit` in a detached tmux session (80x25) and compares the final
# screen with NAME.screen. NAME.keys holds one step a line:
#   size COLSxROWS      the terminal size for edit (80x25 unless given)
#   edit ARGS...        start vork edit with these arguments (in a scratch folder
#                       holding a copy of examples/ and of this folder's *.PRG)
#   resize COLSxROWS    resize the terminal while vork runs
#   type TEXT           type the text as it stands
#   key NAME...         press tmux keys (Enter, Space, Down, C-w ...)
#   bytes HEX...        send bytes as a terminal would (modifyOtherKeys reports ...)
#   paste TEXT          paste the text as a terminal does (bracketed when vork
#                       asked for it); \n in TEXT is a line break
#   mode N on|off       the last request vork sent the terminal for its private
#                       mode N was to set it or to reset it (2004 bracketed
#                       paste, 1000 mouse presses)
#   wait TEXT           wait until the screen shows TEXT
#   signal NAME         send the signal to vork and wait for it to end
#   stop                stop vork from outside (SIGTSTP) and wait until it is stopped
#   continue            let a stopped vork go on, as a shell's fg does (SIGCONT)
#   tty-mode SETTING    the terminal's line settings hold SETTING as stty -a
#                       writes it (icanon, -icanon ...)
#   exit STATUS         wait for vork to end and check its exit status
#   repeat FILE SOURCE N  write FILE as SOURCE's lines over and over, N lines
#   contains FILE TEXT  the file holds TEXT
#   wait-file FILE TEXT wait until the file holds TEXT (a save vork makes on its own)
#   lacks FILE TEXT     the file does not hold TEXT
#   lf-only FILE        the file has no CR
#   same FILE EXPECTED  the file holds the bytes of EXPECTED (in this folder)
#   disk SIZE           mount a tmpfs of SIZE (tmpfs's size=) on the folder disk/;
#                       where mounting is not allowed the test is skipped (77)
#   run COMMAND         run the shell command in the scratch folder; it must succeed
#   screen [LABEL]      compare the screen with NAME.screen (NAME-LABEL.screen)
#   attributes [LABEL]  the same with the cells' colours and attributes, as
#                       tmux's capture-pane -e gives them (NAME.attributes)
# Every step waits for the screen to settle before the next; VORK_UPDATE_SCREENS=1
# writes NAME.screen anew.
set -u
vork=$1 keys=$2
here=$(cd "$(dirname "$keys")" && pwd)
name=$(basename "$keys" .keys)
source_dir=$(cd "$here/../.." && pwd)
socket=vork-tui-$name-$$
columns=80 rows=25
work=$(mktemp -d)
export LC_ALL=C.UTF-8
# Crash copies that go to the user's crash folder land in the scratch folder.
export XDG_STATE_HOME=$work/state
# A pane that ends stays, so its last words and exit status can be read.
printf 'set -g remain-on-exit on\n' >"$work/tmux.conf"
tmux_() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  if mountpoint -q "$work/disk" 2>/dev/null; then umount -l "$work/disk"; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$source_dir/examples" "$work/"
cp "$here"/*.PRG "$work/" 2>/dev/null || true

fail() { echo "$name: $*" >&2; echo "--- screen:" >&2; capture >&2; exit 1; }
# Box-drawing characters the same whichever way tmux gives them.
capture() { tmux_ capture-pane -p 2>/dev/null | sed -e 's/─/q/g; s/│/x/g; s/┌/l/g; s/┐/k/g; s/└/m/g; s/┘/j/g'; }

# Waits until the screen stops changing: first for it to change from before
# (a key may change nothing, so not for long), then for it to stay the same.
settle() {
  local before=$1 now last i
  for ((i = 0; i < 40; i++)); do
    now=$(capture)
    [ "$now" != "$before" ] && break
    sleep 0.05
  done
  last=$(capture)
  for ((i = 0; i < 100; i++)); do
    sleep 0.15
    now=$(capture)
    [ "$now" = "$last" ] && return 0
    last=$now
  done
  fail "the screen does not settle"
}

capture_attributes() { tmux_ capture-pane -p -e 2>/dev/null; }

# Compares what the capture command gives with the expected file (written
# anew with VORK_UPDATE_SCREENS=1).
expect_screen() {
  local expected=$1 capturing=$2 what=$3 actual i
  actual=$($capturing)
  if [ "${VORK_UPDATE_SCREENS:-}" = 1 ]; then
    printf '%s\n' "$actual" >"$expected"
    return 0
  fi
  # A loaded machine may still be drawing: give it a while to get there.
  for ((i = 0; i < 50; i++)); do
    [ "$actual" = "$(cat "$expected" 2>/dev/null)" ] && break
    sleep 0.2
    actual=$($capturing)
  done
  if ! diff -u "$expected" <(printf '%s\n' "$actual") >&2; then
    echo "$name: the $what differs from $(basename "$expected")" >&2
    exit 1
  fi
}

wait_for() {
  local i
  for ((i = 0; i < 100; i++)); do
    capture | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never shows '$1'"
}

# vork runs under a shell that keeps its exit status in a file: tmux may lose
# it (a pane dead with no status) or write its "Pane is dead" note before the
# program's last output, which then covers it.
status_file=$work/exit-status pid_file=$work/vork-pid go_file=$work/go
go_on_file=$work/go-on stopped_status=$((128 + 20))  # SIGTSTP
ended() { [ -s "$status_file" ]; }
wait_end() {
  local i
  for ((i = 0; i < 100; i++)); do
    ended && return 0
    sleep 0.1
  done
  fail "vork does not end"
}

while IFS= read -r line || [ -n "$line" ]; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  verb=${line%% *}
  rest=${line#"$verb"}
  rest=${rest# }
  before=$(capture)
  case $verb in
    size) columns=${rest%x*} rows=${rest#*x}; continue ;;
    edit)
      # vork starts once the pane's output is recorded, so all it sends is
      # seen. It runs as a job of a shell with job control, as from a user's
      # shell, so a stop stops it (the kernel ignores one in an orphaned
      # process group); once stopped, the shell takes it back as fg does
      # when the step continue says so.
      cat >"$work/session.sh" <<EOF
set -m
while [ ! -e "$go_file" ]; do sleep 0.02; done
sh -c 'echo \$\$ >"$pid_file"; exec $vork edit $rest'
status=\$?
while [ \$status = $stopped_status ]; do
  while [ ! -e "$go_on_file" ]; do sleep 0.02; done
  rm -f "$go_on_file"
  fg >/dev/null
  status=\$?
done
echo \$status >"$status_file"
EOF
      tmux_ new-session -d -x "$columns" -y "$rows" -c "$work" "bash $work/session.sh" || fail "tmux cannot start"
      tmux_ pipe-pane -o "cat >>'$work/terminal-output'"
      touch "$go_file"
      # Up, or gone.
      for ((i = 0; i < 100; i++)); do
        capture | grep -q VORKDEMO && break
        ended && break
        sleep 0.1
      done
      before=""
      ;;
    resize) tmux_ resize-window -x "${rest%x*}" -y "${rest#*x}" ;;
    type) tmux_ send-keys -l -- "$rest" ;;
    key) tmux_ send-keys $rest ;;
    bytes) tmux_ send-keys -H $rest ;;
    paste)
      tmux_ set-buffer -- "$(printf '%b' "$rest")"
      tmux_ paste-buffer -p -d
      ;;
    mode)
      read -r number state <<<"$rest"
      last=$(grep -ao $'\e\[?'"$number"'[hl]' "$work/terminal-output" | tail -n 1)
      want=$'\e[?'"$number"$([ "$state" = on ] && echo h || echo l)
      [ "$last" = "$want" ] || fail "mode $number is not $state"
      continue
      ;;
    wait) wait_for "$rest"; continue ;;
    signal)
      kill -s "$rest" "$(cat "$pid_file")"
      wait_end
      continue
      ;;
    stop)
      kill -s TSTP "$(cat "$pid_file")"
      for ((i = 0; i < 100; i++)); do
        [[ $(ps -o stat= -p "$(cat "$pid_file")") == T* ]] && break
        sleep 0.1
      done
      [[ $(ps -o stat= -p "$(cat "$pid_file")") == T* ]] || fail "vork does not stop"
      ;;
    continue) touch "$go_on_file" ;;
    tty-mode)
      stty -a <"$(tmux_ display-message -p '#{pane_tty}')" | tr ' ;' '\n\n' | grep -qxF -- "$rest" ||
        fail "the terminal's settings lack $rest"
      continue
      ;;
    exit)
      wait_end
      status=$(cat "$status_file")
      [ "$status" = "$rest" ] || fail "vork ended with status $status, not $rest"
      continue
      ;;
    contains)
      file=${rest%% *} text=${rest#* }
      grep -qF -- "$text" "$work/$file" || fail "$file does not hold '$text'"
      continue
      ;;
    wait-file)
      file=${rest%% *} text=${rest#* }
      for ((i = 0; i < 100; i++)); do
        grep -qF -- "$text" "$work/$file" 2>/dev/null && break
        sleep 0.1
      done
      grep -qF -- "$text" "$work/$file" || fail "$file never holds '$text'"
      continue
      ;;
    repeat)
      read -r file source count <<<"$rest"
      lines=$(wc -l <"$work/$source")
      for ((i = 0; i * lines < count; i++)); do cat "$work/$source"; done | head -n "$count" >"$work/$file"
      continue
      ;;
    lacks)
      file=${rest%% *} text=${rest#* }
      if grep -qF -- "$text" "$work/$file"; then fail "$file still holds '$text'"; fi
      continue
      ;;
    lf-only)
      [ -f "$work/$rest" ] || fail "no file $rest"
      if grep -q $'\r' "$work/$rest"; then fail "$rest has CR line ends"; fi
      continue
      ;;
    same)
      file=${rest%% *} want=${rest#* }
      cmp -s "$work/$file" "$here/$want" || fail "$file differs from $want"
      continue
      ;;
    screen) expect_screen "$here/$name${rest:+-$rest}.screen" capture screen; continue ;;
    attributes) expect_screen "$here/$name${rest:+-$rest}.attributes" capture_attributes attributes; continue ;;
    disk)
      mkdir -p "$work/disk"
      if ! mount -t tmpfs -o "size=$rest" tmpfs "$work/disk" 2>/dev/null; then
        echo "$name: skipped: cannot mount a small tmpfs here (run as root)"
        exit 77
      fi
      continue
      ;;
    run)
      (cd "$work" && eval "$rest") || fail "'$rest' failed"
      continue
      ;;
    *) fail "unknown step '$verb'" ;;
  esac
  settle "$before"
done <"$keys"
exit 0
