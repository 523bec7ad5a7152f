#!/usr/bin/env bash
# Leaving without a backup, as a new user does by Esc then e: once the screen is cleared, one
# line says that no backup was made and when and where the last one is. A first start left with
# n: there is none yet. Then a backup; a start left with n at once: nothing to say. Then a start
# that begins the month, left by Esc then e: the line names the backup's time, as its folder in
# drive A:'s history/ has it, and the drive-A folder.
# Usage: test_exit_no_backup.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_exit_no_backup.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
work="$dir/work"
drive_a="$dir/drive-a"
mkdir -p "$work" "$drive_a"

launcher=()
if tt_fake_date "2026-03-10 12:00:00"; then
  month_name=March
else
  month_name=$(LC_ALL=C date +%B)
fi

start() {
  tt_start "$work" PURSEKEEP_DRIVE_A="$drive_a" PURSEKEEP_PRINTER="$dir/out.prn" -- \
    "${launcher[@]}" "$program"
  tt_wait_for "Exit Program"
}

# Ends at the exit question with KEY, and checks the exit status.
leave_with() {
  tt_keys Escape
  tt_wait_for "Press (y)es or (N)o"
  tt_type "$1"
  local status
  status=$(tt_wait_exit)
  [[ $status == 0 ]] || tt_fail "exit status $status, not 0"
}

shows_line() { tt_lines | grep -qF -- "$1"; }
said() { tt_poll 3 shows_line "$1"; }

start
leave_with n
said "pursekep: no backup made, and there is none yet in $drive_a" ||
  tt_fail "a first start left with n did not say that there is no backup yet"
[[ -z $(ls -A "$drive_a") ]] || tt_fail "leaving without a backup wrote to drive A:"
echo "first start left without a backup: there is none yet"
tt_stop

start
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "y"
tt_wait_for "Place disk to receive the backup"
tt_keys Enter
tt_wait_for "Backup Completed!"
tt_keys Enter
[[ $(tt_wait_exit) == 0 ]] || tt_fail "the backup did not end the program well"
tt_stop
kept=("$drive_a"/history/*" backup")
[[ ${#kept[@]} -eq 1 && -d ${kept[0]} ]] || tt_fail "no one backup in history/: $(ls -A "$drive_a/history")"
stamp=${kept[0]##*/}
stamp=${stamp% backup}

start
leave_with n
tt_poll 1 shows_line "no backup made" &&
  tt_fail "the files are the backup, yet leaving without one said so"
echo "files as backed up, left without a backup: nothing said"
tt_stop

start
tt_begin_month "$month_name"
leave_with e
said "pursekep: no backup made of the changed files; the last backup, of $stamp, is in $drive_a" ||
  tt_fail "leaving by Esc then e after a change did not name the last backup"
tt_hides "Do you want to backup" || tt_fail "the program's screen is still shown"
for name in '$config.dat' '$account.bal'; do
  cmp -s "$drive_a/$name" "${kept[0]}/$name" || tt_fail "drive A:'s $name changed"
done
echo "a change left by Esc then e: the line names the backup of $stamp in drive A:"
