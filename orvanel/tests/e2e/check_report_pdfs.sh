#!/usr/bin/env bash
# Prints tables through the real main window (orvanel_e2e), then waits for
# one PDF per table in the local queue, titled "Orvanel : " and the table's
# name, and checks that its text carries the table's facts, fields,
# indexes and links.
#
# Usage: check_report_pdfs.sh WINE_RUN E2E_EXE FIXTURES SAMPLES_DIR
set -euo pipefail
wine_run=$1 exe=$2 fixtures=$3 samples=$4
: "${ORV_PDF_DIR:?run inside scripts/with-wine.sh}"
source "$(dirname "$0")/../../../scripts/wine-paths.sh"

# table | strings its report must show (separated by ";")
expect_real=(
  "customer.db|customer.db;PARADOX;ascii;CustNo;LastInvoiceDate;ByCompany;Sec. Indexes;Master links;RefCustinOrders;orders.db;Restr.;Page: 1"
  "orders.db|orders.db;21;OrderNo;AmountPaid;CustNo;Master links;RefOrders;items.db;Dependent links;RefCustinOrders;customer.db"
  "items.db|items.db;ByOrderNo;PartNo;CheckPartNo;parts.db;RefOrders"
  "master.dbf|master.dbf;DBASE;SYMBOL;CO_NAME;7,3;Indexes;Unique;Desc.;GROWTHDESC;PROJ_GRTH"
  "holdings.dbf|holdings.dbf;DBASE;SHARES;12,2;ACCT_NBR"
  "country.db|country.db;intl850;Capital;Population"
)
expect_samples=(
  "CUSTOMER.DB|CUSTOMER.DB;CustNo;Company;(###)###;Credit;100000;ByCompany;Master links;RefCustomer;orders.db;Casc."
  "ORDERS.DB|ORDERS.DB;OrderNo;Auto-Inc;BySaleDate;SaleDate;Dependent links;RefCustomer;customer.db"
  "PARTS.DB|PARTS.DB;PartNo;Description;intl850"
  "SECRET.DB|SECRET.DB;Code;Note"
)

fail=0
start=$(date +%s)
run() {
  echo "== orvanel_e2e $*"
  "$wine_run" "$exe" "$@" || { echo "orvanel_e2e failed"; fail=1; }
}
tables=()
for e in "${expect_real[@]}"; do tables+=("${e%%|*}"); done
run "$(winpath "$fixtures/Embarcadero_RADStudio10.4Demos")" "${tables[@]}"
rm -rf "$samples"; mkdir -p "$samples"
run --samples "$(winpath "$samples")"

# The PDF of a table: the newest one of this run whose title names it.
find_pdf() {
  local title="Orvanel : $1" pdf
  for pdf in $(ls -t "$ORV_PDF_DIR"/*.pdf 2>/dev/null); do
    [ "$(stat -c %Y "$pdf")" -ge "$start" ] || continue
    if [ "$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Title: *//p')" = "$title" ]; then echo "$pdf"; return 0; fi
  done
  return 1
}

check() {
  local table=${1%%|*} wanted=${1#*|} pdf="" text s bad=0
  for _ in $(seq 1 120); do pdf=$(find_pdf "$table") && break; sleep 0.5; done
  if [ -z "$pdf" ]; then echo "FAIL $table: no PDF titled 'Orvanel : $table'"; fail=1; return; fi
  # The PostScript driver's hyphen comes back as a soft hyphen. A PDF that
  # cannot be read shows below as every string missing.
  text=$(pdftotext -layout "$pdf" - 2>/dev/null | sed 's/\xc2\xad/-/g') || true
  IFS=';' read -r -a strings <<<"$wanted"
  for s in "${strings[@]}"; do
    if ! grep -qF -- "$s" <<<"$text"; then echo "FAIL $table: '$s' not in $pdf"; bad=1; fi
  done
  if [ $bad = 0 ]; then echo "ok   $table: $pdf"; else fail=1; fi
}
for e in "${expect_real[@]}" "${expect_samples[@]}"; do check "$e"; done
exit $fail
