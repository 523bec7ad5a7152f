#!/usr/bin/env bash
# F7, F4 and F8 in "Enter Checks and Debits" as a new user meets them, with nothing imported
# from the bank. F7 and F4 are keys the form does not use: the field is checked and completed
# (a blank ID No. becomes "....", a blank date the working date) and the cursor stays on it; the
# footer is the form's own. In "Enter Deposits and Credits" the same. F8 gives "...." until an
# ID No. is entered in the visit of the form, then the next number, and goes on to Date.
# Usage: test_unused_form_keys.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_unused_form_keys.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
mkdir -p "$dir/drive-a"

launcher=()
if tt_fake_date "2026-03-10 12:00:00"; then
  month_name=March today=03/10
else
  month_name=$(LC_ALL=C date +%B) today=$(date +%m/%d)
fi

# The row (1-25) the cursor is on.
cursor_row() { echo $(($(tt_tmux display-message -p -t "$TT_SESSION" '#{cursor_y}') + 1)); }
cursor_on() { [[ $(cursor_row) == "$1" ]]; }
expect_cursor() { tt_poll 2 cursor_on "$1" || tt_fail "$2: the cursor is on row $(cursor_row), not $1"; }

tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- \
  "${launcher[@]}" "$program"
tt_wait_for "Exit Program"
tt_begin_month "$month_name"

tt_type "c"
tt_wait_for "Enter Checks and Debits"
tt_expect_row 23 "<F10> = Save Entry   <ESC> = Exit (Without Saving)"
expect_cursor 7 "the form opened"
tt_keys F7
tt_wait_for "ID No. ...."
expect_cursor 7 "F7 in a blank ID No."
tt_keys F4
expect_cursor 7 "F4 in ID No."
tt_keys Enter
expect_cursor 9 "Enter after ID No."
tt_keys F4
tt_wait_for "Date  $today"
expect_cursor 9 "F4 in a blank date"
tt_keys F7
expect_cursor 9 "F7 in the date"
tt_hides "Imported" || tt_fail "the footer speaks of imported entries with none queued"
echo "checks form, nothing queued: F7 and F4 complete the field and stay on it"

# F8 without an ID No. in this visit gives "....", then goes on to Date.
tt_keys Escape
tt_wait_gone "Enter Checks and Debits"
tt_type "c"
tt_wait_for "Enter Checks and Debits"
tt_keys F8
tt_wait_for "ID No. ...."
expect_cursor 9 "F8 in ID No."
tt_keys Up
expect_cursor 7 "Up from the date"
tt_keys C-End
tt_type "101"
tt_keys Enter Enter
tt_type "CITY APARTMENTS"
tt_keys Enter Enter
tt_type "800"
tt_keys Enter
tt_type "1"
tt_keys F10
tt_wait_gone "CITY APARTMENTS"
expect_cursor 7 "a new entry after F10"
tt_keys F8
tt_wait_for "ID No. 102"
expect_cursor 9 "F8 after check 101"
echo "F8: .... at first, then 102 after 101, and on to Date"

# The same visit's rule: after leaving, F8 starts from "...." again.
tt_keys Escape
tt_wait_gone "Enter Checks and Debits"
tt_type "c"
tt_wait_for "Enter Checks and Debits"
tt_keys F8
tt_wait_for "ID No. ...."
expect_cursor 9 "F8 in a new visit"
tt_keys Escape
tt_wait_gone "Enter Checks and Debits"

tt_type "d"
tt_wait_for "Enter Deposits and Credits"
expect_cursor 7 "the deposits form opened"
tt_keys F7
tt_wait_for "Date  $today"
expect_cursor 7 "F7 in a blank date of the deposits form"
tt_keys F4 F8
expect_cursor 7 "F4 and F8 in the deposits form"
tt_hides "Imported" || tt_fail "the deposits footer speaks of imported entries with none queued"
tt_keys Escape
tt_wait_gone "Enter Deposits and Credits"
echo "deposits form, nothing queued: F7, F4 and F8 complete the date and stay on it"

tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
[[ $(tt_wait_exit) == 0 ]] || tt_fail "the program did not end well"
