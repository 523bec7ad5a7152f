#!/usr/bin/env bash
# The shell prompt comes back on a clean screen: after "Exit Program" in every terminal type
# the key table knows, and after a start in a window too small, the pane holds nothing of the
# program (on terminals without an alternate screen the program clears it as it leaves).
# Usage: test_exit_screen.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_exit_screen.sh PURSEKEP_BINARY}")
root=$(tt_tempdir)
mkdir -p "$root/drive-a"

# Nothing of the program: no frame, no title, no question of the exit dialogue.
clean() {
  local screen
  screen=$(tt_screen)
  [[ $screen != *"Pursekeep"* && $screen != *"═"* && $screen != *"Do you want"* &&
    $screen != *"PURSEKEEP needs"* ]]
}

leave_and_check() {
  local case=$1
  tt_keys Escape
  tt_wait_for "Press (y)es or (N)o"
  tt_type "n"
  local status
  status=$(tt_wait_exit 5)
  [[ $status == 0 ]] || tt_fail "$case: exit status $status"
  tt_poll 3 clean || tt_fail "$case: the screen still shows the program after it ended"
  echo "$case: the screen holds nothing of the program after exit"
}

for term in linux vt100 vt220 xterm-256color tmux-256color screen-256color rxvt-unicode; do
  if ! infocmp "$term" >/dev/null 2>&1; then
    echo "$term: no terminfo entry here, not tried"
    continue
  fi
  work="$root/$term"
  mkdir -p "$work"
  tt_start "$work" PURSEKEEP_DRIVE_A="$root/drive-a" PURSEKEEP_PRINTER="$root/out.prn" -- \
    sh -c 'echo shell-before; TERM=$0 exec "$@"' "$term" "$program"
  tt_wait_for "Exit Program"
  leave_and_check "$term"
  tt_stop
done

# A start in a small window, then the window made large enough.
work="$root/small-start"
mkdir -p "$work"
TT_COLS=60 TT_ROWS=20
tt_start "$work" PURSEKEEP_DRIVE_A="$root/drive-a" PURSEKEEP_PRINTER="$root/out.prn" -- \
  sh -c 'echo shell-before; TERM=xterm-256color exec "$@"' sh "$program"
tt_wait_for "PURSEKEEP needs 80x25"
tt_tmux resize-window -t "$TT_SESSION" -x 80 -y 25
tt_wait_for "Exit Program"
leave_and_check "xterm-256color after a start at 60x20"
tt_stop
