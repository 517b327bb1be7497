#!/usr/bin/env bash
# Starts the IDE's stand-in of build tree BUILD_DIR (its ide/ folder) with
# the add-in Vantorel loaded, under Wine in a prefix of its own: the run
# folder's ide-wineprefix/ (~/.orvanel or $ORV_HOME), whose Windows folder
# holds the add-in's Vantorel.ini. The host starts in the sample project's
# folder project/ (made once), so that File, Open Project opens its
# Project1.dpr. It uses the desktop's display when $DISPLAY is set (unless
# ORV_KEEP_DISPLAY is set empty), else a virtual one, and keeps its Wine
# session for the next start. Ends with the host's exit code.
#
# Usage: ide-session.sh BUILD_DIR   (run.sh ide, and the end-to-end test)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
home=${ORV_HOME:-$HOME/.orvanel}
mkdir -p "$home/project"
home=$(cd "$home" && pwd)
[ -f "$home/project/Project1.dpr" ] ||
  printf 'program Project1;\r\n\r\nuses\r\n  Forms;\r\n\r\nbegin\r\n  Application.Initialize;\r\n  Application.Run;\r\nend.\r\n' \
    > "$home/project/Project1.dpr"
# The add-in prints nothing: the machine's printers stay as they are.
export WINEPREFIX=$home/ide-wineprefix ORV_KEEP_DISPLAY=${ORV_KEEP_DISPLAY-1} ORV_KEEP_SESSION=1 ORV_NO_PRINT_QUEUE=1
cd "$home/project"
ORV_BUILD_DIR=$build exec bash "$here/with-wine.sh" "$here/wine-run" "$build/ide/idehost.exe" vantorel.dll
