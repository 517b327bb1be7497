# Wine's programs on this machine, the loader that runs a Windows program,
# and the name Wine gives a Linux path. Sourced by common.sh, wine-session.sh,
# with-wine.sh, wine-run and the test scripts (it needs nothing else); it
# holds under the callers' set -euo pipefail.

# The 32-bit loader runs PE32 (i686) programs, where the kernel runs 32-bit
# programs; the 64-bit one runs PE32+ (x86_64) programs and Wine's own tools
# (wineboot, reg, regedit, cmd) in our prefixes, which are 64-bit ones.
wine_loader32=/usr/lib/wine/wine
wine_loader64=/usr/lib/wine/wine64
# The server of both loaders; the one on the PATH where Debian's is not.
wine_server=/usr/lib/wine/wineserver64
[ -x "$wine_server" ] || wine_server=wineserver

# wine_loader_for PROGRAM: the loader that fits a Windows program.
wine_loader_for() {
  if [[ $(file -b "$1" 2>/dev/null) == *PE32+* ]]; then
    echo "$wine_loader64"
  else
    echo "$wine_loader32"
  fi
}

# wine_runs_32bit: whether the kernel itself runs the 32-bit loader. Where
# qemu-user is registered for i386 programs (binfmt_misc), the loader starts
# all the same, emulated, and Wine does not work there: qemu answers
# QEMU_VERSION with its own version instead of starting the program.
wine_runs_32bit() {
  local said
  said=$(QEMU_VERSION=1 "$wine_loader32" --version 2>/dev/null) || return 1
  [[ $said == wine-* ]]
}

# winpath PATH: the Windows name of a Linux path (Wine sees / as drive Z:).
winpath() {
  printf 'Z:%s' "${1//\//\\}"
}
