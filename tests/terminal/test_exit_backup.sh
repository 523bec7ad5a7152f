#!/usr/bin/env bash
# Leaving with a backup: Esc, Y, a key at "Place disk", and the seven files are in the folder
# PURSEKEEP_DRIVE_A names, byte for byte, and kept as well in its history/ as one
# "<date> <time> backup" folder; a key at "Backup Completed!" ends the program. Then, with no
# drive-A folder, the backup says "Drive A: is not ready." with the folder and why, and goes
# back to the menu; without PURSEKEEP_DRIVE_A the default folder is made on first use.
# Usage: test_exit_backup.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_exit_backup.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
work="$dir/work"
drive_a="$dir/drive-a"
mkdir -p "$work" "$drive_a"
files=('$config.dat' '$account.bal' debits.dat credits.dat debits.idx credits.idx '$account.inf')

tt_start "$work" PURSEKEEP_DRIVE_A="$drive_a" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
tt_wait_for "Exit Program"
tt_keys Escape
tt_wait_for "Do you want to backup working"
tt_type "y"
tt_wait_for "Place disk to receive the backup"
tt_expect_row 13 "(Press any key when ready)"
tt_keys Enter
tt_wait_for "Backup Completed!"
tt_expect_row 10 "$ $ $ $ $ $ $ $ $ $ $ $ $"
for name in "${files[@]}"; do
  cmp -s "$work/$name" "$drive_a/$name" || tt_fail "$name is not backed up as it is"
done
[[ $(ls -A "$drive_a" | wc -l) -eq 8 ]] || tt_fail "drive A: holds more than the seven files and history/"
kept=("$drive_a"/history/*" backup")
[[ ${#kept[@]} -eq 1 && -d ${kept[0]} ]] || tt_fail "no one backup folder in history/: $(ls -A "$drive_a/history")"
[[ ${kept[0]##*/} =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}\.[0-9]{2}\ backup$ ]] ||
  tt_fail "the kept set's name is ${kept[0]##*/}"
for name in "${files[@]}"; do
  cmp -s "$work/$name" "${kept[0]}/$name" || tt_fail "$name is not kept in ${kept[0]##*/}"
done
tt_keys Enter
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "exit status $status, not 0"

# Drive A: not ready.
tt_tmux kill-server >/dev/null 2>&1
tt_start "$work" PURSEKEEP_DRIVE_A="$dir/no-drive" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
tt_wait_for "Exit Program"
tt_keys Escape
tt_wait_for "Do you want to backup working"
tt_type "Y"
tt_wait_for "Place disk to receive the backup"
tt_type " "
tt_wait_for "Drive A: is not ready."
tt_expect_row 15 "(Press Any Key to Continue)"
# The rows the box leaves free name the folder and what is wrong with it.
folder="$dir/no-drive"
((${#folder} > 37)) && folder="...${folder: -34}"
tt_expect_row 11 "$folder"
tt_expect_row 14 "This folder does not exist."
tt_keys Enter
tt_wait_gone "Drive A: is not ready."
tt_wait_for "Use ↑↓ to Select Desired Function"
tt_expect_row 16 "Exit Program"
[[ ! -e $dir/no-drive ]] || tt_fail "the backup created the missing drive-A folder"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "N"
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "exit status $status, not 0"
echo "backup to drive A: and drive not ready work"

# No PURSEKEEP_DRIVE_A: the default folder is the program's own, made on first use, and the
# backup lands there.
tt_stop
home="$dir/home"
mkdir -p "$home"
tt_start "$work" HOME="$home" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
tt_wait_for "Exit Program"
tt_keys Escape
tt_wait_for "Do you want to backup working"
tt_type "y"
tt_wait_for "Place disk to receive the backup"
tt_keys Enter
tt_wait_for "Backup Completed!"
default_a="$home/.local/share/pursekeep/drive-a"
for name in "${files[@]}"; do
  cmp -s "$work/$name" "$default_a/$name" || tt_fail "$name is not in the default drive A: folder"
done
[[ $(stat -c %a "$default_a") == 700 ]] || tt_fail "the default drive A: folder is open to others"
tt_keys Enter
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "exit status $status, not 0"
echo "the missing default drive A: folder was made and the backup landed in it"
