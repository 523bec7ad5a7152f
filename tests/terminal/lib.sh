# Real-terminal journeys: a program runs in an 80x25 pane of a private tmux server, keys are
# sent to it and the pane is read back. Source this file from a test script:
#
#   source "$(dirname "$0")/lib.sh"
#   dir=$(tt_tempdir)
#   tt_start "$dir" PURSEKEEP_PRINTER="$dir/out.prn" -- "$1"
#   tt_wait_for "Main Menu"
#   tt_keys Down Down Enter
#   tt_type "12.50"
#   tt_wait_for "Saved"
#   tt_keys Escape
#   status=$(tt_wait_exit)
#
# tt_start DIR [NAME=VALUE...] -- COMMAND [ARG...]
#                        start COMMAND in folder DIR with the variables set
# tt_keys KEY...         keys by tmux name: Up Down Left Right Home End PPage NPage IC DC
#                        F1..F12 C-F11 C-Left C-Right C-End Escape Enter BSpace Tab C-c ...
#                        (after Escape the next key waits a moment, so that the two are not
#                        read as one Alt key)
# tt_type TEXT           literal text
# tt_bytes HEX...        exact bytes, e.g. tt_bytes 1b 5b 41
# tt_screen              the pane as text, one line per row
# tt_screen_colours      the same with the colour escape sequences (their state carries across
#                        rows)
# tt_row N               row N (1-25) of the pane
# tt_lines               the pane and the lines scrolled off it, the rows of a wrapped line
#                        joined: what was printed, one line each (for the lines a program
#                        leaves once it has ended)
# tt_wait_for TEXT [SECONDS]    wait (default 10 s) until TEXT is on the screen, polling every
#                               50 ms; on time-out the test fails and the screen is printed
# tt_wait_gone TEXT [SECONDS]   the same, until TEXT has gone
# tt_expect_row N TEXT   fail unless row N contains TEXT
# tt_wait_exit [SECONDS] wait until the command has ended and print its exit status
#                        (128 + n when signal n ended it)
# tt_pid                 the process id of the command, to send it signals
# tt_fail MESSAGE        fail the test: the message and the screen on standard error, exit 1
# tt_begin_month MONTH   Accounts Balances, Begin New Month, yes, saved: back at the main menu
# tt_fill_check          the debit form with a check filled in, not saved (see below)
# tt_tempdir             a new folder, removed when the test ends
# tt_stop                end the tmux server and the command in it (SIGHUP), so that
#                        tt_start can run another
#
# Capture what you check before the program ends: it leaves the alternate screen then.
# TT_TERM chooses the terminal type inside the pane (default tmux-256color, else
# screen-256color). Without tmux the test is skipped (exit 77), and says so.

if ! command -v tmux >/dev/null 2>&1; then
  echo "skipped: tmux not installed"
  exit 77
fi

TT_SERVER="pk-test-$$-${RANDOM}"
TT_SESSION="journey"
TT_COLS=${TT_COLS:-80}
TT_ROWS=${TT_ROWS:-25}
if [[ -z ${TT_TERM:-} ]]; then
  if infocmp tmux-256color >/dev/null 2>&1; then TT_TERM=tmux-256color; else TT_TERM=screen-256color; fi
fi
# Every folder of the test lives under one root, removed at the end (tt_tempdir runs in
# command substitutions, whose variables do not come back).
TT_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/pk-journey.XXXXXX") || exit 1

tt_tmux() { tmux -u -L "$TT_SERVER" -f /dev/null "$@"; }

# tt_fake_date "YYYY-MM-DD HH:MM:SS": when libfaketime is installed, sets the array `launcher`
# to a prefix that starts a command with the system clock at that time, and succeeds. The
# faketime wrapper is not used: it keeps a semaphore per process id in /dev/shm, and one left
# behind by a program that was killed makes a later run with the same id fail.
# libfaketime itself, preloaded, still keeps a shared-memory block and a semaphore per process
# id, and leaves them when its process is killed; with process ids reused (often only 32768 of
# them) a later program given the same id fails to start ("shm_open failed: File exists"). Those
# of processes that are gone are removed first.
tt_clear_stale_faketime() {
  local file pid
  for file in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
    [[ -e $file ]] || continue
    pid=${file##*_}
    [[ $pid =~ ^[0-9]+$ && ! -d /proc/$pid ]] && rm -f -- "$file"
  done
  return 0
}
tt_fake_date() {
  local lib
  tt_clear_stale_faketime
  for lib in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    if [[ -f $lib ]]; then
      launcher=(env "LD_PRELOAD=$lib" "FAKETIME=@$1" FAKETIME_DONT_FAKE_MONOTONIC=1)
      return 0
    fi
  done
  return 1
}

# tt_begin_month MONTH_NAME: from the main menu, Accounts Balances, Begin New Month, yes, and
# Save Changes & Exit, back at the main menu with the month begun.
tt_begin_month() {
  tt_type "a"
  tt_wait_for "Begin New Month"
  tt_type "b"
  tt_wait_for "You about to begin $1."
  tt_type "y"
  tt_wait_gone "Do you wish to continue (y/N)?"
  tt_type "s"
  tt_wait_gone "Begin New Month"
}

# tt_fill_check: from the main menu, the debit form with a check filled in and not yet saved:
# ID No. 101, the date left blank, GROCER, BREAD, 3.25, account 1.
tt_fill_check() {
  tt_type "c"
  tt_wait_for "Account No."
  tt_type "101"
  tt_keys Enter Enter
  tt_type "grocer"
  tt_keys Enter
  tt_type "bread"
  tt_keys Enter
  tt_type "3.25"
  tt_keys Enter
  tt_type "1"
}

tt_cleanup() {
  tt_tmux kill-server >/dev/null 2>&1 || true
  rm -rf -- "$TT_ROOT"
}
trap tt_cleanup EXIT

tt_stop() { tt_tmux kill-server >/dev/null 2>&1 || true; }

tt_tempdir() { mktemp -d "$TT_ROOT/dir.XXXXXX"; }

tt_start() {
  local dir=$1
  shift
  local assignments=()
  while [[ $# -gt 0 && $1 != -- ]]; do
    assignments+=("$1")
    shift
  done
  [[ ${1:-} == -- ]] && shift
  [[ $# -gt 0 ]] || tt_fail "tt_start: no command given"
  TT_STATUS_FILE="$TT_ROOT/status"
  rm -f -- "$TT_STATUS_FILE"
  # A shell in the pane runs the command and notes its exit status (tmux does not always keep
  # the status of a pane that has ended).
  # A sanitized build may run under libfaketime, which is preloaded ahead of the sanitizer's
  # runtime: ASan is told to accept that order.
  local command="env ASAN_OPTIONS=verify_asan_link_order=0"
  local word
  for word in "${assignments[@]}" "$@"; do command+=" $(printf '%q' "$word")"; done
  command+="; echo \$? > $(printf '%q' "$TT_STATUS_FILE.new"); mv $(printf '%q %q' "$TT_STATUS_FILE.new" "$TT_STATUS_FILE")"
  tt_tmux start-server \; \
    set-option -g default-terminal "$TT_TERM" \; \
    set-option -g remain-on-exit on \; \
    set-option -sg escape-time 10 \; \
    new-session -d -s "$TT_SESSION" -x "$TT_COLS" -y "$TT_ROWS" -c "$dir" "$command" ||
    tt_fail "tmux did not start"
}

# The process id of the command (a child of the shell in the pane).
tt_pid() {
  local shell_pid
  shell_pid=$(tt_tmux display-message -p -t "$TT_SESSION" '#{pane_pid}')
  ps -o pid= --ppid "$shell_pid" | tr -d ' ' | head -n 1
}

tt_keys() {
  local pending=() key
  for key in "$@"; do
    if [[ $key == Escape ]]; then
      [[ ${#pending[@]} -gt 0 ]] && tt_tmux send-keys -t "$TT_SESSION" "${pending[@]}"
      pending=()
      tt_tmux send-keys -t "$TT_SESSION" Escape
      sleep 0.1
    else
      pending+=("$key")
    fi
  done
  [[ ${#pending[@]} -gt 0 ]] && tt_tmux send-keys -t "$TT_SESSION" "${pending[@]}"
  return 0
}

tt_type() { tt_tmux send-keys -t "$TT_SESSION" -l -- "$1"; }

tt_bytes() { tt_tmux send-keys -t "$TT_SESSION" -H "$@"; }

tt_screen() { tt_tmux capture-pane -p -t "$TT_SESSION"; }

tt_screen_colours() { tt_tmux capture-pane -p -e -t "$TT_SESSION"; }

tt_row() { tt_screen | sed -n "${1}p"; }

tt_lines() { tt_tmux capture-pane -p -J -S - -t "$TT_SESSION"; }

tt_fail() {
  {
    echo "FAIL: $*"
    echo "---- screen ----"
    tt_screen 2>/dev/null
    echo "----------------"
  } >&2
  exit 1
}

# tt_poll SECONDS COMMAND...: true once COMMAND succeeds, checking every 50 ms.
tt_poll() {
  local tries=$(($1 * 20))
  shift
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

tt_shows() { tt_screen | grep -qF -- "$1"; }
tt_hides() { ! tt_shows "$1"; }

tt_wait_for() { tt_poll "${2:-10}" tt_shows "$1" || tt_fail "timed out waiting for: $1"; }

tt_wait_gone() { tt_poll "${2:-10}" tt_hides "$1" || tt_fail "timed out waiting for this to go: $1"; }

tt_expect_row() {
  tt_row "$1" | grep -qF -- "$2" || tt_fail "row $1 does not show: $2"
}

tt_ended() { [[ -s $TT_STATUS_FILE ]]; }

tt_wait_exit() {
  tt_poll "${1:-10}" tt_ended || tt_fail "the program did not end"
  cat "$TT_STATUS_FILE"
}
