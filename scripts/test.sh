#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds the 32-bit product,
# the tree that runs here and the native engine, then runs the native tests,
# the engine's fuzz targets and the Windows tests under Wine.
set -u
source "$(dirname "$0")/common.sh"
bash "$top/scripts/setup.sh" || exit 1

set -e
build_product
build_run_tree
build_native
set +e

passed=0; failed=0; status=0
# count LOG: adds the figures of ctest's closing line in LOG.
count() {
  local line f t
  line=$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$1" | tail -1)
  if [ -z "$line" ]; then status=1; return; fi
  f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + t - f)); failed=$((failed + f))
  [ "$f" -eq 0 ] || status=1
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "== native tests"
ctest --test-dir "$native_dir" --output-on-failure 2>&1 | tee "$log"
count "$log"

fuzz_script=$top/platform/dbengine/fuzz/run-fuzz.sh
if [ -f "$fuzz_script" ]; then
  echo "== fuzzing"
  if CC=clang CXX=clang++ configure_tree "$fuzz_dir" "" -DORV_FUZZ=ON && build_tree "$fuzz_dir" \
     && bash "$fuzz_script" "$fuzz_dir" "${ORV_FUZZ_SECONDS:-30}"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); status=1
  fi
fi

echo "== Windows tests under Wine ($run_arch)"
ORV_BUILD_DIR=$run_dir bash "$top/scripts/with-wine.sh" \
  ctest --test-dir "$run_dir" --output-on-failure 2>&1 | tee "$log"
count "$log"

echo "== the 32-bit add-in library's export and import tables"
i686_tree=$product_dir
[ "$run_arch" = i686 ] && i686_tree=$run_dir
if bash "$top/vantorel/tests/check_i686_tables.sh" "$i686_tree/ide/vantorel.dll"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); status=1
fi

# Figures, not a test: the program's start against a bare window's, in one
# Wine session (a slow or busy machine makes both slower, not this fail).
bench=$run_dir/orvanel/orvanel_startup_bench.exe
if [ -f "$bench" ]; then
  echo "== start-up benchmark (figures only)"
  ORV_BUILD_DIR=$run_dir bash "$top/scripts/with-wine.sh" "$top/scripts/wine-run" "$bench" 2>&1 | tail -2 || true
fi

[ $((passed + failed)) -gt 0 ] || status=1
echo "tests: $passed passed, $failed failed"
exit $status
