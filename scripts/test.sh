#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds the 32-bit product,
# the tree that runs here and the native engine, then runs the native tests,
# the engine's fuzz targets and the Windows tests under Wine.
#
# A failed set-up or build ends the run. A failed test stage does not: each
# stage is counted, the next one runs, and the exit status is non-zero when
# any stage failed.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$top/scripts/setup.sh"

build_product
build_run_tree
build_native

passed=0; failed=0; status=0
# count LOG: adds the figures of ctest's closing line in LOG; a log without
# one (ctest did not get that far) is a failed stage.
count() {
  local line f t
  line=$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$1" | tail -1) || true
  if [ -z "$line" ]; then status=1; return; fi
  f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + t - f)); failed=$((failed + f))
  [ "$f" -eq 0 ] || status=1
}
# stage CMD...: one more stage passed or failed, by CMD's exit status.
stage() {
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); status=1
  fi
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# ctest's failures are counted from its closing line, not its status.
echo "== native tests"
ctest --test-dir "$native_dir" --output-on-failure 2>&1 | tee "$log" || true
count "$log"

fuzz() {
  CC=clang CXX=clang++ configure_tree "$fuzz_dir" "" -DORV_FUZZ=ON &&
    build_tree "$fuzz_dir" &&
    bash "$top/platform/dbengine/fuzz/run-fuzz.sh" "$fuzz_dir" "${ORV_FUZZ_SECONDS:-30}"
}
echo "== fuzzing"
stage fuzz

echo "== Windows tests under Wine ($run_arch)"
ORV_BUILD_DIR=$run_dir bash "$top/scripts/with-wine.sh" \
  ctest --test-dir "$run_dir" --output-on-failure 2>&1 | tee "$log" || true
count "$log"

echo "== the 32-bit add-in library's export and import tables"
i686_tree=$product_dir
[ "$run_arch" = i686 ] && i686_tree=$run_dir
stage bash "$top/vantorel/tests/check_i686_tables.sh" "$i686_tree/ide/vantorel.dll"

# Figures, not a test: the program's start against a bare window's, in one
# Wine session (a slow or busy machine makes both slower, not this fail).
echo "== start-up benchmark (figures only)"
ORV_BUILD_DIR=$run_dir bash "$top/scripts/with-wine.sh" "$top/scripts/wine-run" \
  "$run_dir/orvanel/orvanel_startup_bench.exe" 2>&1 | tail -2 || true

[ $((passed + failed)) -gt 0 ] || status=1
echo "tests: $passed passed, $failed failed"
exit $status
