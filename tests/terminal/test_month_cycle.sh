#!/usr/bin/env bash
# A new user begins the month of the system date from the balances screen, saves, moves 25.00
# from the Expendable account to account 1 and saves again; then the records, the month index
# and the balances are on disk byte for byte. A second visit that makes a transfer and leaves
# with Esc must leave every file as it was.
# Usage: test_month_cycle.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_month_cycle.sh PURSEKEP_BINARY}")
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

tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- \
  "${launcher[@]}" "$program"
tt_wait_for "Exit Program"

# Begin the month and save.
tt_begin_month "$month_name"

# A transfer of 25.00 from the Expendable account to account 1, then save.
tt_type "a"
tt_wait_for "Transfer Monies"
tt_type "t"
tt_wait_for "Transfer Date:"
tt_keys Enter
tt_type "25"
tt_keys Enter
tt_type "40"
tt_keys Enter
tt_type "1"
tt_keys Enter
tt_wait_gone "Transfer Date:"
tt_wait_for "40 - Expendable =   -\$25.00"
tt_type "s"
tt_wait_gone "Transfer Monies"

# Esc after a transfer puts everything back: no file changes.
before="$dir/before"
mkdir "$before"
cp "$dir"/debits.dat "$dir"/debits.idx "$dir"/\$account.bal "$before"/
tt_type "a"
tt_wait_for "Transfer Monies"
tt_type "t"
tt_wait_for "Transfer Date:"
tt_keys Enter
tt_type "10"
tt_keys Enter
tt_type "1"
tt_keys Enter
tt_type "40"
tt_keys Enter
tt_wait_gone "Transfer Date:"
tt_wait_for "40 - Expendable =   -\$15.00"
tt_keys Escape
tt_wait_gone "Transfer Monies"

tt_keys Escape
tt_wait_for "files before exiting?"
tt_type "n"
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "the program ended with status $status"

for f in debits.dat debits.idx \$account.bal; do
  cmp -s "$before/$f" "$dir/$f" || tt_fail "$f changed although the visit was cancelled"
done
echo "cancelled visit left the files alone"

# What the two saved visits wrote.
pad() { printf "%-${2}s" "$1"; }
key_day=$((10#$mm * 100 + 10#$dd))
key_first=$((10#$mm * 100 + 1))
expected_debits="  -+-+$mm/01 $(pad "<<<Begin $month_name>>>" 25)----------------- 0         "
expected_debits+="01****$mm/$dd $(pad 'Transfer to "Misc."' 25)$(pad 'From "Expendable"' 18)25      40"
actual_debits=$(cat "$dir/debits.dat")
[[ $actual_debits == "$expected_debits" ]] ||
  tt_fail "debits.dat: expected [$expected_debits] got [$actual_debits]"

expected_index=$(printf '%s\r\n' 2 "$key_first" 0 1 "$key_day" 140 2 | od -c)
actual_index=$(od -c <"$dir/debits.idx")
[[ $actual_index == "$expected_index" ]] || tt_fail "debits.idx differs: $actual_index"

zeros=()
for ((i = 2; i <= 39; i++)); do zeros+=(0); done
expected_balances=$(printf '%s\r\n' 25 "${zeros[@]}" -25 "$((10#$mm))" | od -c)
actual_balances=$(od -c <"$dir/\$account.bal")
[[ $actual_balances == "$expected_balances" ]] || tt_fail "\$account.bal differs: $actual_balances"
echo "month begun, transfer saved: records, index and balances as laid out"
