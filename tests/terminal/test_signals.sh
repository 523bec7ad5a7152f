#!/usr/bin/env bash
# Hang-up, terminate and interrupt in each state of the program (and quit, the user signals,
# the alarm and Ctrl+C typed, in the form after F10; Ctrl+C and Esc on the "needs 80x25"
# screen): it leaves through its normal way out within 2 seconds with status 128 + signal, the terminal is given back (no alternate
# screen, the terminal mode as before), a check posted in the open debit form is in debits.idx, and a
# transfer not yet saved changes no file. A terminal that goes away while the program ignores
# SIGHUP ends it too (end of file on the terminal, no spinning). A second copy started on a
# folder the first one uses is refused with a message and touches no file.
# Usage: test_signals.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

program=$(realpath "${1:?usage: test_signals.sh PURSEKEP_BINARY}")
root=$(tt_tempdir)

launcher=()
if tt_fake_date "2026-03-10 12:00:00"; then
  mm=03 dd=10
else
  read -r mm dd < <(date '+%m %d')
fi
month_name=$(LC_ALL=C date -d "2000-$mm-01" +%B)

# The program runs between two notes of the terminal's mode, so that the test can tell that
# the mode was given back.
start_in() {
  rm -f "$root/mode.before" "$root/mode.after"
  tt_start "$1" PURSEKEEP_DRIVE_A="$root/drive-a" PURSEKEEP_PRINTER="$root/out.prn" -- \
    sh -c 'stty -g >"$0/mode.before"; "$@"; s=$?; stty -g >"$0/mode.after"; exit $s' \
    "$root" "${launcher[@]}" "$program"
  tt_wait_for "Exit Program"
}

# A folder with the month begun, made once and copied for every case.
template="$root/template"
mkdir -p "$template" "$root/drive-a"
start_in "$template"
tt_begin_month "$month_name"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
tt_stop

digest() { (cd "$1" && md5sum -- * 2>/dev/null | sort); }

# The states, each reached from the main menu of a fresh copy.
state_menu() { :; }
state_posted() {
  tt_fill_check
  tt_keys F10
  tt_wait_for "1 - Misc.      =    -\$3.25"
}
state_exit_question() {
  tt_keys Escape
  tt_wait_for "Do you want to backup working"
}
state_transfer_pending() {
  tt_type "a"
  tt_wait_for "Transfer Monies"
  tt_type "t"
  tt_wait_for "Transfer Amount"
  tt_keys Enter
  tt_type "5"
  tt_keys Enter
  tt_type "1"
  tt_keys Enter
  tt_type "40"
  tt_keys Enter
  tt_wait_gone "Transfer Amount"
}

now_ms() { date +%s%3N; }
# The program itself, below any launcher (faketime runs it as its child).
program_pid() {
  local pid child
  pid=$(tt_pid)
  while child=$(ps -o pid= --ppid "$pid" 2>/dev/null | tr -d ' ' | head -n 1) && [[ -n $child ]]; do
    pid=$child
  done
  echo "$pid"
}
# Ended: no such process, or one that only waits to be reaped (a zombie, whose parent went away
# with the terminal).
gone() { ! kill -0 "$pid" 2>/dev/null || [[ $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) == Z ]]; }
restored() { [[ $(tt_tmux display-message -p -t "$TT_SESSION" '#{alternate_on}') == 0 ]]; }
tried=0
for state in menu posted exit_question transfer_pending; do
  for signal in HUP TERM INT; do
    case="$state/$signal"
    work="$root/$state-$signal"
    cp -a "$template" "$work"
    start_in "$work"
    "state_$state"
    before=$(digest "$work")
    pid=$(program_pid)
    [[ -n $pid ]] || tt_fail "$case: no program process found"
    sent=$(now_ms)
    kill -s "$signal" "$pid"
    tt_poll 2 gone || tt_fail "$case: the program did not end within 2 seconds"
    took=$(($(now_ms) - sent))
    status=$(tt_wait_exit 5)
    number=$(kill -l "$signal")
    [[ $status == $((128 + number)) ]] || tt_fail "$case: exit status $status, not $((128 + number))"
    # tmux reads what the program sent last a moment after it has ended.
    tt_poll 3 restored || tt_fail "$case: the program left the alternate screen on"
    cmp -s "$root/mode.before" "$root/mode.after" || tt_fail "$case: the terminal mode was not given back"
    after=$(digest "$work")
    case $state in
      posted)
        expected=$(printf '%s\r\n' 2 $((10#$mm * 100 + 1)) 0 1 $((10#$mm * 100 + 10#$dd)) 1 2 | od -c)
        [[ $(od -c <"$work/debits.idx") == "$expected" ]] ||
          tt_fail "$case: the posted check is not in debits.idx"
        ;;
      *)
        [[ $before == "$after" ]] || tt_fail "$case: files changed although nothing was saved"
        ;;
    esac
    [[ -z $(find "$work" -name '.pk-*' -o -name 'pursekep.jnl') ]] ||
      tt_fail "$case: a journal or temporary file was left"
    echo "$case: ended in ${took} ms with status $status, terminal restored"
    tried=$((tried + 1))
    tt_stop
  done
done
echo "signals tried: $tried (4 states x HUP, TERM, INT)"

# The other signals from outside whose default would leave the terminal raw, and Ctrl+C typed
# at the keyboard (as SIGINT), in the form after F10: the orderly way out, the entry in
# debits.dat and debits.idx, the terminal given back.
posted_idx=$(printf '%s\r\n' 2 $((10#$mm * 100 + 1)) 0 1 $((10#$mm * 100 + 10#$dd)) 1 2 | od -c)
ended_in_order() {
  local case=$1 expected_status=$2 work=$3
  local status
  status=$(tt_wait_exit 5)
  [[ $status == "$expected_status" ]] || tt_fail "$case: exit status $status, not $expected_status"
  tt_poll 3 restored || tt_fail "$case: the program left the alternate screen on"
  cmp -s "$root/mode.before" "$root/mode.after" || tt_fail "$case: the terminal mode was not given back"
  [[ $(od -c <"$work/debits.idx") == "$posted_idx" ]] || tt_fail "$case: the posted check is not in debits.idx"
  [[ $(wc -c <"$work/debits.dat") == $((2 * 65)) ]] || tt_fail "$case: debits.dat does not hold the check"
}
for way in QUIT USR1 USR2 ALRM C-c; do
  work="$root/posted-$way"
  cp -a "$template" "$work"
  start_in "$work"
  state_posted
  pid=$(program_pid)
  sent=$(now_ms)
  if [[ $way == C-c ]]; then
    tt_keys C-c
    expected=130
  else
    kill -s "$way" "$pid"
    expected=$((128 + $(kill -l "$way")))
  fi
  tt_poll 2 gone || tt_fail "$way: the program did not end within 2 seconds"
  ended_in_order "$way" "$expected" "$work"
  echo "$way in the form after F10: ended in $(($(now_ms) - sent)) ms with status $expected, entry kept"
  tt_stop
done

# SIGPIPE from outside is ignored: the program goes on.
work="$root/pipe"
cp -a "$template" "$work"
start_in "$work"
kill -s PIPE "$(program_pid)"
sleep 0.3
tt_type "a"
tt_wait_for "Transfer Monies"
echo "SIGPIPE ignored"
tt_stop

# The "needs 80x25" screen says how to leave, and Esc or Ctrl+C there leaves the orderly way.
for way in C-c Escape; do
  work="$root/small-$way"
  cp -a "$template" "$work"
  start_in "$work"
  state_posted
  tt_tmux resize-window -t "$TT_SESSION" -x 60 -y 20
  tt_wait_for "or press Esc to leave."
  tt_expect_row 10 "This window is 60x20."
  tt_keys "$way"
  ended_in_order "small window, $way" 130 "$work"
  tt_shows "PURSEKEEP needs 80x25" && tt_fail "small window, $way: the notice stayed on the terminal"
  echo "small window, $way: ended with status 130, entry kept, screen clean"
  tt_stop
done

# The terminal goes away while SIGHUP is ignored: the program sees the end of its input. (A
# sanitized build skips its leak check at exit here: LeakSanitizer's stopping of the process
# can spin for seconds on a loaded machine once the terminal is gone, after the program is
# done.)
work="$root/gone"
cp -a "$template" "$work"
tt_start "$work" PURSEKEEP_DRIVE_A="$root/drive-a" PURSEKEEP_PRINTER="$root/out.prn" \
  ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 -- \
  sh -c 'trap "" HUP; exec "$@"' sh "${launcher[@]}" "$program"
tt_wait_for "Exit Program"
pid=$(program_pid)
[[ -n $pid ]] || tt_fail "dead terminal: no program process found"
sent=$(now_ms)
tt_stop
# It notices at its next key wait, at once.
tt_poll 2 gone || { kill -KILL "$pid" 2>/dev/null; tt_fail "dead terminal: the program still runs after 2 seconds"; }
echo "dead terminal: the program ended in $(($(now_ms) - sent)) ms"

# A second copy on the same folder is turned away before it touches a file.
work="$root/twice"
cp -a "$template" "$work"
start_in "$work"
before=$(ls -la --time-style=full-iso "$work"; digest "$work")
message=$(cd "$work" && "$program" 2>&1 </dev/null)
second=$?
after=$(ls -la --time-style=full-iso "$work"; digest "$work")
[[ $second != 0 ]] || tt_fail "the second copy was not refused"
[[ $message == *"another copy of pursekep is working in this folder"* ]] ||
  tt_fail "the second copy said: $message"
[[ $before == "$after" ]] || tt_fail "the second copy touched the folder"
tt_wait_for "Exit Program"
echo "second copy refused: $message"
tt_keys Escape
tt_wait_for "Press (y)es or (N)o"
tt_type "n"
tt_wait_exit >/dev/null
