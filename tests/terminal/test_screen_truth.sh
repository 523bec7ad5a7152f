#!/usr/bin/env bash
# The screen tells the truth when the terminal fails a write: with writes to the terminal made
# to fail with EIO (a preloaded library) just as F10 posts a check, the pane comes to show what
# the program holds — the form emptied for the next entry and the new balance — whether one
# write failed (it is tried again) or so many that the frame was lost (it is sent whole).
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

# A folder with the month begun.
template="$root/template"
mkdir -p "$template"
start_in "$template"
tt_begin_month "$month_name"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
tt_stop

# The form after F10 as the program holds it: the new balance, and the payee gone.
posted() { tt_shows "1 - Misc.      =    -\$3.25" && tt_hides "GROCER"; }

for failures in 1 40; do
  work="$root/fail-$failures"
  cp -a "$template" "$work"
  start_in "$work"
  tt_type "c"
  tt_wait_for "Account No."
  tt_type "101"
  tt_keys Enter Enter
  tt_type "grocer"
  tt_keys Enter
  tt_type "bread"
  tt_keys Enter
  tt_type "3.25"
  tt_keys Enter
  tt_type "1"
  tt_wait_for "GROCER"
  echo "$failures" >"$trigger"
  tt_keys F10
  tt_poll 5 posted || tt_fail "$failures failed writes: the screen does not show the posted form"
  [[ -e $trigger ]] && tt_fail "$failures failed writes: the program wrote nothing after F10"
  # More keys: what is shown stays what is held.
  tt_type "102"
  tt_wait_for "102"
  posted || tt_fail "$failures failed writes: the screen went wrong after more keys"
  echo "$failures failed terminal write(s) at F10: the screen shows the posted form and its balance"
  tt_keys Escape
  tt_wait_for "Exit Program"
  tt_keys Escape
  tt_wait_for "Press (y)es or (N)o"
  tt_type "n"
  tt_wait_exit >/dev/null
  tt_stop
done
