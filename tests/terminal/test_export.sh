#!/usr/bin/env bash
# Exporting while pursekep works in the folder: the export is turned away as a second copy of
# the program is, with one line and status 1, and nothing changes; once pursekep is left, the
# same folder exports, and its journal goes straight into hledger. Then the year is ended in
# the program, and the page of every year holds it and the new one.
# Usage: test_export.sh PURSEKEP_BINARY CONVERT_BINARY EXPORT_BINARY
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_export.sh PURSEKEP_BINARY CONVERT_BINARY EXPORT_BINARY}")
export_program=$(realpath "${3:?usage: test_export.sh PURSEKEP_BINARY CONVERT_BINARY EXPORT_BINARY}")
dir=$(tt_tempdir)
work="$dir/year"
python3 "$here/../../bench/gen_year.py" "$work" --fraction 0.5 >/dev/null || tt_fail "gen_year failed"
digest() { (cd "$work" && sha256sum -- * | sha256sum); }
before=$(digest)

tt_start "$work" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
tt_wait_for "Exit Program"

err=$("$export_program" csv -C "$work" 2>&1 >/dev/null)
status=$?
[[ $status == 1 ]] || tt_fail "export beside a running pursekep gave status $status, not 1"
[[ $err == "pursekep-export: a copy of pursekep is working in $work: leave it first, then export" ]] ||
  tt_fail "unexpected refusal: $err"

tt_keys e
tt_wait_for "Do you want to backup"
tt_type n
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "pursekep ended with status $status"
[[ $(digest) == "$before" ]] || tt_fail "the folder changed"

out=$(cd "$work" && "$export_program" csv --year 2026) || tt_fail "export after pursekep left failed"
[[ $(grep -c $'\r$' <<<"$out") -gt 1000 ]] || tt_fail "the csv has too few rows"
if command -v hledger >/dev/null 2>&1; then
  bal=$(cd "$work" && "$export_program" journal | hledger -f- bal --flat -N budget:Rent) ||
    tt_fail "hledger could not read the journal from a pipe"
  want=$(sed -n 1p "$work/\$account.bal" | tr -d '\r')
  [[ $bal == *"\$$(printf '%.2f' "$want")"*"budget:Rent"* ]] ||
    tt_fail "hledger gives Rent as '$bal', \$account.bal holds $want"
fi
[[ $(digest) == "$before" ]] || tt_fail "the export changed the folder"

# The year ended through the program's own screens, then every year kept exported, drive A:
# found as pursekep finds it (PURSEKEEP_DRIVE_A): the year that was and the year begun.
mkdir -p "$dir/drive-a"
tt_stop
tt_start "$work" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
tt_wait_for "Exit Program"
tt_type "ue"
tt_wait_for "You have elected to end the present"
tt_type "yy"
tt_wait_gone "Please Wait!"
tt_keys Escape
tt_wait_for "Exit Program"
tt_keys e
tt_wait_for "Do you want to backup"
tt_type n
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "pursekep ended with status $status after the end of the year"
page=$(PURSEKEEP_DRIVE_A="$dir/drive-a" "$export_program" html --all-years -C "$work" 2>"$dir/err") ||
  tt_fail "html --all-years failed: $(cat "$dir/err")"
[[ ! -s $dir/err ]] || tt_fail "html --all-years warned: $(cat "$dir/err")"
[[ $(grep -c '<h2 class="year">' <<<"$page") == 2 ]] ||
  tt_fail "the page does not hold two years: $(grep -o '<h2 class="year">[0-9]*' <<<"$page")"
[[ $page == *"year-end set"*"the working folder"* ]] || tt_fail "the page does not name its years"
echo "the export waits for pursekep to leave the folder, then exports it; every year ended is exported"
