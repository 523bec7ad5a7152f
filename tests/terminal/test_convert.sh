#!/usr/bin/env bash
# Real terminal: a user with a folder of version 1.x files runs pursekep-convert, converts,
# is refused a second conversion, removes the old files, and pursekep then shows the converted
# accounts, balances and entries. The converted files are checked byte for byte against the golden set.
# Usage: test_convert.sh PURSEKEP_BINARY CONVERT_BINARY
set -u
source "$(dirname "$0")/lib.sh"
budget=${1:?usage: test_convert.sh PURSEKEP_BINARY CONVERT_BINARY}
convert=${2:?usage: test_convert.sh PURSEKEP_BINARY CONVERT_BINARY}
budget=$(readlink -f -- "$budget")
convert=$(readlink -f -- "$convert")
fixtures="$(cd "$(dirname "$0")/../fixtures/convert" && pwd)"

# Arguments: --help (or -h) and --version leave the terminal alone, anything else is refused.
out=$("$convert" --help </dev/null 2>/dev/null) || tt_fail "--help did not exit 0"
[[ $("$convert" -h </dev/null 2>/dev/null) == "$out" ]] || tt_fail "-h is not --help"
grep -qF "Usage: pursekep-convert" <<<"$out" || tt_fail "--help does not show the usage"
[[ $out != *$'\e'* ]] || tt_fail "--help wrote escape sequences"
"$convert" --version </dev/null | grep -q "3\.0" || tt_fail "--version does not name 3.0"
for args in "-x" "data" "--help extra"; do
  # shellcheck disable=SC2086
  err=$("$convert" $args </dev/null 2>&1 >/dev/null)
  status=$?
  [[ $status == 2 ]] || tt_fail "'$args' gave status $status, not 2"
  grep -qF "Usage: pursekep-convert" <<<"$err" || tt_fail "'$args' did not print the usage"
done

# Files equal to the golden set, except the names given.
same_as_golden() {
  local name
  for file in "$fixtures/v1-golden"/*; do
    name=$(basename "$file")
    [[ " $* " == *" $name "* ]] && continue
    cmp -s "$file" "$dir/$name" || tt_fail "$name differs from the golden file"
  done
}

dir=$(tt_tempdir)
cp "$fixtures"/v1/* "$dir"/
# pursekep started first on the old files ends on "Data for previous version found!", names
# the converter once the screen is cleared, and leaves every file as it was.
before=$(cd "$dir" && ls -A && cat -- *)
tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/../drive-a" PURSEKEEP_PRINTER="$dir/../out.prn" -- "$budget"
tt_wait_for "Data for previous version found!"
tt_keys Enter
status=$(tt_wait_exit)
[[ $status == 1 ]] || tt_fail "pursekep on version 1.x files: exit status $status, not 1"
tt_poll 3 eval 'tt_lines | grep -qF "run pursekep-convert there"' ||
  tt_fail "pursekep did not name pursekep-convert on the terminal"
[[ $(cd "$dir" && ls -A && cat -- *) == "$before" ]] || tt_fail "pursekep changed the old files"
tt_stop
tt_start "$dir" -- "$convert"
tt_wait_for "PURSEKEEP - Convert Files Utility  v3.0"
tt_expect_row 10 "Convert V1.x to V3.0"
tt_expect_row 23 "Use ↑↓ to Select Desired Function"
tt_keys Escape  # ignored by the menu
tt_keys Down Up Enter
tt_wait_for "version of PURSEKEEP (1-12)"
tt_type "3"
tt_keys Enter
tt_wait_for "Conversion Complete"
same_as_golden
tt_keys Enter
tt_wait_gone "Conversion Complete"

# The highlight is on "Exit Convert Program"; Down wraps to the first conversion again.
tt_keys Down Enter
tt_wait_for "Version 3.0 Files Exist!"
tt_keys Enter
tt_wait_gone "Version 3.0 Files Exist!"

tt_keys Up Enter  # "Delete All Unused Files"
tt_wait_for "Press (y)es or (N)o"
tt_type "y"
tt_wait_for "Are You Sure? (y/N)"
tt_type "y"
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "the converter ended with status $status"
# The closing line stays on the terminal once the screen is given back (it may have scrolled
# into the pane's history).
farewell_shown() {
  tt_tmux capture-pane -p -S -100 -t "$TT_SESSION" | grep -qF -- "--==CONVERSION COMPLETE==--"
}
tt_poll 10 farewell_shown || tt_fail "the closing line is not on the terminal"
[[ ! -e $dir/config.dat && ! -e $dir/accounts.bal ]] || tt_fail "the old files were not removed"
same_as_golden config.dat accounts.bal

# The budget program shows the converted entries (in the monthly report of March, printed to a
# file) and the converted accounts and balances.
tt_tmux kill-session -t "$TT_SESSION"
rm -f "$TT_STATUS_FILE"
printer="$TT_ROOT/report.prn"
tt_start "$dir" PURSEKEEP_PRINTER="$printer" -- "$budget"
tt_wait_for "Checks & Debits Entry"
tt_type "r"
tt_wait_for "Return to Main Menu"
tt_keys Enter
tt_wait_for "Report Month?"
tt_type "3"
tt_keys Enter
tt_poll 10 grep -qF "T O T A L S" "$printer" 2>/dev/null || tt_fail "no report was printed"
for line in '03/02  101   City Apartments              $450.00' \
  '03/05  ....  Food Market                   $85.20' \
  '>>>>>  TOTAL "Phone" ACCOUNT:              $39.99     $39.99      $0.00' \
  '03/01  ....  Opening balance              $100.00' \
  '03/10  102   Gas Station                   $30.00' \
  '>>>>>  TOTAL "Expendable" ACCOUNT:        $130.00   $1681.18   $1551.18'; do
  grep -qF -- "$line" "$printer" || tt_fail "the report lacks: $line"
done
tt_wait_for "Return to Main Menu"
tt_keys Escape
tt_wait_gone "Return to Main Menu"
tt_type "a"
tt_wait_for "Account Balances"
tt_wait_for "1 - Rent       =   \$450.00"
tt_wait_for "2 - Groceries  =   \$123.46"
tt_wait_for "3 - Car        =   -\$12.50"
tt_wait_for "40 - Expendable =  \$1234.57"
echo "converted a version 1.x folder; pursekep shows its accounts, balances and entries"
