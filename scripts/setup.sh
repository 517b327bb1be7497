#!/usr/bin/env bash
# Installs what building, running and testing need, with Debian's packages.
# Idempotent: packages already present are not fetched again.
set -euo pipefail

packages=(
  cmake g++ file
  g++-mingw-w64-i686 g++-mingw-w64-x86-64
  googletest
  wine wine32:i386 wine64
  xvfb xauth
  cups printer-driver-cups-pdf libcups2 libcups2:i386 poppler-utils
  fonts-liberation fonts-wine
  clang libclang-rt-14-dev
  pxlib-dev
  g++-multilib qemu-user-static
)

# Nothing installed or removed since a check found them all (and this list
# unchanged since): nothing to do.
found=$(cd "$(dirname "$0")/.." && pwd)/build/.packages-found
[ "$found" -nt /var/lib/dpkg/status ] && [ "$found" -nt "$0" ] && exit 0

# All there (one query for the lot): nothing to do. dpkg-query fails on a
# package it has never heard of, and grep -c on a count of none: both are
# answers here.
installed=$(dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | grep -c "install ok installed" || true)
if [ "$installed" -eq ${#packages[@]} ]; then
  mkdir -p "$(dirname "$found")" && touch "$found"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
