#!/usr/bin/env bash
# The terminal the program is started from shows only what the program and
# the scripts say: starts Orvanel and closes it again (the program test's
# start and exit) and fails on any line that Wine writes there of its own,
# such as the one for a drive whose volume label it cannot read.
#
# Usage: check_quiet_terminal.sh WINE_RUN TEST_EXE
set -euo pipefail
wine_run=$1 exe=$2
: "${WINEPREFIX:?run inside scripts/with-wine.sh}"
out=${TMPDIR:-/tmp}/quiet_terminal.$$
trap 'rm -f "$out"' EXIT
# The test's own verdict comes after what it wrote, which is shown first.
rc=0
"$wine_run" "$exe" --gtest_color=no --gtest_filter='Cases/ProgramExitTest.*/StartAndExitButton' >"$out" 2>&1 || rc=$?
cat "$out"
grep -q '^\[  PASSED  \] 1 test' "$out" || { echo "the program's start and exit did not pass"; exit 1; }
if grep -q '^wine: ' "$out"; then
  echo "Wine wrote to the terminal:"
  grep '^wine: ' "$out"
  exit 1
fi
exit $rc
