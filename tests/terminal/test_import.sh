#!/usr/bin/env bash
# A bank statement into the checks form: a new user begins the month, imports a statement of
# one entry and then one of five (one outside the begun month, one already queued), and in
# "Enter Checks and Debits" takes the four waiting entries with F7: three posted with F10, one
# dropped with F4. Then debits.dat and debits.idx byte for byte, the queue holding what is
# left, and a second import of the same statement adding nothing.
# Usage: test_import.sh PURSEKEP CONVERT EXPORT IMPORT
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_import.sh PURSEKEP CONVERT EXPORT IMPORT}")
importer=$(realpath "${4:?usage: test_import.sh PURSEKEP CONVERT EXPORT IMPORT}")
dir=$(tt_tempdir)
mkdir -p "$dir/drive-a"

launcher=()
if tt_fake_date "2026-03-10 12:00:00"; then
  yyyy=2026 mm=03
else
  read -r yyyy mm < <(date '+%Y %m')
fi
month_name=$(LC_ALL=C date -d "2000-$mm-01" +%B)
previous=$(date -d "$yyyy-$mm-01 -1 day" +%Y%m%d)

start() {
  tt_start "$dir" PURSEKEEP_DRIVE_A="$dir/drive-a" PURSEKEEP_PRINTER="$dir/out.prn" -- \
    "${launcher[@]}" "$program"
  tt_wait_for "Exit Program"
}

leave() {
  tt_keys Escape
  tt_wait_for "Do you want to backup working"
  tt_type "n"
  [[ $(tt_wait_exit) == 0 ]] || tt_fail "the program did not end well"
  tt_stop
}

# An OFX statement as a bank's download writes it, one STMTTRN per argument
# "FITID|YYYYMMDD|AMOUNT|CHECKNUM|NAME".
statement() {
  local out=$1
  shift
  {
    printf 'OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n'
    printf 'CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n'
    printf '<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n'
    local entry id date amount check name
    for entry in "$@"; do
      IFS='|' read -r id date amount check name <<<"$entry"
      printf '<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>%s<TRNAMT>%s<FITID>%s' "$date" "$amount" "$id"
      [[ -n $check ]] && printf '<CHECKNUM>%s' "$check"
      printf '<NAME>%s</STMTTRN>\r\n' "$name"
    done
    printf '</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n'
  } >"$out"
}

start
tt_begin_month "$month_name"

# While pursekep works in the folder the import is turned away.
statement "$dir/../first.ofx" "P1|${yyyy}${mm}04|-8.20||Pharmacy"
if "$importer" "$dir/../first.ofx" -C "$dir" >"$dir/../said" 2>&1; then
  tt_fail "the import ran while pursekep worked in the folder"
fi
grep -q "pursekep is working in this folder" "$dir/../said" || tt_fail "$(cat "$dir/../said")"
[[ ! -e $dir/pursekep.que ]] || tt_fail "a queue was written while pursekep worked"
leave

"$importer" "$dir/../first.ofx" -C "$dir" >"$dir/../said" 2>&1 || tt_fail "$(cat "$dir/../said")"
statement "$dir/../june.ofx" "G1|${yyyy}${mm}02120000|-12.34|101|Grocer &amp; Sons" \
  "O1|${previous}|-40.00||Old shop" "R1|${yyyy}${mm}05|-30.00|102|Garage" \
  "P1|${yyyy}${mm}04|-8.20||Pharmacy" "C1|${yyyy}${mm}07|-5.50||Cafe"
"$importer" "$dir/../june.ofx" -C "$dir" >"$dir/../said" 2>&1 || tt_fail "$(cat "$dir/../said")"
for line in "(OFX): 5 entries" "queued 3 debits and 0 credits" "1 already in the queue" \
  "1 outside the begun month ($month_name $yyyy)" "waiting: 4 debits and 0 credits"; do
  grep -qF -- "$line" "$dir/../said" || tt_fail "the import did not say [$line]: $(cat "$dir/../said")"
done
echo "imported: $(tr '\n' ' ' <"$dir/../said")"
index_before=$(od -c <"$dir/debits.idx")

start
tt_type "c"
tt_wait_for "Enter Checks and Debits"
tt_wait_for "<F7> = Imported (4)"
tt_keys F7 # the pharmacy, first queued
tt_wait_for "PHARMACY"
tt_keys F4
tt_wait_for "Drop this imported entry (y/N)?"
tt_type "y"
tt_wait_gone "Drop this imported entry (y/N)?"
tt_wait_for "<F7> = Imported (3)"
tt_keys F7
tt_wait_for "GROCER & SONS"
tt_expect_row 7 "ID No. 101 "
tt_type "1"
tt_keys F10
tt_wait_for "<F7> = Imported (2)"
tt_keys F7
tt_wait_for "GARAGE"
tt_type "1"
tt_keys F10
tt_wait_for "<F7> = Imported (1)"
tt_keys F7
tt_wait_for "CAFE"
tt_keys F10 # no account: the Expendable account, as for a typed entry
tt_wait_gone "Imported ("
tt_wait_for "<F10> = Save Entry   <ESC> = Exit (Without Saving)"
tt_keys Escape
tt_wait_gone "Enter Checks and Debits"
tt_wait_for "Exit Program"
leave

pad() { printf "%-${2}s" "$1"; }
expected="00101 $mm/02 $(pad "GROCER & SONS" 25)$(pad "" 18)12.34   1 "
expected+="00102 $mm/05 $(pad "GARAGE" 25)$(pad "" 18)30.00   1 "
expected+="00....$mm/07 $(pad "CAFE" 25)$(pad "" 18)5.50    40"
records=$(tail -c 195 "$dir/debits.dat")
[[ $records == "$expected" ]] || tt_fail "debits.dat: expected [$expected] got [$records]"
m=$((10#$mm))
expected_index=$(printf '%s\r\n' 4 $((m * 100 + 1)) 0 1 $((m * 100 + 2)) 1 2 $((m * 100 + 5)) 1 3 \
  $((m * 100 + 7)) 40 4 | od -c)
[[ $(od -c <"$dir/debits.idx") == "$expected_index" ]] ||
  tt_fail "debits.idx differs: $(od -c <"$dir/debits.idx") (before: $index_before)"
expected_queue=$(printf '%s\r\n' "PURSEKEEP IMPORT QUEUE 1" \
  "$(printf 'X\tD\tIP1\t%s-%s-04\t\t820\tPharmacy\t' "$yyyy" "$mm")" \
  "$(printf 'P\tD\tIG1\t%s-%s-02\t101\t1234\tGrocer & Sons\t' "$yyyy" "$mm")" \
  "$(printf 'P\tD\tIR1\t%s-%s-05\t102\t3000\tGarage\t' "$yyyy" "$mm")" \
  "$(printf 'P\tD\tIC1\t%s-%s-07\t\t550\tCafe\t' "$yyyy" "$mm")" | od -c)
[[ $(od -c <"$dir/pursekep.que") == "$expected_queue" ]] ||
  tt_fail "pursekep.que differs: $(cat -A "$dir/pursekep.que")"
echo "three posted with F10 and one dropped with F4: debits.dat, debits.idx and the queue on disk"

queue=$(od -c <"$dir/pursekep.que")
"$importer" "$dir/../june.ofx" -C "$dir" >"$dir/../said" 2>&1 || tt_fail "$(cat "$dir/../said")"
grep -qF "queued 0 debits and 0 credits" "$dir/../said" || tt_fail "$(cat "$dir/../said")"
[[ $(od -c <"$dir/pursekep.que") == "$queue" ]] || tt_fail "a second import changed the queue"
echo "the same statement again adds nothing"
