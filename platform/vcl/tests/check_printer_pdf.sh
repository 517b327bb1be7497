#!/usr/bin/env bash
# Runs the printer object's queue test, then waits for its job to come out
# of the local queue as a PDF: both pages must be there, and the job that
# was aborted must not have reached the printer.
set -euo pipefail
wine_run=$1 exe=$2
: "${ORV_PDF_DIR:?run inside scripts/with-wine.sh}"
stamp=$(mktemp)
"$wine_run" "$exe" --gtest_color=no --gtest_filter='PrinterQueue.*' || exit 1
for _ in $(seq 1 120); do
  for pdf in $(find "$ORV_PDF_DIR" -maxdepth 1 -name '*.pdf' -newer "$stamp" 2>/dev/null); do
    # A PDF still being written does not read yet: the next round reads it.
    text=$(pdftotext "$pdf" - 2>/dev/null) || true
    if grep -q "Printer object page one" <<<"$text"; then
      # No page count read is a wrong page count below.
      pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}') || true
      grep -q "Printer object page two" <<<"$text" || { echo "page two missing in $pdf"; exit 1; }
      [ "$pages" = 2 ] || { echo "$pdf has $pages pages, expected 2"; exit 1; }
      sleep 2
      for other in $(find "$ORV_PDF_DIR" -maxdepth 1 -name '*.pdf' -newer "$stamp" 2>/dev/null); do
        if pdftotext "$other" - 2>/dev/null | grep -q "Aborted job marker"; then
          echo "the aborted job reached the printer: $other"; exit 1
        fi
      done
      echo "found both pages in $pdf; no aborted job printed"
      rm -f "$stamp"
      exit 0
    fi
  done
  sleep 0.5
done
echo "no PDF with the printed pages appeared in $ORV_PDF_DIR"
exit 1
