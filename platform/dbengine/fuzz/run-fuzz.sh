#!/usr/bin/env bash
# Runs every engine fuzz target (fuzz_* in the engine's build folder) for a
# bounded time from a seed corpus made of the real fixtures, and fails when
# a target finds a crash.
#
# Usage: run-fuzz.sh <native-build-dir> [seconds per target, default 30]
set -euo pipefail
build=${1:?usage: run-fuzz.sh <native-build-dir> [seconds]}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
# The fixtures the build tree was configured with.
fixtures=$(cat "$build/fuzz-fixtures-dir" 2>/dev/null) || true   # said on the next line
[ -n "$fixtures" ] && [ -d "$fixtures" ] || { echo "run-fuzz: fixtures not found: ${fixtures:-(no $build/fuzz-fixtures-dir)}" >&2; exit 1; }
targets=$(find "$build" -type f -perm -u+x -name 'fuzz_*' ! -name '*.*' | sort)
[ -n "$targets" ] || { echo "run-fuzz: no fuzz targets under $build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seeds TARGET: the fixture files a target's parser reads: those its
# fuzz/<target>.seeds lists (globs under the fixtures, # for comments), else
# the ones of its parser's kind.
seeds() {
  local list=$here/$(basename "$1").seeds
  if [ -f "$list" ]; then
    (cd "$fixtures" && while IFS= read -r pattern; do
       case "$pattern" in ''|'#'*) continue ;; esac
       for f in $pattern; do if [ -f "$f" ]; then echo "$fixtures/$f"; fi; done
     done < "$list")
    return
  fi
  case "$(basename "$1")" in
    fuzz_paradox_db*)  find "$fixtures" -type f -iname '*.db' ;;
    fuzz_paradox_px*)  find "$fixtures" -type f -iname '*.px' ;;
    fuzz_paradox_xnn*) find "$fixtures" -type f \( -iname '*.x[0-9a-f][0-9a-f]' -o -iname '*.xg[0-9a-f]' \
                          -o -iname '*.y[0-9a-f][0-9a-f]' -o -iname '*.yg[0-9a-f]' \) ;;
    fuzz_paradox_val*) find "$fixtures" -type f -iname '*.val' ;;
    fuzz_dbf*)         find "$fixtures" -type f -iname '*.dbf' ;;
    fuzz_mdx*)         find "$fixtures" -type f \( -iname '*.mdx' -o -iname '*.ndx' \) ;;
    *)                 find "$fixtures" -type f ! -name '*.md' ;;
  esac
}

status=0
for t in $targets; do
  name=$(basename "$t")
  corpus=$work/$name
  mkdir -p "$corpus"
  n=0
  while IFS= read -r f; do
    # Headers and descriptor files fit in the first 64 KB.
    head -c 65536 "$f" > "$corpus/seed$n"; n=$((n + 1))
  done < <(seeds "$t")
  echo "== $name: $n seeds, ${seconds}s"
  # A target that fails is reported with its log, and the others still run.
  rc=0
  (cd "$work" && "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 "$corpus" >"$work/$name.log" 2>&1) || rc=$?
  # Figures only: a log without them is no failure of its own.
  grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units" "$work/$name.log" | tail -2 || true
  if [ $rc -ne 0 ]; then
    echo "run-fuzz: $name failed (exit $rc)" >&2
    tail -40 "$work/$name.log" >&2
    status=1
  fi
done
exit $status
