#!/usr/bin/env bash
# The 32-bit library exports SetHook and ResetHook by these plain names
# (no leading underscore, no @size): the add-in imports them by name.
# Usage: check_exports_i686.sh QMWATCH1.DLL ; exit 77 when it is not built.
set -euo pipefail
dll=$1
[ -f "$dll" ] || { echo "not built: $dll"; exit 77; }
names=$(i686-w64-mingw32-objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
echo "exports: $names"
[ "$names" = "ResetHook SetHook " ]
