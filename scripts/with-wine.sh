#!/usr/bin/env bash
# Runs a command inside a Wine session for the build tree $ORV_BUILD_DIR:
#  - a private WINEPREFIX in the build tree (created on first use),
#  - Xvfb on a free display, a persistent wineserver, wineboot done quietly,
#  - Arial, Times New Roman and Courier New replaced by their Liberation twins,
#  - a local cups-pdf print queue ($ORV_PRINTER) as the default printer,
#    writing PDFs into $ORV_BUILD_DIR/pdf (or $ORV_PDF_DIR).
# Everything it started is stopped again by its process id when the command
# ends; a cupsd it started goes with the last of our sessions that uses it.
# With ORV_KEEP_SESSION=1 (the run command) the Wine session outlives the
# command instead, for the next command in the same prefix (see below).
#
# Each job is a function below, in the order main runs them. Sourced, the
# file only defines them (the script tests call them one by one).
# A step that fails ends the session; the failures tolerated on purpose say
# why where they are.
#
# Usage: ORV_BUILD_DIR=build scripts/with-wine.sh CMD [ARGS...]
set -euo pipefail
here=${BASH_SOURCE[0]%/*}
[ "$here" != "${BASH_SOURCE[0]}" ] || here=.
source "$here/wine-paths.sh"
source "$here/wine-session.sh"

# Sessions side by side share one cupsd: each one is listed in $sessions,
# and the one that leaves the list empty stops the cupsd a session started
# (its process id is in $cupsd_pidfile); stopping it under another session
# would take that session's printers away mid-run.
sessions=/run/orvanel-wine-sessions
cupsd_pidfile=$sessions.cupsd
# Where cups-pdf looks for each queue's configuration file.
cups_dir=/etc/cups

# The environment every program of the session sees: the prefix, Wine's
# quiet settings, the PDF folder and the queue, one per build tree.
session_environment() {
  : "${ORV_BUILD_DIR:?set ORV_BUILD_DIR to the build tree}"
  ORV_BUILD_DIR=$(cd "$ORV_BUILD_DIR" && pwd)
  export WINEPREFIX=${WINEPREFIX:-$ORV_BUILD_DIR/wineprefix}
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export ORV_PDF_DIR=${ORV_PDF_DIR:-$ORV_BUILD_DIR/pdf}
  # One queue per build tree, so that sessions running side by side each get
  # their own output folder; libcups takes PRINTER as the default queue.
  export ORV_PRINTER=${ORV_PRINTER:-OrvanelPDF_$(printf %s "$ORV_BUILD_DIR" | md5sum | cut -c1-8)}
  [ -n "${ORV_NO_PRINT_QUEUE:-}" ] || export PRINTER=$ORV_PRINTER
  export WINESERVER=$wine_server
  xvfb_pid=""
  keep=${ORV_KEEP_SESSION:-}
  # ORV_KEEP_DISPLAY=1 keeps a display that is set (the run command on a
  # desktop); otherwise a virtual one.
  virtual=1
  [ -n "${ORV_KEEP_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ] && virtual=""
  fresh=1
}

# What this session started goes when the command ends (the trap on EXIT),
# so that nothing of it outlives the command unless the session is kept.
# It goes on past what has gone already, and leaves the exit status alone.
cleanup() {
  set +e
  if [ -z "$keep" ]; then
    "$WINESERVER" -k >/dev/null 2>&1
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1
  fi
  if [ -d "$sessions" ]; then
    (
      flock 9
      rm -f "$sessions/$$"
      for f in "$sessions"/*; do [ -e "$f" ] && ! kill -0 "${f##*/}" 2>/dev/null && rm -f "$f"; done
      if [ -z "$(ls -A "$sessions" 2>/dev/null)" ] && [ -f "$cupsd_pidfile" ]; then
        kill "$(cat "$cupsd_pidfile")" >/dev/null 2>&1
        rm -f "$cupsd_pidfile"
      fi
    ) 9>"$sessions.lock"
  fi
}

# A free X display (no lock file and no socket) with Xvfb on it, or nothing
# when there is none; sets xvfb_pid and DISPLAY.
start_xvfb() {
  local n display=""
  for n in $(seq 91 190); do
    if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "with-wine: no free X display" >&2; return 1; }
  # A kept display is in a session of its own, so that the terminal's
  # Ctrl+C does not reach it.
  if [ -n "$keep" ]; then
    setsid Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 8>&- &
  else
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  fi
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display"
}

# The display Wine draws on: a kept session's one again where it still
# runs, else a fresh virtual one (or the desktop's, see virtual above).
open_display() {
  if [ -n "$keep" ]; then
    # A kept session: the wineserver of the prefix, a console that keeps
    # Wine's desktop process up between programs, and the virtual display
    # when there is no desktop. $WINEPREFIX.session records the display and
    # the Xvfb's process id; the session is used again while its server runs
    # on the display wanted, and started afresh when the server, the display
    # or its Xvfb has gone. Sessions are set up one at a time per prefix.
    [ -d "${WINEPREFIX%/*}" ] || mkdir -p "${WINEPREFIX%/*}"
    exec 8>"$WINEPREFIX.lock"
    flock 8
    record=$WINEPREFIX.session
    rec_display="" rec_xvfb=""
    # A record cut short reads as no session.
    [ -f "$record" ] && read -r rec_display rec_xvfb < "$record" || true
    if "$WINESERVER" -k0 2>/dev/null; then
      if [ -n "$virtual" ] && is_xvfb "$rec_xvfb" "$rec_display"; then
        fresh=""; export DISPLAY=$rec_display
      elif [ -z "$virtual" ] && [ "$rec_xvfb" = - ] && [ "$rec_display" = "$DISPLAY" ]; then
        fresh=""
      fi
    fi
    if [ -n "$fresh" ]; then
      # What is left of the old session goes: its programs cannot reach
      # their display any more. Either may have gone by itself already.
      "$WINESERVER" -k >/dev/null 2>&1 && "$WINESERVER" -w >/dev/null 2>&1 || true
      is_xvfb "$rec_xvfb" "$rec_display" && kill "$rec_xvfb" >/dev/null 2>&1 || true
      rm -f "$record"
      if [ -n "$virtual" ]; then start_xvfb || exit 1; fi
    fi
  elif [ -n "$virtual" ]; then
    start_xvfb || exit 1
  fi
}

# The folder cups-pdf writes into, open to the user cups-pdf prints as.
make_pdf_folder() {
  if [ ! -d "$ORV_PDF_DIR" ]; then
    mkdir -p "$ORV_PDF_DIR"
    chmod 777 "$ORV_PDF_DIR" 2>/dev/null || true
  fi
}

# cupsd, shared by the sessions side by side (see $sessions above): started
# by the first of them when none runs.
start_cupsd() {
  [ -d "$sessions" ] || mkdir -p "$sessions"
  (
    flock 9
    : > "$sessions/$$"
    if [[ $(lpstat -r 2>/dev/null) != *"is running"* ]]; then
      mkdir -p /run/cups
      setsid cupsd -f </dev/null >/dev/null 2>&1 8>&- 9>&- &
      echo $! > "$cupsd_pidfile"
      for _ in $(seq 1 100); do [[ $(lpstat -r 2>/dev/null) == *"is running"* ]] && break; sleep 0.1; done
    fi
  ) 9>"$sessions.lock"
}

# queue_ready STATE: lpstat's answer STATE (-d, -p, -a and -v of the queue)
# shows the queue enabled, accepting and printing to its own cups-pdf URI.
# Read line by line: a queue that rejects jobs is "not accepting requests",
# which holds "accepting requests" too.
queue_ready() {
  local line enabled="" accepting="" uri=""
  while IFS= read -r line; do
    case $line in
      "printer $ORV_PRINTER "*" enabled since"*) enabled=1 ;;
      "$ORV_PRINTER accepting requests"*) accepting=1 ;;
      "device for $ORV_PRINTER: cups-pdf:/$ORV_PRINTER") uri=1 ;;
    esac
  done <<<"$1"
  [ -n "$enabled" ] && [ -n "$accepting" ] && [ -n "$uri" ]
}

# queue_accepting: lpstat says the queue takes jobs.
queue_accepting() {
  [[ $(lpstat -a "$ORV_PRINTER" 2>/dev/null) == "$ORV_PRINTER accepting requests"* ]]
}

# The session's cups-pdf queue, whose output goes to our folder; made the
# default where the machine has none.
set_up_queue() {
  # cups-pdf reads a configuration file of its own for each queue.
  printf 'Out %s\nAnonDirName %s\nUserUMask 0000\nGrp root\n' "$ORV_PDF_DIR" "$ORV_PDF_DIR" \
    > "$cups_dir/cups-pdf-$ORV_PRINTER.conf"
  # The device URI names the queue, so that cups-pdf picks the file above.
  # A queue that is already so, enabled and accepting, is left as it is.
  local state
  # lpstat fails on a queue that is not there yet; what it said is enough.
  state=$(lpstat -d -p "$ORV_PRINTER" -a "$ORV_PRINTER" -v "$ORV_PRINTER" 2>/dev/null) || true
  if ! queue_ready "$state"; then
    # A queue that cannot be set up leaves the session without printing,
    # not without Wine: the print tests then fail on their own.
    if lpstat -p "$ORV_PRINTER" >/dev/null 2>&1; then
      lpadmin -p "$ORV_PRINTER" -v "cups-pdf:/$ORV_PRINTER" >/dev/null 2>&1 || true
    else
      lpadmin -p "$ORV_PRINTER" -E -v "cups-pdf:/$ORV_PRINTER" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 || true
    fi
    cupsenable "$ORV_PRINTER" >/dev/null 2>&1 || true
    cupsaccept "$ORV_PRINTER" >/dev/null 2>&1 || true
    # Wine asks cupsd for its printers once, as a program starts: the queue
    # must already be listed and accepting by then.
    for _ in $(seq 1 100); do
      queue_accepting && break
      sleep 0.1
    done
  fi
  # The machine's own default stays; one is made only where there is none.
  # Programs of the session are given the queue by PRINTER all the same.
  [[ $state == *"system default destination:"* ]] || lpadmin -d "$ORV_PRINTER" >/dev/null 2>&1 || true
}

# The print queue, where this machine has CUPS and we may run it as root;
# ORV_NO_PRINT_QUEUE=1 leaves the machine's printers as they are.
open_print_queue() {
  make_pdf_folder
  if [ -z "${ORV_NO_PRINT_QUEUE:-}" ] && command -v cupsd >/dev/null 2>&1 && [ "$EUID" = 0 ]; then
    start_cupsd
    set_up_queue
  fi
}

# Wine: persistent server; the prefix is made once. Wine's background services
# inherit the output of whatever starts them, so wineboot gets /dev/null for
# all three, or ctest would never see its pipe close; none of what lives on
# holds the set-up's lock (descriptor 8).
start_wine() {
  if [ -n "$fresh" ]; then
    # Where a server of the prefix is up already (the last session's, say),
    # a second one refuses to start: the one there serves.
    "$WINESERVER" -p </dev/null >/dev/null 2>&1 8>&- || true
    "$wine_loader64" wineboot -i </dev/null >/dev/null 2>&1 8>&-
  fi
  if [ -n "$keep" ] && [ -n "$fresh" ]; then
    # The console keeps the desktop process up, so that a program starts
    # without waiting for it; it ends with the server, and the kept Xvfb
    # with it.
    (
      cd /
      setsid bash -c '"$WINESERVER" -w | "$1" cmd /k
                      [ -z "$2" ] || kill "$2"' keep "$wine_loader64" "$xvfb_pid" </dev/null >/dev/null 2>&1 8>&- &
    )
    printf '%s %s\n' "$DISPLAY" "${xvfb_pid:--}" > "$record"
  fi
}

# The prefix's own settings, written once per prefix (the marker names their
# version): the font twins, and a crash that prints its backtrace and ends the
# program instead of waiting on a crash dialog nobody can close.
write_prefix_settings() {
  local reg_marker=$WINEPREFIX/.orvanel-settings-2 reg
  if [ ! -f "$reg_marker" ]; then
    reg=$(mktemp --suffix=.reg)
    cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
    "$wine_loader64" regedit /S "$("$wine_loader64" winepath -w "$reg" 2>/dev/null 8>&-)" </dev/null >/dev/null 2>&1 8>&-
    rm -f "$reg"
    touch "$reg_marker"
  fi
}

# Wine draws the caption buttons, the scroll and drop-down arrows and the
# menu check marks in its own Marlett font, which this Wine does not load
# from its font folder; without it they show as letters. The prefix's Fonts
# folder gets a copy.
copy_marlett() {
  local wine_marlett=/usr/share/wine/fonts/marlett.ttf
  local prefix_fonts=$WINEPREFIX/drive_c/windows/Fonts
  if [ -f "$wine_marlett" ] && [ ! -f "$prefix_fonts/marlett.ttf" ]; then
    mkdir -p "$prefix_fonts" && cp "$wine_marlett" "$prefix_fonts/"
  fi
}

# A drive's volume label and serial number: Wine reads them from the device
# of the file system whose mount point is the drive's folder (drive Z:, the
# folder /, is one), and where that device may not be read it says so on the
# terminal at every query ("Read access denied for device"). Such a drive is
# given /dev/null as its device (the "X::" entry beside the drive's "X:"):
# it answers the query without the message and gives what Wine gives
# without a readable device, no label and Wine's own serial number.
quiet_drives() {
  local drive device
  for drive in "$WINEPREFIX"/dosdevices/?:; do
    [ -e "$drive" ] && [ ! -L "$drive:" ] && mountpoint -q "$drive/" 2>/dev/null || continue
    device=$(findmnt -n -o SOURCE --target "$drive/" 2>/dev/null) || continue
    [ -b "$device" ] || continue
    head -c 512 "$device" >/dev/null 2>&1 || ln -s /dev/null "$drive:"
  done
}

# Xvfb has no window manager, and Wine's X11 driver waits for one at every
# show and hide (about 2 s each) unless its windows are unmanaged; on a real
# desktop they stay managed. The marker names the mode the prefix is in.
set_window_management() {
  local managed
  if [ -n "$virtual" ]; then managed=N; else managed=Y; fi
  if [ ! -f "$WINEPREFIX/.orvanel-managed-$managed" ]; then
    "$wine_loader64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f </dev/null >/dev/null 2>&1 8>&-
    rm -f "$WINEPREFIX"/.orvanel-managed-*
    touch "$WINEPREFIX/.orvanel-managed-$managed"
  fi
}

# The set-up is done: the next command of the prefix may start, and the
# command runs in the session.
run_command() {
  [ -z "$keep" ] || exec 8>&-
  "$@"
}

main() {
  session_environment
  trap cleanup EXIT
  trap 'exit 130' INT TERM
  open_display
  open_print_queue
  start_wine
  write_prefix_settings
  copy_marlett
  quiet_drives
  set_window_management
  run_command "$@"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
