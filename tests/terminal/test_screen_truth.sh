#!/usr/bin/env bash
# The terminal shows what the program holds, under every terminal type the key table knows.
# For each type: the main menu of a first start, cell by cell with its colours as the type's
# colour depth shows them, equals the golden screen of the scenarios; so it does after the
# highlight has moved away and back, after the window has grown (the screen centred, blank
# around it) and shrunk again, and after writes to the terminal have failed (a preloaded
# library makes them fail with EIO) — one write, tried again, or so many that the frame was
# lost and is sent whole. Then, with writes failing just as F10 posts a check, the pane comes to
# show the form emptied for the next entry and the new balance.
# Usage: test_screen_truth.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_screen_truth.sh PURSEKEP_BINARY}")
fault=${PK_TTY_WRITE_FAULT_LIBRARY:-}
if [[ -z $fault || ! -f $fault ]]; then
  echo "skipped: the terminal write fault library is not built (PK_TTY_WRITE_FAULT_LIBRARY)"
  exit 77
fi
fixtures=$(cd "$here/../fixtures" && pwd)
root=$(tt_tempdir)
mkdir -p "$root/drive-a"
trigger="$root/fail-writes"
read -r mm dd < <(date '+%m %d')
month_name=$(LC_ALL=C date -d "2000-$mm-01" +%B)

start_in() {
  tt_start "$1" PURSEKEEP_DRIVE_A="$root/drive-a" PURSEKEEP_PRINTER="$root/out.prn" \
    LD_PRELOAD="$fault" PK_TTY_WRITE_FAULT="$trigger" -- "$program"
  tt_wait_for "Exit Program"
}

leave() {
  tt_keys Escape
  tt_wait_for "Press (y)es or (N)o"
  tt_type "n"
  tt_wait_exit >/dev/null
  tt_stop
}

# The colour depth the console chooses for a terminal type (its colours and pairs).
depth_of() {
  local colours pairs
  colours=$(tput -T"$1" colors 2>/dev/null || echo -1)
  pairs=$(tput -T"$1" pairs 2>/dev/null || echo -1)
  if ((colours >= 16 && pairs > 128)); then
    echo 16
  elif ((colours >= 8 && pairs > 63)); then
    echo 8
  else
    echo mono
  fi
}

# pane_shows GOLDEN DEPTH: the pane shows the golden screen, centred in it.
pane_shows() {
  local size rows cols
  size=$(tt_tmux display-message -p -t "$TT_SESSION" '#{window_height} #{window_width}')
  read -r rows cols <<<"$size"
  tt_tmux capture-pane -p -e -N -t "$TT_SESSION" |
    python3 "$here/pane_matches.py" "$1" "$2" $(((rows - 25) / 2)) $(((cols - 80) / 2))
}

pane_differs() { ! pane_shows "$@" >/dev/null; }

expect_pane() {
  local what=$1 golden=$2 depth=$3
  tt_poll 5 pane_shows "$golden" "$depth" >/dev/null ||
    tt_fail "$TT_TERM: $what: the pane is not the golden screen: $(pane_shows "$golden" "$depth")"
}

resize() {
  tt_tmux resize-window -t "$TT_SESSION" -x "$1" -y "$2"
}

for term in linux vt100 vt220 xterm tmux screen rxvt-unicode tmux-256color; do
  if ! infocmp "$term" >/dev/null 2>&1; then
    echo "no terminfo entry for $term: not tried"
    continue
  fi
  TT_TERM=$term
  depth=$(depth_of "$term")
  golden="$fixtures/shell/main_menu_colour.txt"
  [[ $depth == mono ]] && golden="$fixtures/shell/main_menu_monochrome.txt"

  # The main menu of a first start, and the same after each disturbance.
  first="$root/first-$term"
  mkdir -p "$first"
  start_in "$first"
  expect_pane "the first frame" "$golden" "$depth"
  tt_keys Down
  tt_poll 5 pane_differs "$golden" "$depth" || tt_fail "$term: Down did not move the highlight"
  tt_keys Up
  expect_pane "the highlight moved away and back" "$golden" "$depth"
  resize 100 30
  expect_pane "grown to 100x30" "$golden" "$depth"
  resize 80 25
  expect_pane "shrunk to 80x25 again" "$golden" "$depth"
  for failures in 1 40; do
    echo "$failures" >"$trigger"
    tt_keys Down Up
    tt_poll 5 test ! -e "$trigger" || tt_fail "$term: the program wrote nothing after Down"
    expect_pane "$failures failed terminal write(s)" "$golden" "$depth"
  done
  echo "$term ($depth): the main menu shows as held, after a move, a resize and failed writes"
  leave

  # A folder with the month begun.
  template="$root/template-$term"
  mkdir -p "$template"
  start_in "$template"
  tt_begin_month "$month_name"
  leave

  # The form after F10 as the program holds it: the new balance, and the payee gone.
  posted() { tt_shows "1 - Misc.      =    -\$3.25" && tt_hides "GROCER"; }

  for failures in 1 40; do
    work="$root/fail-$term-$failures"
    cp -a "$template" "$work"
    start_in "$work"
    tt_fill_check
    tt_wait_for "GROCER"
    echo "$failures" >"$trigger"
    tt_keys F10
    tt_poll 5 posted || tt_fail "$term, $failures failed writes: the screen does not show the posted form"
    [[ -e $trigger ]] && tt_fail "$term, $failures failed writes: the program wrote nothing after F10"
    # More keys: what is shown stays what is held.
    tt_type "102"
    tt_wait_for "102"
    posted || tt_fail "$term, $failures failed writes: the screen went wrong after more keys"
    echo "$term: $failures failed terminal write(s) at F10: the screen shows the posted form and its balance"
    tt_keys Escape
    tt_wait_for "Exit Program"
    leave
  done
done
