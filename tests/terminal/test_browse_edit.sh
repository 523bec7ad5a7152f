#!/usr/bin/env bash
# A new user begins the month and types two checks, then opens the transaction browser,
# presses F5, corrects the amount of the first check and removes the second: the records,
# the balances and the month index change on disk as they should.
# Usage: test_browse_edit.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_browse_edit.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
mkdir -p "$dir/drive-a"

launcher=()
if tt_fake_date "2026-03-10 12:00:00"; then
  mm=03 dd=10
else
  read -r mm dd < <(date '+%m %d')
fi
month_name=$(LC_ALL=C date -d "2000-$mm-01" +%B)

# libfaketime is preloaded ahead of the sanitizer runtime of a sanitized build; ASan is told
# to accept that order.
tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" \
  ASAN_OPTIONS=verify_asan_link_order=0 -- "${launcher[@]}" "$program"
tt_wait_for "Exit Program"

tt_begin_month "$month_name"

# Two checks on account 1; the blank date takes the working date.
tt_type "c"
tt_wait_for "Account No."
for check in "101:hardware store:nails:12.50" "102:grocer:bread:3.25"; do
  IFS=: read -r id payee item amount <<<"$check"
  tt_type "$id"
  tt_keys Enter Enter
  tt_type "$payee"
  tt_keys Enter
  tt_type "$item"
  tt_keys Enter
  tt_type "$amount"
  tt_keys Enter
  tt_type "1"
  tt_keys F10
done
tt_wait_for "1 - Misc.      =   -\$15.75"
tt_keys Escape
tt_wait_for "Exit Program"

# The browser: the begin marker and the two checks, then the end of the file.
tt_type "l"
tt_wait_for "All Transactions"
tt_type "a"
tt_wait_for "-=End of File=-"
tt_expect_row 7 "101"
tt_expect_row 8 "GROCER"
tt_expect_row 9 "-=End of File=-"

# F5; the choice starts on the last line (102); Up to 101, Enter, and a new amount.
tt_keys F5
tt_wait_for "Choose Debit Entry to Edit"
tt_keys Up Enter
tt_wait_for "Edit Debit Entry"
tt_keys Enter Enter Enter Enter C-End
tt_type "10"
tt_keys F10
tt_wait_for "List Budget Transactions"
row_7_shows_new_amount() { tt_row 7 | grep -qF '$10.00'; }
tt_poll 10 row_7_shows_new_amount || tt_fail "the corrected amount is not shown"

# F5 again: remove 102 with the double confirmation.
tt_keys F5
tt_wait_for "Choose Debit Entry to Edit"
tt_keys DC
tt_wait_for "Do you wish to continue (y/N)?"
tt_type "y"
tt_wait_for "Are You Sure (y/N)?"
tt_type "y"
tt_wait_gone "Are You Sure (y/N)?"
tt_wait_for "List Budget Transactions"
tt_expect_row 8 "-=End of File=-"
tt_keys Escape
tt_wait_for "Return to Main Menu"
tt_keys Escape
tt_wait_for "Exit Program"

pad() { printf "%-${2}s" "$1"; }
records=$(cat "$dir/debits.dat")
(( ${#records} == 3 * 65 )) || tt_fail "debits.dat holds ${#records} bytes"
edited="00101 $mm/$dd $(pad "HARDWARE STORE" 25)$(pad "NAILS" 18)$(pad 10 8)1 "
removed="00XXXX12/32 $(pad "$mm/$dd " 25)$(pad "D E L E A T E D" 18)$(pad "" 8)40"
[[ ${records:65:65} == "$edited" ]] || tt_fail "edited record: [${records:65:65}]"
[[ ${records:130:65} == "$removed" ]] || tt_fail "removed record: [${records:130:65}]"
echo "records corrected and removed in place in debits.dat"

# Account 1 paid 12.50 + 3.25; the correction gives back 2.50 and the removal 3.25.
balance=$(sed -n 1p "$dir/\$account.bal" | tr -d '\r')
[[ $balance == "-10" ]] || tt_fail "balance of account 1 is [$balance], not -10"
echo "account 1 balance -10 in \$account.bal"

key_first=$((10#$mm * 100 + 1))
key_day=$((10#$mm * 100 + 10#$dd))
expected_index=$(printf '%s\r\n' 2 "$key_first" 0 1 "$key_day" 1 2 | od -c)
actual_index=$(od -c <"$dir/debits.idx")
[[ $actual_index == "$expected_index" ]] || tt_fail "debits.idx differs: $actual_index"
echo "debits.idx holds the marker and the corrected check only"
tt_stop
