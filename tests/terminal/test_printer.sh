#!/usr/bin/env bash
# The printer as a Linux user meets it: a print command that fails ('|exit 3', one that cannot
# write, one that says why on its error output) gives "PRINTER NOT READY!" and leaves what it
# said in pursekep.prn.log; a command that never ends ('|sleep 30') is "not ready" within
# seconds, and SIGTERM while the program waits for it ends the program at once; a report to a
# file names the file in the footer until the next key.
# Usage: test_printer.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_printer.sh PURSEKEP_BINARY}")
fixtures="$here/../fixtures/reports"
root=$(tt_tempdir)
mkdir -p "$root/drive-a"

now_ms() { date +%s%3N; }

# Starts the program on a copy of the March data with the printer destination given, and asks
# for the monthly report of March.
report_to() {
  work=$(mktemp -d "$root/work.XXXXXX")
  cp "$fixtures"/march-data/* "$work"/
  tt_start "$work" PURSEKEEP_PRINTER="$1" PURSEKEEP_DRIVE_A="$root/drive-a" -- "$program"
  tt_wait_for "Exit Program"
  tt_type "r"
  tt_wait_for "Individual Account Report"
  tt_type "m"
  tt_wait_for "Report Month?"
  tt_type "3"
  tt_keys Enter
}

leave() {
  tt_keys Escape
  tt_wait_for "Exit Program"
  tt_keys Escape
  tt_wait_for "Press (y)es or (N)o"
  tt_type "n"
  tt_wait_exit >/dev/null
  tt_stop
}

for command in '|exit 3' '|cat >/dev/full' \
  '|cat >/dev/null; echo "lp: The printer or class does not exist." >&2; exit 1'; do
  report_to "$command"
  tt_wait_for "PRINTER NOT READY!"
  tt_keys Enter
  tt_wait_gone "PRINTER NOT READY!"
  tt_wait_for "Return to Main Menu"
  log="$work/pursekep.prn.log"
  [[ -f $log ]] || tt_fail "$command: no printer log"
  grep -qF -- "${command#|}" "$log" || tt_fail "$command: the log does not name the command"
  case $command in
    '|exit 3') grep -qF -- "--- ended with status 3" "$log" || tt_fail "$command: status not logged" ;;
    *full) grep -qF -- "No space left on device" "$log" || tt_fail "$command: cat's error not logged" ;;
    *lp:*) grep -qF -- "lp: The printer or class does not exist." "$log" || tt_fail "$command: error output not logged" ;;
  esac
  tt_row 23 | grep -qF "Report added" && tt_fail "$command: the footer names a file"
  echo "$command: PRINTER NOT READY!, the log holds: $(grep -v '^---' "$log" | head -n 1)"
  leave
done

# A command that never ends is not ready within seconds.
report_to '|sleep 30'
sent=$(now_ms)
tt_wait_for "PRINTER NOT READY!" 10
took=$(($(now_ms) - sent))
grep -qF "did not end within" "$work/pursekep.prn.log" || tt_fail "sleep 30: the time-out is not logged"
tt_keys Enter
tt_wait_for "Return to Main Menu"
echo "|sleep 30: PRINTER NOT READY! after ${took} ms"
leave

# SIGTERM while the program waits for it ends the program at once, and the command with it.
report_to "|echo \$\$ > $root/sleeper.pid; exec sleep 30"
tt_poll 5 test -s "$root/sleeper.pid" || tt_fail "the printer command did not start"
sleep 0.3
shell_pid=$(tt_tmux display-message -p -t "$TT_SESSION" '#{pane_pid}')
pid=$(ps -o pid= --ppid "$shell_pid" | tr -d ' ' | head -n 1)
sent=$(now_ms)
kill -TERM "$pid"
status=$(tt_wait_exit 3)
took=$(($(now_ms) - sent))
[[ $status == 143 ]] || tt_fail "SIGTERM while printing: exit status $status"
((took < 1500)) || tt_fail "SIGTERM while printing: the program took ${took} ms to end"
sleeper=$(cat "$root/sleeper.pid")
tt_poll 2 eval '! kill -0 '"$sleeper"' 2>/dev/null' || tt_fail "the printer command still runs"
[[ $(tt_tmux display-message -p -t "$TT_SESSION" '#{alternate_on}') == 0 ]] ||
  tt_fail "SIGTERM while printing: the alternate screen was left on"
echo "SIGTERM while waiting for the printer: ended in ${took} ms, the command stopped"
tt_stop

# A report to a file: the footer says which file, until the next key.
printer="$root/printed/monthly.prn"
mkdir -p "$root/printed"
report_to "$printer"
tt_wait_for "Report added to $printer"
[[ $(wc -l <"$printer") == 66 ]] || tt_fail "the report file does not hold the report"
tt_keys Down
tt_wait_gone "Report added to"
tt_expect_row 23 "to Select Desired Function"
echo "report to a file: the footer named $printer until the next key"
leave
