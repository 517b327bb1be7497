#!/usr/bin/env bash
# Builds Orvanel and starts it under Wine, in a Wine prefix of its own.
#
# Everything the program uses lives under ~/.orvanel (or $ORV_HOME):
#   wineprefix/   the Wine prefix it runs in (not the test prefix); its
#                 Windows directory holds the settings file ORVNEL20.INI
#   samples/      sample Paradox and dBASE tables, made once by orv-mktables
#   aliases.cfg   the engine's alias configuration, made once with the
#                 alias ORVANEL_SAMPLES pointing at samples/
#   pdf/          what the local PDF print queue writes, where the machine
#                 has no printer of its own
# Nothing there that exists already is overwritten. The program starts in
# samples/, so the first start shows the sample tables at once.
set -eu
source "$(dirname "$0")/common.sh"
bash "$top/scripts/setup.sh"

# `run.sh ide`: the IDE's stand-in with the add-in Vantorel loaded instead.
# It starts in the sample project's folder (project/, made once), so that
# File, Open Project opens project/Project1.dpr; the add-in's settings file
# Vantorel.ini lies in the Wine prefix's Windows folder.
if [ "${1:-}" = ide ]; then
  configure_tree "$run_dir" "mingw-$run_arch.cmake"
  build_tree "$run_dir" --target idehost vantorel
  home=${ORV_HOME:-$HOME/.orvanel}
  mkdir -p "$home/project"
  [ -f "$home/project/Project1.dpr" ] ||
    printf 'program Project1;\r\n\r\nuses\r\n  Forms;\r\n\r\nbegin\r\n  Application.Initialize;\r\n  Application.Run;\r\nend.\r\n' \
      > "$home/project/Project1.dpr"
  export WINEPREFIX=$home/wineprefix ORV_KEEP_DISPLAY=1
  # On a virtual display there is no window manager: Wine draws the frames.
  managed=Y
  [ -n "${DISPLAY:-}" ] || managed=N
  cd "$home/project"
  ORV_BUILD_DIR=$run_dir exec bash "$top/scripts/with-wine.sh" bash -c '
    /usr/lib/wine/wine64 reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d "$1" /f >/dev/null 2>&1
    exec "$2/scripts/wine-run" "$3/ide/idehost.exe" vantorel.dll
  ' run "$managed" "$top" "$run_dir"
fi
build_product
build_run_tree
build_native

exe=$run_dir/orvanel/orvanel.exe
if [ ! -f "$exe" ]; then
  echo "Orvanel's program is not there yet: the build made no orvanel.exe."
  exit 1
fi
echo "Built $product_dir/orvanel/orvanel.exe (32-bit)."

home=${ORV_HOME:-$HOME/.orvanel}
samples=$home/samples
config=$home/aliases.cfg
mkdir -p "$home" "$samples"
home=$(cd "$home" && pwd)
samples=$home/samples
config=$home/aliases.cfg

# Wine reaches the Linux file system as drive Z:.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# The sample tables: orv-mktables keeps every table whose files exist.
"$native_dir/platform/dbengine/orv-mktables" "$samples" | sed 's/^/samples: /'

if [ ! -f "$config" ]; then
  cat > "$config" <<CFG
; Database aliases of the engine: one section per alias, its parameters
; below it, PATH= first for a directory alias.
[ORVANEL_SAMPLES]
PATH=$(winpath "$samples")
CFG
  echo "Made the alias ORVANEL_SAMPLES in $config."
fi

engine_dll=$(find "$run_dir/platform/dbengine" -maxdepth 1 -name IDAPI32.DLL | head -n 1)

export WINEPREFIX=$home/wineprefix
export ORV_KEEP_DISPLAY=1
# A printer of the machine's own stays the default; otherwise the local
# PDF queue is set up and made the default.
if lpstat -d 2>/dev/null | grep -q "system default destination:" &&
   ! lpstat -d 2>/dev/null | grep -q "destination: OrvanelPDF"; then
  export ORV_NO_PRINT_QUEUE=1
  echo "Printing goes to the default printer: $(lpstat -d | sed 's/.*: //')."
else
  export ORV_PRINTER=OrvanelPDF_run
  export ORV_PDF_DIR=$home/pdf
  echo "No printer here: the PDF queue OrvanelPDF_run is the default printer; PDFs go to $ORV_PDF_DIR."
fi

# On a virtual display there is no window manager: Wine draws the frames.
managed=Y
[ -n "${DISPLAY:-}" ] || managed=N

cd "$samples"
ORV_BUILD_DIR=$run_dir exec bash "$top/scripts/with-wine.sh" bash -c '
  set -u
  key="HKLM\\Software\\Borland\\Database Engine"
  wine=/usr/lib/wine/wine64
  # Where the engine finds its aliases (kept once set) and the engine itself.
  for view in /reg:64 /reg:32; do
    "$wine" reg query "$key" /v CONFIGFILE01 $view >/dev/null 2>&1 ||
      "$wine" reg add "$key" /v CONFIGFILE01 /t REG_SZ /d "$1" /f $view >/dev/null 2>&1
    [ -z "$2" ] || "$wine" reg add "$key" /v DLLPATH /t REG_SZ /d "$2" /f $view >/dev/null 2>&1
  done
  "$wine" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d "$5" /f >/dev/null 2>&1
  exec "$3/scripts/wine-run" "$4"
' run "$(winpath "$config")" "${engine_dll:+$(winpath "$(dirname "$engine_dll")")}" "$top" "$exe" "$managed"
