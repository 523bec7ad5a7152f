#!/usr/bin/env bash
# pursekep takes no arguments but --help (or -h) and --version, which print the usage and
# leave the terminal alone; anything else is refused with the usage on standard error and
# status 2. The usage names where the guide and the man page are installed.
# Usage: test_usage.sh PURSEKEP_BINARY [CONVERT_BINARY]
set -u
program=${1:?usage: test_usage.sh PURSEKEP_BINARY}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
out=$("$program" --help </dev/null 2>/dev/null) || fail "--help did not exit 0"
for word in PURSEKEEP_DRIVE_A PURSEKEEP_PRINTER NO_COLOR '$config.dat' '$account.inf' \
  pursekep.prn drive-a; do
  grep -qF -- "$word" <<<"$out" || fail "--help does not mention $word"
done
[[ $out != *$'\e'* ]] || fail "--help wrote escape sequences"
grep -qE '^  /.*/share/doc/pursekeep/PURSEKEP\.DOC$' <<<"$out" || fail "--help does not name the guide"
grep -qE 'man pursekep \(/.*/share/man/man1/pursekep\.1\.gz\)' <<<"$out" ||
  fail "--help does not name the man page"
[[ $("$program" -h </dev/null 2>/dev/null) == "$out" ]] || fail "-h is not --help"
out=$("$program" --version </dev/null 2>/dev/null) || fail "--version did not exit 0"
grep -q "3\.0" <<<"$out" || fail "--version does not name 3.0"
for args in "-x" "-hx" "data" "--help extra" "--verbose"; do
  # shellcheck disable=SC2086
  err=$("$program" $args </dev/null 2>&1 >/dev/null)
  status=$?
  [[ $status == 2 ]] || fail "'$args' gave status $status, not 2"
  grep -qF "Usage: pursekep" <<<"$err" || fail "'$args' did not print the usage on stderr"
done
echo "usage and refused arguments work"
