#!/usr/bin/env bash
# Makes a CUPS queue of the build tree's own that rejects every job, runs
# the print run's test on it, and removes the queue again. Wine lists the
# printers as a program starts, so the queue exists before the test runs.
#
# Usage: check_refusing_queue.sh WINE_RUN TEST_EXE
set -euo pipefail
wine_run=$1 exe=$2
: "${ORV_PRINTER:?run inside scripts/with-wine.sh}"
if [ "$(id -u)" != 0 ] || ! command -v lpadmin >/dev/null 2>&1 || [[ $(lpstat -r 2>/dev/null) != *"is running"* ]]; then
  echo "no cupsd to make a queue on: skipped"
  exit 77
fi
queue=${ORV_PRINTER/OrvanelPDF/OrvanelRefusing}
# The queue goes whatever happened; one that was never made is no failure.
trap 'lpadmin -x "$queue" >/dev/null 2>&1 || true' EXIT
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 ||
  { echo "could not make the queue $queue"; exit 1; }
cupsreject -r "refused by the test" "$queue"
lpstat -a "$queue"
# The test's own verdict comes after what it wrote, which is shown first.
rc=0
ORV_REFUSING_PRINTER=$queue "$wine_run" "$exe" --gtest_color=no --gtest_filter='PrintRefusedTest.ARealQueueThatRejectsTheJob' > "${TMPDIR:-/tmp}/refusing_queue.$$" 2>&1 || rc=$?
cat "${TMPDIR:-/tmp}/refusing_queue.$$"
# A skip of the test itself would leave nothing checked.
if grep -q "SKIPPED" "${TMPDIR:-/tmp}/refusing_queue.$$"; then rc=1; fi
rm -f "${TMPDIR:-/tmp}/refusing_queue.$$"
exit $rc
