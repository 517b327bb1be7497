#!/usr/bin/env bash
# Builds Orvanel and starts it under Wine, in a Wine prefix of its own.
set -eu
source "$(dirname "$0")/common.sh"
bash "$top/scripts/setup.sh"
build_product
build_run_tree

exe=$run_dir/orvanel/orvanel.exe
if [ ! -f "$exe" ]; then
  echo "Orvanel's program is not there yet: the build made no orvanel.exe."
  exit 1
fi
echo "Built $product_dir/orvanel/orvanel.exe (32-bit)."
exec "$top/scripts/wine-run" "$exe"
