#!/usr/bin/env bash
# Checks the 32-bit add-in library's export and import tables with the
# mingw toolchain's objdump: the one export INITEXPERT0016 undecorated (no
# leading underscore, no @ and argument bytes), the shared memory manager's
# routines imported from delphimm.dll by name, and, once the mouse-hook
# library is built, SetHook and ResetHook from QMWATCH1.DLL by name.
# Usage: check_i686_tables.sh VANTOREL.DLL
set -euo pipefail
dll=$1
objdump=i686-w64-mingw32-objdump
fail=0
dump=$("$objdump" -p "$dll") || { echo "cannot read $dll"; exit 1; }
grep -q "file format pei-i386" <<<"$dump" || { echo "$dll is not a 32-bit library"; exit 1; }

exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] //p')
if [ "$exports" != "INITEXPERT0016" ]; then
  echo "exports: expected INITEXPERT0016 alone, found: ${exports:-nothing}"
  fail=1
fi

# imports DLL: the names imported from DLL (case as in the table).
imports() {
  awk -v dll="$1" '
    /DLL Name:/ { on = (tolower($3) == tolower(dll)); next }
    on && /^\s*$/ { on = 0 }
    on && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print $3 }' <<<"$dump"
}
names=$(imports delphimm.dll)
for name in SysGetMem SysFreeMem; do
  grep -qx "$name" <<<"$names" || { echo "imports: $name from delphimm.dll missing"; fail=1; }
done
if grep -qi "DLL Name: QMWATCH1.DLL" <<<"$dump" || [ -n "${ORV_EXPECT_QMWATCH1:-}" ]; then
  names=$(imports QMWATCH1.DLL)
  for name in SetHook ResetHook; do
    grep -qx "$name" <<<"$names" || { echo "imports: $name from QMWATCH1.DLL missing"; fail=1; }
  done
fi
[ $fail = 0 ] && echo "$dll: export INITEXPERT0016 undecorated; imports by name as expected"
exit $fail
