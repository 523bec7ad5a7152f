#!/usr/bin/env bash
# A year's archive on drive A: as a new user makes it: End of Year, then two "Exit Program"
# backups, each of which replaces the set at the top of the drive-A folder. The year-end set
# and both backups stay in its history/ folder; the year-end set copied back to the top and
# "Get Files From Drive A:" give the year back byte for byte. Then a data file that is a link
# is refused at start with a message naming it, and its target is left alone.
# Usage: test_year_archive.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_year_archive.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
work="$dir/work"
drive_a="$dir/drive-a"
mkdir -p "$work" "$drive_a" "$dir/year"
files=('$config.dat' '$account.bal' debits.dat credits.dat debits.idx credits.idx '$account.inf')
run() { tt_start "$work" PURSEKEEP_DRIVE_A="$drive_a" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"; }

leave_with_backup() {
  tt_keys Escape
  tt_wait_for "Do you want to backup working"
  tt_type "y"
  tt_wait_for "Place disk to receive the backup"
  tt_keys Enter
  tt_wait_for "Backup Completed!"
  tt_keys Enter
  status=$(tt_wait_exit)
  [[ $status == 0 ]] || tt_fail "exit status $status, not 0"
  tt_stop
}

# A first start, the month begun, a check posted, and the year ended.
run
tt_wait_for "Exit Program"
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
for text in "hardware store" nails 12.50; do
  tt_type "$text"
  tt_keys Enter
done
tt_type "1"
tt_keys F10
tt_wait_for "1 - Misc.      =   -\$12.50"
tt_keys Escape
tt_wait_for "Exit Program"
cp -- "${files[@]/#/$work/}" "$dir/year/"
tt_type "ue"
tt_wait_for "You have elected to end the present"
tt_type "yy"
tt_wait_gone "Please Wait!"
tt_keys Escape
tt_wait_for "Exit Program"
leave_with_backup
# A second day's backup.
run
tt_wait_for "Exit Program"
leave_with_backup

year_end=("$drive_a"/history/*" year-end")
backups=("$drive_a"/history/*" backup"*)
[[ ${#year_end[@]} -eq 1 && -d ${year_end[0]} ]] || tt_fail "no year-end set: $(ls -A "$drive_a/history")"
[[ ${#backups[@]} -eq 2 && -d ${backups[1]} ]] || tt_fail "not two backups: $(ls -A "$drive_a/history")"
for name in "${files[@]}"; do
  cmp -s "$dir/year/$name" "${year_end[0]}/$name" || tt_fail "$name of the year is not kept"
done
cmp -s "$dir/year/debits.dat" "$drive_a/debits.dat" && tt_fail "the top set is still the year's"

# The year back: its files to the top of drive A:, then Utilities, Get Files From Drive A:.
cp -- "${year_end[0]}"/* "$drive_a/"
run
tt_wait_for "Exit Program"
tt_type "ug"
tt_wait_for "Do you want to copy all working"
tt_type "y"
tt_wait_for "Place disk containing the backup"
tt_keys Enter
tt_wait_for "Files Restored!"
tt_keys Enter
tt_wait_for "Exit Program"
for name in "${files[@]}"; do
  cmp -s "$dir/year/$name" "$work/$name" || tt_fail "$name is not restored as the year had it"
done
[[ -n $(ls -d "$drive_a"/history/*" before restore"* 2>/dev/null) ]] ||
  tt_fail "the files the restore replaced are not kept"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
tt_stop

# A data file that is a link: refused before anything is read or written.
printf 'private\n' >"$dir/outside.txt"
chmod 600 "$dir/outside.txt"
rm -- "$work/debits.idx"
ln -s "$dir/outside.txt" "$work/debits.idx"
err=$(cd "$work" && PURSEKEEP_DRIVE_A="$drive_a" "$program" </dev/null 2>&1 >/dev/null)
status=$?
[[ $status == 1 ]] || tt_fail "a link in place of debits.idx gave status $status, not 1"
grep -qF "debits.idx" <<<"$err" && grep -qF "is a link" <<<"$err" || tt_fail "the message does not name the link: $err"
[[ $(cat "$dir/outside.txt") == private && $(stat -c %a "$dir/outside.txt") == 600 ]] ||
  tt_fail "the link's target was touched"
echo "a year's archive survives the backups and comes back; a linked data file is refused"
