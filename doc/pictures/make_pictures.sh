#!/usr/bin/env bash
# The screen pictures of doc/PURSEKEP.DOC, taken from the real program: pursekep runs in an
# 80x25 tmux pane on an empty folder, with the clock at 2 March 2026 (libfaketime), and goes
# through the guide's first month. Each picture is kept whole in doc/pictures/NAME.txt and
# shown in the guide without its first and last columns (the desktop's frame), between the
# lines "[picture NAME]" and "[end of picture]".
#
#   make_pictures.sh PURSEKEP          takes the pictures again and writes them into
#                                      doc/pictures/ and the guide
#   make_pictures.sh --check PURSEKEP  fails, showing the difference, unless the program
#                                      still shows every picture as kept, and the guide shows
#                                      every kept picture
#
# Without tmux or libfaketime it says "skipped" and exits 77.
set -u
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
program=$(readlink -f -- "${1:?usage: make_pictures.sh [--check] PURSEKEP}")
here=$(cd "$(dirname "$0")" && pwd)
guide="$here/../PURSEKEP.DOC"
source "$here/../../tests/terminal/lib.sh"
tt_fake_date "2026-03-02 10:00:00" || {
  echo "skipped: libfaketime is not installed (the pictures show a fixed date)"
  exit 77
}

shots=$(tt_tempdir)
dir=$(tt_tempdir)
mkdir -p "$dir/drive-a"

# shot NAME: the pane as it is now.
shot() { tt_screen >"$shots/$1.txt"; }

tt_start "$dir" TZ=UTC PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" \
  -- "${launcher[@]}" "$program"
tt_wait_for "Checks & Debits Entry"
shot main-menu

# The incomes: a weekly salary of $500.00 and gifts, which come unscheduled.
tt_keys u
tt_wait_for "Return to Main Menu"
shot utilities-menu
tt_keys i
tt_wait_for "Edit Incomes Name"
tt_keys Enter C-End
tt_type "Salary"
tt_keys Down
tt_type "Gifts"
tt_keys Enter
tt_wait_for "2 - Gifts"
tt_keys Enter
tt_type "IW"
tt_keys Enter
tt_wait_for "<IW>"
tt_keys Enter
tt_type "500"
tt_keys Enter
tt_wait_for "\$2166.67"
shot incomes
tt_keys Enter
tt_wait_gone "Edit Incomes Name"

# The accounts: rent (monthly fixed), groceries (weekly), utilities (monthly variable) and
# fun (an Expendable sub-account).
tt_keys Enter
tt_wait_for "Edit Account Name"
tt_keys Enter C-End
tt_type "Rent"
tt_keys Down
tt_type "Groceries"
tt_keys Down
tt_type "Utilities"
tt_keys Down
tt_type "Fun"
tt_keys Enter
tt_wait_for "4 - Fun"
tt_keys Enter
tt_type "EF"
tt_keys Down
tt_type "EW"
tt_keys Down Down
tt_type "EX"
tt_keys Enter
tt_wait_for "<EX>"
tt_keys Enter
tt_type "800"
tt_keys Down
tt_type "100"
tt_keys Down
tt_type "150"
tt_keys Enter
tt_wait_for "\$783.34"
shot accounts
tt_keys Enter
tt_wait_gone "Edit Account Name"
tt_keys r
tt_wait_gone "Return to Main Menu"

# March begun.
tt_keys a
tt_wait_for "Begin New Month"
tt_keys b
tt_wait_for "Do you wish to continue"
shot begin-month
tt_keys y
tt_wait_for "\$433.33"
shot balances
tt_keys s
tt_wait_gone "Begin New Month"

# A check for the rent.
tt_keys c
tt_wait_for "Account No."
tt_type "101"
tt_keys Enter Enter
tt_type "City Apartments"
tt_keys Enter
tt_type "March rent"
tt_keys Enter
tt_type "800"
tt_keys Enter
tt_type "1"
tt_wait_for "No. 1 "
shot debit-form
tt_keys F10
tt_wait_for "Rent       =     \$0.00"

# A date in April: the month has not been begun.
tt_keys F8
tt_type "4/5"
tt_keys Enter
tt_wait_for "This month has not been begun!"
shot message
tt_keys Enter
tt_wait_gone "This month has not been begun!"
tt_keys Escape
tt_wait_gone "Account No."

# The salary, paid with $20.00 more than budgeted.
tt_keys d
tt_wait_for "Income No."
tt_type "3/6"
tt_keys Enter
tt_type "Acme Corp"
tt_keys Enter
tt_type "Paycheck"
tt_keys Enter
tt_type "520"
tt_keys Enter
tt_type "1"
tt_wait_for "Income No. 1"
shot credit-form
tt_keys F10
tt_wait_gone "ACME CORP"
tt_keys Escape
tt_wait_gone "Income No."

# A transfer of $50.00 from the Expendable account to the utilities.
tt_keys a
tt_wait_for "Transfer Monies"
tt_keys t
tt_wait_for "Transfer Date:"
tt_keys Enter
tt_type "50"
tt_keys Enter
tt_type "40"
tt_keys Enter
tt_type "3"
tt_keys Enter
tt_wait_for "\$200.00"
tt_keys s
tt_wait_gone "Transfer Monies"

# The entries of the month.
tt_keys l
tt_wait_for "All Transactions"
tt_keys a
tt_wait_for "End of File"
shot browser
tt_keys Escape
tt_wait_gone "End of File"
tt_keys r
tt_wait_gone "All Transactions"

# Leaving, with the backup.
tt_keys e
tt_wait_for "Do you want to backup working"
shot exit-backup
tt_keys y
tt_wait_for "Place disk"
tt_keys Enter
tt_wait_for "Backup Completed!"
tt_keys Enter
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "pursekep ended with status $status"

# crop FILE: the picture as the guide shows it, columns 2 to 79.
crop() { sed -e 's/^.//' -e 's/.$//' "$1"; }

# guide_picture NAME: the lines of the guide between "[picture NAME]" and "[end of picture]".
guide_picture() {
  awk -v name="$1" '$0 == "[picture " name "]" { inside = 1; next }
    inside && $0 == "[end of picture]" { exit } inside { print }' "$guide"
}

if ((check)); then
  failed=0
  for file in "$shots"/*.txt; do
    name=$(basename "$file" .txt)
    if ! diff -u "$here/$name.txt" "$file" >"$shots/$name.diff"; then
      echo "FAIL: the program no longer shows the picture $name as kept (make it again with"
      echo "      doc/pictures/make_pictures.sh):"
      cat "$shots/$name.diff"
      failed=1
    fi
    if ! diff -u <(crop "$here/$name.txt") <(guide_picture "$name") >"$shots/$name.diff"; then
      echo "FAIL: doc/PURSEKEP.DOC does not show the kept picture $name:"
      cat "$shots/$name.diff"
      failed=1
    fi
  done
  ((failed == 0)) || exit 1
  echo "every picture of the guide matches the program ($(ls "$shots" | grep -c '\.txt$') pictures)"
  exit 0
fi

cp "$shots"/*.txt "$here/"
# Each picture block of the guide gets the new picture.
for file in "$shots"/*.txt; do
  name=$(basename "$file" .txt)
  grep -qxF "[picture $name]" "$guide" || echo "note: the guide shows no picture $name"
  crop "$file" >"$shots/$name.crop"
  awk -v name="$name" -v crop="$shots/$name.crop" '
    $0 == "[picture " name "]" { print; while ((getline line < crop) > 0) print line; skip = 1; next }
    skip && $0 == "[end of picture]" { skip = 0 }
    !skip { print }' "$guide" >"$shots/guide.new" && cp "$shots/guide.new" "$guide"
done
echo "pictures written to $here and the guide"
