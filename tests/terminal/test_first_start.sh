#!/usr/bin/env bash
# A new user's first start in an empty folder: the loading screen gives way to the main menu in
# colour; the arrows and the hot keys move and choose; Esc opens the exit dialogue, Esc there
# goes back to the menu, and N leaves without a backup.
# Usage: test_first_start.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_first_start.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
work="$dir/work"
mkdir -p "$work"

tt_start "$work" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
tt_wait_for "Exit Program"

# The seven files of a first start.
for name in '$config.dat' '$account.bal' debits.dat credits.dat debits.idx credits.idx \
  '$account.inf'; do
  [[ -f $work/$name ]] || tt_fail "first start did not create $name"
done
[[ $(wc -l <"$work/\$config.dat") -eq 152 ]] || tt_fail "\$config.dat is not 152 lines"

# The menu: title, frame and items where the geometry puts them.
tt_expect_row 2 "░ Pursekeep v3.0 ░"
tt_expect_row 8 "                       ╔══════════════════════════════╗"
tt_expect_row 9 "║   Checks & Debits Entry      ║"
tt_expect_row 16 "║   Exit Program               ║"
tt_expect_row 17 "╚══════════════════════════════╝"
tt_expect_row 23 "░ Use ↑↓ to Select Desired Function ░"

# Colours: one pane row with its escape sequences (the state starts afresh in each capture).
ESC=$'\e'
row_colours() { tt_tmux capture-pane -p -e -t "$TT_SESSION" -S $(($1 - 1)) -E $(($1 - 1)); }
# white on cyan (attribute 63), white on black (the highlight), blue on cyan (an item)
frame="($ESC\\[97m$ESC\\[46m|$ESC\\[97;46m)"
highlight="$ESC\\[40m  "
item="$ESC\\[34m  "
row_shows() { row_colours "$1" | grep -qE -- "$2"; }
highlighted() { row_shows "$1" "$highlight$2" && row_shows "$3" "$item$4"; }
row_shows 8 "$frame╔══" || tt_fail "the menu frame is not white on cyan: $(row_colours 8 | cat -v)"
row_shows 1 "$ESC\\[37m$ESC\\[44m╔|$ESC\\[37;44m╔" || tt_fail "the top bar is not grey on blue"
highlighted 9 "Checks & Debits Entry" 10 "Deposits & Credits Entry" ||
  tt_fail "item 1 is not highlighted: $(row_colours 9 | cat -v)"

# Arrows move the highlight and wrap around.
tt_keys Down
tt_poll 5 highlighted 10 "Deposits & Credits Entry" 9 "Checks & Debits Entry" ||
  tt_fail "Down did not move the highlight to item 2"
tt_keys Up Up
tt_poll 5 highlighted 16 "Exit Program" 9 "Checks & Debits Entry" ||
  tt_fail "Up from item 1 did not wrap to Exit Program"

# A hot key opens the reports at once, typed in upper case too (Caps Lock may be on).
tt_type "R"
tt_wait_for "Monthly Budget Report"
tt_expect_row 2 " Pursekeep Reports "
tt_keys Escape
tt_wait_gone "Monthly Budget Report"
tt_wait_for "Exit Program"
tt_expect_row 2 " Pursekeep v3.0 "
tt_poll 5 highlighted 9 "Checks & Debits Entry" 10 "Deposits & Credits Entry" ||
  tt_fail "after the reports the first item is not highlighted"

# Esc: the exit dialogue; Esc there: back to the menu; Esc and N: the program ends.
tt_keys Escape
tt_wait_for "Do you want to backup working"
tt_expect_row 23 " <ESC> =  Return to Main Menu "
tt_keys Escape
tt_wait_gone "Do you want to backup working"
tt_wait_for "Use ↑↓ to Select Desired Function"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "exit status $status, not 0"
[[ ! -e $dir/drive-a ]] || tt_fail "N made a backup"
echo "first start, main menu and exit without backup work"
