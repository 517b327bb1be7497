# The kept Wine session of a prefix (with-wine.sh with ORV_KEEP_SESSION=1):
# its record $WINEPREFIX.session holds the display and the Xvfb's process id
# ("-" on a desktop). Sourced by with-wine.sh and common.sh; it holds under
# the callers' set -euo pipefail.
source "$(dirname "${BASH_SOURCE[0]}")/wine-paths.sh"

# is_xvfb PID DISPLAY: PID is an Xvfb serving DISPLAY (":N").
is_xvfb() {
  local args=()
  [ -n "$1" ] && [ "$1" != - ] && [ -e "/tmp/.X11-unix/X${2#:}" ] && [ -r "/proc/$1/cmdline" ] || return 1
  { mapfile -d '' args < "/proc/$1/cmdline"; } 2>/dev/null
  [ "${args[0]:-}" = Xvfb ] && [ "${args[1]:-}" = "$2" ]
}

# end_wine_session PREFIX: its server with every program in it, then its
# virtual display.
end_wine_session() {
  local prefix=$1 display="" xvfb=""
  # What has gone already (or never ran) is no failure here.
  WINEPREFIX=$prefix "$wine_server" -k >/dev/null 2>&1 && WINEPREFIX=$prefix "$wine_server" -w >/dev/null 2>&1 || true
  [ -f "$prefix.session" ] && read -r display xvfb < "$prefix.session" || true
  is_xvfb "$xvfb" "$display" && kill "$xvfb" >/dev/null 2>&1 || true
  rm -f "$prefix.session"
}
