# Shared by the build, run and test scripts (sourced; it holds under their
# set -euo pipefail).
here_=${BASH_SOURCE[0]%/*}
[ "$here_" != "${BASH_SOURCE[0]}" ] || here_=.
top=$(cd "$here_/.." && pwd)
unset here_
jobs=${ORV_JOBS:-$(nproc 2>/dev/null || echo 2)}  # ORV_JOBS: fewer, where several trees build at once

# Where ccache is installed, compiles go through it; paths are taken relative
# to the checkout, so work trees side by side share one cache.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
fi

source "$top/scripts/wine-paths.sh"

# Wine runs i686 programs only where the kernel executes 32-bit programs;
# elsewhere the same code is built for x86_64 to run and test it here.
if wine_runs_32bit; then
  run_arch=i686
else
  run_arch=x86_64
fi
run_dir=$top/build/$run_arch        # the tree that runs here, tests included
product_dir=$top/build/product-i686 # the 32-bit product, without tests
native_dir=$top/build/native        # the portable engine, built for Linux
fuzz_dir=$top/build/fuzz            # the engine's fuzz targets (clang)

# configure_tree DIR TOOLCHAIN-FILE-OR-EMPTY [cmake args...]
configure_tree() {
  local dir=$1 toolchain=$2; shift 2
  local args=(-S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@")
  [ -z "$toolchain" ] || args+=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain")
  mkdir -p "$dir"
  cmake "${args[@]}" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
}

build_tree() {
  local dir=$1; shift
  cmake --build "$dir" -j"$jobs" "$@"
}

build_run_tree() {
  configure_tree "$run_dir" "mingw-$run_arch.cmake"
  build_tree "$run_dir"
}

build_product() {
  [ "$run_arch" = i686 ] && return 0   # the run tree is the 32-bit build already
  configure_tree "$product_dir" mingw-i686.cmake -DORV_BUILD_TESTS=OFF
  build_tree "$product_dir"
}

build_native() {
  configure_tree "$native_dir" ""
  build_tree "$native_dir"
}

# A fingerprint of the checkout's files outside build/ (path, size, time).
sources_fingerprint() {
  local sum
  read -r sum _ < <(find "$top" \( -path "$top/build" -o -path "$top/.git" \) -prune -o -type f \
                      -printf '%p %s %T@\n' | md5sum)
  echo "$sum"
}

# build_changed DIR NAME TARGET...: builds the targets in DIR unless no file
# of the checkout changed since the last build of the same NAME that went
# through (checking an unchanged tree with the build tool takes seconds).
build_changed() {
  local dir=$1 name=$2; shift 2
  local stamp=$dir/.built-$name now
  now=$(sources_fingerprint)
  [ -f "$stamp" ] && [ "$(<"$stamp")" = "$now" ] && return 0
  rm -f "$stamp"
  build_tree "$dir" --target "$@" || return 1
  echo "$now" > "$stamp"
}

# The kept Wine sessions of the run command: end_wine_session PREFIX.
source "$top/scripts/wine-session.sh"
