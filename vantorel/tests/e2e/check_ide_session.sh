#!/usr/bin/env bash
# Starts the IDE's stand-in through the run command's set-up (ide-session.sh)
# in a run folder of the test's own, with a timeout, on a virtual display of
# its own as where there is no desktop; runs the driver (vantorel_e2e) in
# the same Wine session; then checks the driver's findings, the host's exit
# code and its transcript. Stops the Wine session it started.
#
# Usage: check_ide_session.sh TOP BUILD_DIR DRIVER_EXE WORK_DIR
set -euo pipefail
top=$1 build=$2 driver=$3 work=$4
source "$top/scripts/common.sh"
home=$work/home
prefix=$home/ide-wineprefix
rm -rf "$work"
mkdir -p "$home"
export ORV_HOME=$home ORV_KEEP_DISPLAY=
trap 'end_wine_session "$prefix"' EXIT

timeout 300 bash "$top/scripts/ide-session.sh" "$build" > "$work/host.log" 2>&1 &
setup=$!
# The host is up once it says so; a fresh prefix takes a while.
for _ in $(seq 1 600); do
  grep -qx "ready" "$work/host.log" 2>/dev/null && break
  kill -0 "$setup" 2>/dev/null || break
  sleep 0.5
done

# Both ends are judged below, with the transcript.
driver_status=0
ORV_BUILD_DIR=$build WINEPREFIX=$prefix ORV_KEEP_SESSION=1 ORV_NO_PRINT_QUEUE=1 \
  timeout 180 bash "$top/scripts/with-wine.sh" "$top/scripts/wine-run" "$driver" "$(winpath "$work/shots")" ||
  driver_status=$?
host_status=0
wait "$setup" || host_status=$?

fail=0
[ "$driver_status" = 0 ] || { echo "FAIL the driver ended with $driver_status"; fail=1; }
[ "$host_status" = 0 ] || { echo "FAIL the host's session ended with $host_status"; fail=1; }
# The transcript: the add-in's menu entry, the project, the entry chosen,
# the add-in's end with every block of the shared memory manager returned.
for line in "loaded vantorel.dll" "menu Experts: Vantorel 1.2b" "project $(winpath "$home/project/Project1.dpr")" \
            "execute Vantorel 1.2b" "terminate vantorel.dll" "freed vantorel.dll" "live blocks 0" "ended"; do
  if grep -qxF -- "$line" "$work/host.log"; then echo "ok   host: $line"
  else echo "FAIL host: no line '$line'"; fail=1; fi
done
[ $fail = 0 ] || { echo "== the host's transcript"; cat "$work/host.log"; }
exit $fail
