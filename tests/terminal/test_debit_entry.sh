#!/usr/bin/env bash
# A new user begins the month, types a check into the debit form, saves it with F10 and
# leaves with Esc: the record is in debits.dat and its entry in debits.idx, byte for byte.
# A second check is saved and the terminal closed (SIGHUP) while the form is still open: its
# entry must be in debits.idx all the same.
# Usage: test_debit_entry.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_debit_entry.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
mkdir -p "$dir/drive-a"

# The program takes its working date from the clock; libfaketime fixes it when available.
launcher=()
if tt_fake_date "2026-03-10 12:00:00"; then
  mm=03 dd=10
else
  read -r mm dd < <(date '+%m %d')
fi
month_name=$(LC_ALL=C date -d "2000-$mm-01" +%B)

start() {
  tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- \
    "${launcher[@]}" "$program"
  tt_wait_for "Exit Program"
}

# A check typed field by field; the blank date takes the working date.
type_check() {
  tt_type "c"
  tt_wait_for "Enter Checks and Debits"
  tt_wait_for "Account No."
  tt_type "$1"
  tt_keys Enter Enter
  tt_type "$2"
  tt_keys Enter
  tt_type "$3"
  tt_keys Enter
  tt_type "$4"
  tt_keys Enter
  tt_type "1"
  tt_keys F10
}

start
# Begin the month, so that dates of this month are taken.
tt_begin_month "$month_name"

type_check 101 "hardware store" "nails" "12.50"
# Posted: the pop-up shows the new balance of account 1 and the form has a new, blank entry.
tt_wait_for "1 - Misc.      =   -\$12.50"
tt_keys Escape
tt_wait_gone "Enter Checks and Debits"
tt_wait_for "Exit Program"

pad() { printf "%-${2}s" "$1"; }
key_first=$((10#$mm * 100 + 1))
key_day=$((10#$mm * 100 + 10#$dd))
check="00101 $mm/$dd $(pad "HARDWARE STORE" 25)$(pad "NAILS" 18)12.50   1 "
record_2=$(tail -c 65 "$dir/debits.dat")
[[ $record_2 == "$check" ]] || tt_fail "debits.dat: expected [$check] got [$record_2]"
expected_index=$(printf '%s\r\n' 2 "$key_first" 0 1 "$key_day" 1 2 | od -c)
actual_index=$(od -c <"$dir/debits.idx")
[[ $actual_index == "$expected_index" ]] || tt_fail "debits.idx differs: $actual_index"
echo "check saved with F10 and Esc: record and index entry on disk"

# The second check; then the terminal goes away while the form waits for the next entry.
type_check 102 "grocer" "bread" "3.25"
tt_wait_for "1 - Misc.      =   -\$15.75"
pid=$(tt_pid)
[[ -n $pid ]] || tt_fail "no program process found"
kill -HUP "$pid"
status=$(tt_wait_exit)
[[ $status == $((128 + 1)) ]] || tt_fail "the program ended with status $status after SIGHUP"

check_2="00102 $mm/$dd $(pad "GROCER" 25)$(pad "BREAD" 18)3.25    1 "
record_3=$(tail -c 65 "$dir/debits.dat")
[[ $record_3 == "$check_2" ]] || tt_fail "debits.dat: expected [$check_2] got [$record_3]"
expected_index=$(printf '%s\r\n' 3 "$key_first" 0 1 "$key_day" 1 2 "$key_day" 1 3 | od -c)
actual_index=$(od -c <"$dir/debits.idx")
[[ $actual_index == "$expected_index" ]] || tt_fail "debits.idx after SIGHUP differs: $actual_index"
echo "terminal closed after F10: the entry is in debits.idx"
