#!/usr/bin/env bash
# Drive A: on a small real file system (a tmpfs) that fills up during an exit backup, an end of
# year and a restore, with 0 to 40 pages left, and a backup killed at moments during the pruning
# of old sets: each failure is reported, the working folder is untouched, every set on drive A:
# (at its top once the next start has recovered it, and in history/) is whole and one of the
# sets that were there or were being written, nothing is left behind, and once there is room
# the next backup succeeds. Mounting needs root; without it the journey is skipped, and says so.
# Usage: test_drive_a_full.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_drive_a_full.sh PURSEKEP_BINARY}")
root=$(tt_tempdir)
disk="$root/disk"
mkdir -p "$disk"
if [[ $(id -u) != 0 ]] || ! mount -t tmpfs -o size=1m,nr_inodes=256 tmpfs "$disk" 2>/dev/null; then
  echo "skipped: drive A: full (cannot mount a tmpfs here: needs root)"
  exit 77
fi
cleanup_mount() {
  local tries=20
  until umount "$disk" 2>/dev/null; do
    if ((--tries == 0)); then
      umount -l "$disk" 2>/dev/null
      break
    fi
    sleep 0.1
  done
}
trap 'tt_stop; cleanup_mount; tt_cleanup' EXIT

launcher=()
tt_fake_date "2026-12-20 12:00:00" || true
drive_a="$disk/a"
files=('$config.dat' '$account.bal' debits.dat credits.dat debits.idx credits.idx '$account.inf')

start_in() {
  tt_start "$1" PURSEKEEP_DRIVE_A="$drive_a" PURSEKEEP_PRINTER="$root/out.prn" -- \
    "${launcher[@]}" "$program"
  tt_wait_for "Exit Program"
}
# The seven files of a folder, as one line each (a missing file leaves its line out).
set_of() { (cd "$1" && md5sum -- "${files[@]}" 2>/dev/null); }

# The older set (a month begun) and the working folder (a check posted since), on the machine's
# own disk.
older="$root/older"
work="$root/work"
mkdir -p "$older" "$drive_a"
start_in "$older"
tt_begin_month December
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
tt_stop
cp -a "$older" "$work"
start_in "$work"
tt_type "c"
tt_wait_for "Account No."
tt_type "101"
tt_keys Enter Enter
for text in grocer bread 3.25; do
  tt_type "$text"
  tt_keys Enter
done
tt_type "1"
tt_keys F10
tt_wait_for "1 - Misc.      =    -\$3.25"
tt_keys Escape
tt_wait_for "Exit Program"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
tt_stop
older_set=$(set_of "$older")
working_set=$(set_of "$work")
[[ $older_set != "$working_set" ]] || tt_fail "the check changed no file"

# Drive A: holding the older set, filled up to `pages` free pages of 4 KiB.
drive_a_with_room() {
  rm -rf "${disk:?}"/*
  mkdir -p "$drive_a"
  cp -- "${files[@]/#/$older/}" "$drive_a/"
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
  [[ $1 -gt 0 ]] && truncate -s "-$(($1 * 4))k" "$disk/filler"
  rm -rf "$root/w"
  cp -a "$work" "$root/w"
}

# After a new start with room again: no journal or temporary left, every set whole and known.
check_drive_a() {
  local what=$1 set top
  rm -f "$disk/filler"
  start_in "$root/w"
  tt_stop
  [[ -z $(find "$drive_a" -name '.pk-*' -o -name pursekep.jnl -o -name damaged.jnl) ]] ||
    tt_fail "$what: left on drive A: $(find "$drive_a" -name '.pk-*' -o -name '*.jnl')"
  top=$(set_of "$drive_a")
  [[ $top == "$older_set" || $top == "$working_set" ]] || tt_fail "$what: the top set is mixed"
  if [[ -d $drive_a/history ]]; then
    for set in "$drive_a"/history/*/; do
      [[ -d $set ]] || continue
      [[ $(set_of "$set") == "$older_set" || $(set_of "$set") == "$working_set" ]] ||
        tt_fail "$what: $(basename "$set") in history/ is not a whole set"
    done
  fi
}

next_backup_succeeds() {
  start_in "$root/w"
  tt_keys Escape
  tt_wait_for "Do you want to backup working"
  tt_type "y"
  tt_wait_for "Place disk to receive the backup"
  tt_keys Enter
  tt_wait_for "Backup Completed!"
  tt_stop
  [[ $(set_of "$drive_a") == $(set_of "$root/w") ]] || tt_fail "$1: the next backup is not the folder"
}

# ---- each action on a drive A: with little room -------------------------------------------
backup() {
  tt_keys Escape
  tt_wait_for "Do you want to backup working"
  tt_type "y"
  tt_wait_for "Place disk to receive the backup"
  tt_keys Enter
  tt_poll 10 done_or_failed || tt_fail "backup: neither done nor reported"
}
year_end() {
  tt_type "u"
  tt_wait_for "End of Year"
  tt_type "e"
  tt_wait_for "You have elected to end the present"
  tt_type "yy"
  tt_poll 10 done_or_failed || tt_fail "end of year: neither done nor reported"
}
restore() {
  tt_type "u"
  tt_wait_for "End of Year"
  tt_type "g"
  tt_wait_for "Do you want to copy all working"
  tt_type "y"
  tt_wait_for "Place disk containing the backup"
  tt_keys Enter
  tt_poll 10 done_or_failed || tt_fail "restore: neither done nor reported"
}
done_or_failed() {
  case $action in
    backup) tt_shows "Backup Completed!" || tt_shows "Backup to drive A: failed!" ;;
    year_end)
      tt_shows "Copy failed! Year not ended." ||
        { tt_hides "You have elected" && tt_hides "Moving old files" && tt_shows "End of Year"; }
      ;;
    restore) tt_shows "Files Restored!" || tt_shows "Copy failed! Files not restored." ;;
  esac
}
failure_of() {
  case $1 in
    backup) echo "Backup to drive A: failed!" ;;
    year_end) echo "Copy failed! Year not ended." ;;
    restore) echo "Copy failed! Files not restored." ;;
  esac
}

for action in backup year_end restore; do
  failed=0 done=0
  for pages in 0 1 3 6 10 40; do
    what="$action with $pages pages free"
    drive_a_with_room "$pages"
    start_in "$root/w"
    "$action"
    if tt_shows "$(failure_of "$action")"; then
      [[ $(set_of "$root/w") == "$working_set" ]] || tt_fail "$what: the working folder changed"
      failed=$((failed + 1))
    else
      done=$((done + 1))
    fi
    tt_stop
    check_drive_a "$what"
    next_backup_succeeds "$what"
  done
  [[ $failed -gt 0 && $done -gt 0 ]] || tt_fail "$action: $failed failed and $done done; want both"
  echo "$action: $failed reported as failed with the folder untouched, $done done; every set whole"
done

# ---- a backup killed while old backups are pruned ----------------------------------------
killed=0
for delay in 0 0.02 0.05 0.1 0.2 0.4; do
  what="backup killed after $delay s"
  drive_a_with_room 40
  rm -f "$disk/filler"
  for day in 01 02 03 04 05 06 07 08 09 10; do
    mkdir -p "$drive_a/history/2026-11-$day 10.00 backup"
    cp -- "${files[@]/#/$older/}" "$drive_a/history/2026-11-$day 10.00 backup/"
  done
  start_in "$root/w"
  tt_keys Escape
  tt_wait_for "Do you want to backup working"
  tt_type "y"
  tt_wait_for "Place disk to receive the backup"
  tt_keys Enter
  sleep "$delay"
  pid=$(tt_pid)
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null && killed=$((killed + 1))
  tt_stop
  check_drive_a "$what"
  backups=$(find "$drive_a/history" -mindepth 1 -maxdepth 1 -name '* backup*' | wc -l)
  [[ $backups -ge 10 && $backups -le 11 ]] || tt_fail "$what: $backups backups kept"
  next_backup_succeeds "$what"
  backups=$(find "$drive_a/history" -mindepth 1 -maxdepth 1 -name '* backup*' | wc -l)
  [[ $backups == 10 ]] || tt_fail "$what: $backups backups kept after the next backup"
done
echo "pruning: $killed backups killed at moments from 0 to 0.4 s; every set whole, ten kept"
