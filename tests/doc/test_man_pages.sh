#!/usr/bin/env bash
# The man pages render without a warning (groff -man -ww, and man -l) and hold the sections a
# reader looks for.
# Usage: test_man_pages.sh DOC_FOLDER
set -u
docs=${1:?usage: test_man_pages.sh DOC_FOLDER}
command -v groff >/dev/null || {
  echo "skipped: groff is not installed"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pages=("$docs"/*.1)
[[ -f ${pages[0]} ]] || fail "no man pages in $docs"
for page in "${pages[@]}"; do
  name=$(basename "$page")
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "$name: groff failed: $warnings"
  [[ -z $warnings ]] || fail "$name: groff warns: $warnings"
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$name: man -l warns: $warnings"
  fi
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES \
    "SEE ALSO"; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || fail "$name has no $section section"
  done
  grep -qF -- '\-\-version' "$page" || fail "$name does not describe --version"
done
for variable in PURSEKEEP_DRIVE_A PURSEKEEP_PRINTER NO_COLOR TERM; do
  grep -q "^\.B $variable$" "$docs/pursekep.1" || fail "pursekep.1 does not describe $variable"
done
echo "${#pages[@]} man pages render without a warning"
