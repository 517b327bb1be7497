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
#   wineprefix.session  the Wine session kept for the next start (see
#                 with-wine.sh)
#   ide-wineprefix/, project/  the same for `run.sh ide` (ide-session.sh)
# Nothing there that exists already is overwritten. The program starts in
# samples/, so the first start shows the sample tables at once.
set -euo pipefail
here=${BASH_SOURCE[0]%/*}
[ "$here" != "${BASH_SOURCE[0]}" ] || here=.
source "$here/common.sh"
bash "$top/scripts/setup.sh"

if [ "$run_arch" = x86_64 ]; then
  echo "Runs the x86_64 build ($run_dir): this kernel runs no 32-bit programs, so Wine cannot run the 32-bit one."
else
  echo "Runs the 32-bit build ($run_dir)."
fi

# `run.sh ide`: the IDE's stand-in with the add-in Vantorel loaded instead,
# in a Wine prefix of its own (see ide-session.sh).
if [ "${1:-}" = ide ]; then
  [ -f "$run_dir/CMakeCache.txt" ] || configure_tree "$run_dir" "mingw-$run_arch.cmake"
  ready() { [ -f "$run_dir/ide/idehost.exe" ] && [ -f "$run_dir/ide/vantorel.dll" ]; }
  ready || rm -f "$run_dir/.built-ide"
  # The build's progress lines are left out; a build that fails says why,
  # and what it did not make is found missing below.
  build_changed "$run_dir" ide idehost vantorel | grep -v "^\[" || true
  if ! ready; then
    echo "The IDE's stand-in is not there yet: the build made no ide/idehost.exe and ide/vantorel.dll."
    exit 1
  fi
  exec bash "$top/scripts/ide-session.sh" "$run_dir"
fi
# Only what is started: the program, its engine and its resources. A
# configured tree configures itself again when a CMakeLists changes.
[ -f "$run_dir/CMakeCache.txt" ] || configure_tree "$run_dir" "mingw-$run_arch.cmake"
exe=$run_dir/orvanel/orvanel.exe
[ -f "$exe" ] || rm -f "$run_dir/.built-orvanel"
# As above: a failed build shows as the program missing below.
build_changed "$run_dir" orvanel orvanel idapi32 | grep -v "^\[" || true

if [ ! -f "$exe" ]; then
  echo "Orvanel's program is not there yet: the build made no orvanel.exe."
  exit 1
fi

home=${ORV_HOME:-$HOME/.orvanel}
samples=$home/samples
config=$home/aliases.cfg
[ -d "$samples" ] || mkdir -p "$home" "$samples"
home=$(cd "$home" && pwd)
samples=$home/samples
config=$home/aliases.cfg

# The sample tables, made once by the engine's orv-mktables (built for
# Linux only then), which keeps every table whose files exist.
if [ ! -f "$samples/.made" ]; then
  [ -f "$native_dir/CMakeCache.txt" ] || configure_tree "$native_dir" ""
  # As above: a failed build shows as the tool missing on the next line.
  build_tree "$native_dir" --target orv-mktables | grep -v "^\[" || true
  "$native_dir/platform/dbengine/orv-mktables" "$samples" | sed 's/^/samples: /'
  touch "$samples/.made"
fi

if [ ! -f "$config" ]; then
  cat > "$config" <<CFG
; Database aliases of the engine: one section per alias, its parameters
; below it, PATH= first for a directory alias.
[ORVANEL_SAMPLES]
PATH=$(winpath "$samples")
CFG
  echo "Made the alias ORVANEL_SAMPLES in $config."
fi

engine_dll=$run_dir/platform/dbengine/IDAPI32.DLL
[ -f "$engine_dll" ] || engine_dll=""

# The Wine session (its server, and the virtual display where there is no
# desktop) stays up for the next start, which then takes a second or so.
export WINEPREFIX=$home/wineprefix
export ORV_KEEP_DISPLAY=1 ORV_KEEP_SESSION=1
# A printer of the machine's own stays the default; otherwise the local
# PDF queue is set up and made the default.
# No answer (no CUPS at all) is no printer of the machine's own.
default=$(lpstat -d 2>/dev/null) || true
[[ $default == "system default destination: "* ]] && default=${default#*: } || default=""
if [ -n "$default" ] && [ "${default#OrvanelPDF}" = "$default" ]; then
  export ORV_NO_PRINT_QUEUE=1
  echo "Printing goes to the default printer: $default."
else
  # A queue of this run folder's own, so that runs side by side do not
  # receive each other's PDFs.
  read -r sum _ < <(printf %s "$home" | md5sum)
  export ORV_PRINTER=OrvanelPDF_run_${sum:0:8}
  export ORV_PDF_DIR=$home/pdf
  echo "No printer here: the PDF queue $ORV_PRINTER is the default printer; PDFs go to $ORV_PDF_DIR."
fi

cd "$samples"
# Inside the session: the engine's settings in the prefix, then the program
# through the loader that fits it.
ORV_BUILD_DIR=$run_dir exec bash "$top/scripts/with-wine.sh" bash -c '
  set -euo pipefail
  config=$1 engine_dir=$2 exe=$3 loader=$4 wine=$5
  key="HKLM\\Software\\Borland\\Database Engine"
  # Where the engine finds its aliases (kept once set) and the engine
  # itself: written when they change (a marker in the prefix holds what was
  # written), as each reg call starts Wine anew.
  marker="$WINEPREFIX/.orvanel-run-settings"
  if [ ! -f "$marker" ] || [ "$(<"$marker")" != "$config|$engine_dir" ]; then
    for view in /reg:64 /reg:32; do
      "$wine" reg query "$key" /v CONFIGFILE01 $view >/dev/null 2>&1 ||
        "$wine" reg add "$key" /v CONFIGFILE01 /t REG_SZ /d "$config" /f $view >/dev/null 2>&1
      [ -z "$engine_dir" ] || "$wine" reg add "$key" /v DLLPATH /t REG_SZ /d "$engine_dir" /f $view >/dev/null 2>&1
    done
    printf %s "$config|$engine_dir" > "$marker"
  fi
  # Through a console of its own, so that a crash prints Wine'"'"'s backtrace
  # here; cmd waits for the program and ends with its exit code.
  exec "$loader" cmd /c "$exe"
' run "$(winpath "$config")" "${engine_dll:+$(winpath "${engine_dll%/*}")}" "$(winpath "$exe")" \
      "$(wine_loader_for "$exe")" "$wine_loader64"
