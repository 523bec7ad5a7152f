#!/usr/bin/env bash
# Typed input as it reaches a Linux terminal: a paste holding one invalid byte (a Latin-1 é)
# keeps every other key; Tab and a character outside code page 437 (€) are refused and leave
# the record free of them; an upper-case hot key works in every menu (Caps Lock on), and P
# and H typed as letters do not move the highlight.
# Usage: test_typed_input.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_typed_input.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
mkdir -p "$dir/drive-a"

launcher=()
if tt_fake_date "2026-03-10 12:00:00"; then
  mm=03 dd=10
else
  read -r mm dd < <(date '+%m %d')
fi
month_name=$(LC_ALL=C date -d "2000-$mm-01" +%B)
hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' '; }

tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- \
  "${launcher[@]}" "$program"
tt_wait_for "Exit Program"

# Upper-case hot keys, in every menu: the balances (A), Begin New Month (B) and back.
tt_type "A"
tt_wait_for "Begin New Month"
tt_type "B"
tt_wait_for "You about to begin $month_name."
tt_type "y"
tt_wait_gone "Do you wish to continue (y/N)?"
tt_type "s"
tt_wait_gone "Begin New Month"
for menu in "R:Individual Account Report" "L:Search for....?" "U:New Working Date"; do
  tt_type "${menu%%:*}"
  tt_wait_for "${menu#*:}"
  # P and H typed as letters leave the highlight where it is; R returns.
  before=$(tt_screen_colours)
  tt_type "PH"
  sleep 0.2
  [[ $(tt_screen_colours) == "$before" ]] || tt_fail "${menu%%:*}: P or H moved the highlight"
  tt_type "R"
  tt_wait_gone "${menu#*:}"
  tt_wait_for "Exit Program"
  echo "menu ${menu%%:*}: opened and left by upper-case hot keys; P and H did not move"
done

# A check whose payee is pasted with a Latin-1 é in it, and whose item holds a Tab and a €.
tt_type "C"
tt_wait_for "Account No."
tt_type "101"
tt_keys Enter Enter
tt_bytes $(hex "caf")e9$(hex " au lait, paid at once")
tt_keys Enter
tt_type "bread"
tt_keys Tab
tt_type "and€jam"
tt_keys Enter
tt_type "3.25"
tt_keys Enter
tt_type "1"
tt_keys F10
tt_wait_for "1 - Misc.      =    -\$3.25"
tt_keys Escape
tt_wait_for "Exit Program"

pad() { printf "%-${2}s" "$1"; }
check="00101 $mm/$dd $(pad "CAF AU LAIT, PAID AT ONCE" 25)$(pad "BREADANDJAM" 18)3.25    1 "
record=$(tail -c 65 "$dir/debits.dat")
[[ $record == "$check" ]] || tt_fail "debits.dat: expected [$check] got [$record]"
LC_ALL=C grep -q $'[\t\x80-\xff]' "$dir/debits.dat" && tt_fail "debits.dat holds a Tab or a byte above 127"
echo "paste with an invalid byte kept every other key; Tab and € left the record free of them"

tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
