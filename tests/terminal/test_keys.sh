#!/usr/bin/env bash
# The editing keys reach the program as DOS keys in the terminal types people run it in:
# tmux-256color (Home and End as \e[1~ and \e[4~), screen-256color (whose entry has no
# Ctrl+Left, Ctrl+Right or Ctrl+End) and xterm-256color (whose entry does not know \e[1~).
# In the payee field of the debit form: Ctrl+Left, Ctrl+End, Home, Del, Ctrl+Right, typing over,
# Ins, typing in, End, Left and Backspace; then Esc leaves the form and the program.
# Usage: test_keys.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_keys.sh PURSEKEP_BINARY}")

for term in tmux-256color screen-256color xterm-256color; do
  if ! infocmp "$term" >/dev/null 2>&1; then
    echo "no terminfo entry for $term: not tried"
    continue
  fi
  TT_TERM=$term
  dir=$(tt_tempdir)
  tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
  tt_wait_for "Exit Program"

  # Begin the month, so that the blank date of the form is taken.
  tt_type "a"
  tt_wait_for "Begin New Month"
  tt_type "b"
  tt_wait_for "Do you wish to continue (y/N)?"
  tt_type "y"
  tt_wait_gone "Do you wish to continue (y/N)?"
  tt_type "s"
  tt_wait_gone "Begin New Month"

  tt_type "c"
  tt_wait_for "Account No."
  tt_type "101"
  tt_keys Enter Enter
  tt_type "abc def ghi"
  tt_wait_for "Payee  ABC DEF GHI "
  tt_keys C-Left C-End
  tt_wait_for "Payee  ABC DEF    "
  tt_keys Home DC
  tt_wait_for "Payee  BC DEF    "
  tt_keys C-Right
  tt_type "x"  # over the D
  tt_wait_for "Payee  BC XEF    "
  tt_keys IC
  tt_type "y"  # in front of the E
  tt_wait_for "Payee  BC XYEF    "
  tt_keys End
  tt_type "z"
  tt_wait_for "Payee  BC XYEFZ    "
  tt_keys Left BSpace
  tt_wait_for "Payee  BC XYEZ    "
  tt_keys IC
  echo "$term: editing keys arrive"

  tt_keys Escape
  tt_wait_gone "Enter Checks and Debits"
  tt_keys Escape
  tt_wait_for "(y)es or (N)o"
  tt_type "n"
  status=$(tt_wait_exit)
  [[ $status == 0 ]] || tt_fail "$term: the program ended with status $status"
  tt_stop
done
