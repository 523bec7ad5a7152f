#!/usr/bin/env bash
# A new user's set-up from a first start: the utilities menu leads from the incomes editor to
# the accounts editor; two incomes and three accounts are typed in and saved, and $config.dat
# holds them line by line as its layout says (152 lines, CR LF, the monthly income and the
# Expendable amount computed).
# Usage: test_setup.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_setup.sh PURSEKEP_BINARY}")
dir=$(tt_tempdir)
work="$dir/work"
mkdir -p "$work"

tt_start "$work" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- "$program"
tt_wait_for "Exit Program"
tt_type "u"
tt_wait_for "Return to Main Menu"
tt_expect_row 2 " Pursekeep Utilities and Configuration "

# Incomes: names, types, amounts, Save. The menu opens on "Incomes Configuration".
tt_keys Enter
tt_wait_for "[ Incomes Configuration ]"
tt_expect_row 8 "1 - Income     <IX> =     \$0.00"
tt_keys Enter C-End
tt_type "Salary"
tt_keys Down
tt_type "Bonus"
tt_keys Enter
tt_wait_for "Use ↑↓ to Select Desired Function"
tt_keys Enter
tt_type "iw"
tt_keys Down
tt_type "ib"
tt_keys Enter
tt_wait_for "Use ↑↓ to Select Desired Function"
tt_keys Enter C-End
tt_type "500"
tt_keys Down C-End
tt_type "200"
tt_keys Enter
tt_wait_for "Monthly Income =       \$2600.00"
tt_expect_row 8 "1 - Salary     <IW> =   \$500.00"
tt_expect_row 9 "2 - Bonus      <IB> =   \$200.00"
tt_keys Enter  # the menu now highlights "Save Changes & Exit"
tt_wait_gone "[ Incomes Configuration ]"

# With one account the highlight has moved on to "Accounts Configuration".
tt_keys Enter
tt_wait_for "[ Accounts Configuration ]"
tt_expect_row 2 "1 - Misc.      <EV> =     \$0.00"
tt_keys Enter C-End
tt_type "Rent"
tt_keys Down
tt_type "Food"
tt_keys Down
tt_type "Car"
tt_keys Enter
tt_wait_for "Use ↑↓ to Select Function"
tt_keys Enter
tt_type "EF"
tt_keys Down
tt_type "ew"
tt_keys Down Enter  # Car keeps EV
tt_wait_for "Use ↑↓ to Select Function"
tt_keys Enter C-End
tt_type "800"
tt_keys Down C-End
tt_type "50"
tt_keys Down C-End
tt_type "150"
tt_keys Enter
# 2600 - (800 + 50 x 52 / 12 + 150)
tt_wait_for "40 - Expendable Acct =  \$1433.33"
tt_expect_row 3 "2 - Food       <EW> =    \$50.00"
tt_keys Enter
tt_wait_gone "[ Accounts Configuration ]"
tt_wait_for "Return to Main Menu"

# The configuration file, line by line.
config="$work/\$config.dat"
[[ $(wc -l <"$config") -eq 152 ]] || tt_fail "\$config.dat is not 152 lines"
[[ $(grep -c $'\r$' "$config") -eq 152 ]] || tt_fail "\$config.dat lines do not end in CR LF"
line() { sed -n "${1}p" "$config" | tr -d '\r'; }
expect_line() {
  [[ $(line "$1") == "$2" ]] || tt_fail "\$config.dat line $1 is '$(line "$1")', not '$2'"
}
[[ $(line 1) == 0 || $(line 1) == 1 ]] || tt_fail "\$config.dat line 1 is no display mode"
expect_line 2 '"3.0"'
expect_line 3 3
expect_line 4 '"Rent      "'
expect_line 5 '"EF"'
expect_line 6 800
expect_line 7 '"Food      "'
expect_line 8 '"EW"'
expect_line 9 50
expect_line 10 '"Car       "'
expect_line 11 '"EV"'
expect_line 12 150
expect_line 13 '"          "'
expect_line 14 '"EV"'
expect_line 118 '"          "'
expect_line 120 0
expect_line 121 2
expect_line 122 '"Salary    "'
expect_line 123 '"IW"'
expect_line 124 500
expect_line 125 '"Bonus     "'
expect_line 126 '"IB"'
expect_line 127 200
expect_line 128 '"          "'
expect_line 129 '"IX"'
expect_line 149 2600
expect_line 150 1433.33
expect_line 151 0
expect_line 152 0

tt_keys Escape
tt_wait_for "Exit Program"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
status=$(tt_wait_exit)
[[ $status == 0 ]] || tt_fail "exit status $status, not 0"
echo "incomes and accounts set up from a first start and saved as \$config.dat says"
