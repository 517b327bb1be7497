#!/usr/bin/env bash
# Runs the harness tests, then waits for their printed page to come out of
# the local queue as a PDF and reads its text back.
set -euo pipefail
wine_run=$1 exe=$2
: "${ORV_PDF_DIR:?run inside scripts/with-wine.sh}"
# A figure for the message below only: no folder counts none.
before=$(ls "$ORV_PDF_DIR" 2>/dev/null | wc -l) || true
"$wine_run" "$exe" --gtest_color=no || exit 1
for _ in $(seq 1 120); do
  for pdf in $(ls -t "$ORV_PDF_DIR"/*.pdf 2>/dev/null); do
    if pdftotext "$pdf" - 2>/dev/null | grep -q "Harness page through the print queue"; then
      echo "found the printed page in $pdf"
      exit 0
    fi
  done
  sleep 0.5
done
echo "no PDF with the printed text appeared in $ORV_PDF_DIR (had $before files before)"
exit 1
