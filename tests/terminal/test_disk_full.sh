#!/usr/bin/env bash
# A check posted on a disk that is full, or nearly full (a tiny tmpfs with 0 to 8 pages left),
# and in a folder the user may read but not write: either the check is posted whole, or the
# error box comes and every file is as it was, with no journal or temporary file left. Both
# need root (to mount, and to run the program as an unprivileged user, since root writes
# anywhere); without it the cases are skipped, and say so.
# Usage: test_disk_full.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_disk_full.sh PURSEKEP_BINARY}")
root=$(tt_tempdir)
chmod 755 "$TT_ROOT" "$root"

launcher=()
tt_fake_date "2026-03-10 12:00:00" || true

start_in() {
  tt_start "$1" PURSEKEEP_DRIVE_A="$root/drive-a" PURSEKEEP_PRINTER="$root/out.prn" -- \
    "${runner[@]}" "${launcher[@]}" "$program"
  tt_wait_for "Exit Program"
}

digest() { (cd "$1" && md5sum -- * 2>/dev/null | sort); }
leftovers() { find "$1" -name '.pk-*' -o -name 'pursekep.jnl'; }

# A check saved with F10: the error box, or the form ready for the next entry.
post_check() {
  tt_fill_check
  tt_keys F10
  tt_poll 5 posted_or_refused || tt_fail "neither posted nor refused"
}
posted_or_refused() { tt_shows "E R R O R !" || tt_shows "1 - Misc.      =    -\$3.25"; }

# The month begun in a folder of its own, copied for each case.
runner=()
template="$root/template"
mkdir -p "$template" "$root/drive-a"
start_in "$template"
tt_type "a"
tt_wait_for "Begin New Month"
tt_type "by"
tt_wait_gone "Do you wish to continue (y/N)?"
tt_type "s"
tt_wait_gone "Begin New Month"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
tt_stop
chmod -R a+rX "$template"

skipped=0
mounted=""
# The programs of the last case may still be on their way out: try again, then let go lazily.
cleanup_mount() {
  [[ -n $mounted ]] || return 0
  local tries=20
  until umount "$mounted" 2>/dev/null; do
    if ((--tries == 0)); then
      umount -l "$mounted" 2>/dev/null
      break
    fi
    sleep 0.1
  done
  mounted=""
}
trap 'tt_stop; cleanup_mount; tt_cleanup' EXIT

# ---- disk full --------------------------------------------------------------------------
disk="$root/disk"
mkdir -p "$disk"
if [[ $(id -u) != 0 ]] || ! mount -t tmpfs -o size=256k,nr_inodes=64 tmpfs "$disk" 2>/dev/null; then
  echo "skipped: disk full (cannot mount a tmpfs here)"
  skipped=$((skipped + 1))
else
  mounted="$disk"
  refused=0 posted=0
  for pages in 0 1 2 3 4 6 8; do
    rm -rf "${disk:?}"/*
    cp -a "$template" "$disk/work"
    # Fill the disk, then give back the pages this case leaves free.
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
    [[ $pages -gt 0 ]] && truncate -s "-$((pages * 4))k" "$disk/filler"
    before=$(digest "$disk/work")
    start_in "$disk/work"
    post_check
    if tt_shows "E R R O R !"; then
      tt_shows "61 )" || tt_fail "disk full with $pages pages free: not error 61"
      [[ $(digest "$disk/work") == "$before" ]] ||
        tt_fail "disk full with $pages pages free: a file changed although the post failed: $(diff <(echo "$before") <(digest "$disk/work"))"
      tt_keys Enter
      tt_wait_for "Exit Program"
      refused=$((refused + 1))
    else
      posted=$((posted + 1))
    fi
    [[ -z $(leftovers "$disk/work") ]] || tt_fail "disk full with $pages pages free: files left"
    tt_stop
    # Whatever happened, a new start with room to spare finds every file sound.
    rm -f "$disk/filler"
    start_in "$disk/work"
    tt_stop
  done
  cleanup_mount
  echo "disk full: $refused posts refused with the error box and nothing changed, $posted posted whole"
  [[ $refused -gt 0 ]] || tt_fail "the full disk never refused a post"
fi

# ---- read-only folder -------------------------------------------------------------------
if [[ $(id -u) != 0 ]] || ! command -v setpriv >/dev/null 2>&1 ||
  ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$program" 2>/dev/null; then
  echo "skipped: read-only folder (no way to run the program as an unprivileged user)"
  skipped=$((skipped + 1))
else
  work="$root/readonly"
  cp -a "$template" "$work"
  chmod -R a+rX,go-w "$work"
  before=$(ls -la --time-style=full-iso "$work"; digest "$work")
  runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  start_in "$work"
  post_check
  tt_shows "E R R O R !" || tt_fail "read-only folder: the post did not give the error box"
  tt_shows "70 )" || tt_fail "read-only folder: not error 70"
  tt_keys Enter
  tt_wait_for "Exit Program"
  tt_keys Escape
  tt_wait_for "Press (y)es or (N)o"
  tt_type "n"
  tt_wait_exit >/dev/null
  after=$(ls -la --time-style=full-iso "$work"; digest "$work")
  [[ $before == "$after" ]] || tt_fail "read-only folder: the folder changed"
  echo "read-only folder: the post gives error 70 and changes nothing"
  runner=()
fi
[[ $skipped -lt 2 ]] || exit 77
