#!/usr/bin/env bash
# A new user prints the monthly budget report of March: Reports, Monthly Budget Report,
# month 3. The printer file must hold the report of the hand-written layout, line for line.
# Usage: test_report.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_report.sh PURSEKEP_BINARY}")
fixtures="$here/../fixtures/reports"
dir=$(tt_tempdir)
cp "$fixtures"/march-data/* "$dir"/
printer="$dir/printed/report.prn"
mkdir -p "$dir/printed" "$dir/drive-a"
expected="$dir/expected.prn"
cp "$fixtures/monthly_march.txt" "$expected"

# The header names the start-up date when the report month is the month of the working date
# (the system date). The layout was written for a working date in June; libfaketime gives the
# program that date, and without it a run in March expects the "as of" form of the header.
launcher=()
if ! tt_fake_date "2026-06-15 12:00:00" && [[ $(date +%m) == 03 ]]; then
  sed -i "3s|.*|$(printf '%28s' '')For March (as of $(date +%m/%d))|" "$expected"
fi

tt_start "$dir" PURSEKEEP_PRINTER="$printer" PURSEKEEP_DRIVE_A="$dir/drive-a" -- \
  "${launcher[@]}" "$program"
tt_wait_for "Exit Program"
tt_type "r"
tt_wait_for "Individual Account Report"
tt_expect_row 10 "Monthly Budget Report"
tt_type "m"
tt_wait_for "Report Month?"
tt_type "3"
tt_keys Enter

printed_lines() { [[ -f $printer ]] && [[ $(wc -l <"$printer") -ge 66 ]]; }
tt_poll 10 printed_lines || tt_fail "the report did not reach the printer file"
tt_wait_gone "Report Month?"
tt_wait_for "Return to Main Menu"

if ! cmp -s "$expected" "$printer"; then
  diff -u "$expected" "$printer" >&2
  tt_fail "the printed report differs from the layout"
fi

# A destination that cannot be opened: the report stops with the printer message.
tt_keys Escape
tt_wait_for "Exit Program"
echo "report printed as laid out"

dir2=$(tt_tempdir)
cp "$fixtures"/march-data/* "$dir2"/
tt_tmux kill-server >/dev/null 2>&1
tt_start "$dir2" PURSEKEEP_PRINTER="$dir2/no-such-folder/report.prn" \
  PURSEKEEP_DRIVE_A="$dir2/drive-a" -- "$program"
tt_wait_for "Exit Program"
tt_type "r"
tt_wait_for "Individual Account Report"
tt_type "m"
tt_wait_for "Report Month?"
tt_type "3"
tt_keys Enter
tt_wait_for "PRINTER NOT READY!"
tt_keys Enter
tt_wait_gone "PRINTER NOT READY!"
tt_wait_for "Return to Main Menu"
[[ -e $dir2/no-such-folder ]] && tt_fail "something was printed"
echo "printer not ready: report stopped"
