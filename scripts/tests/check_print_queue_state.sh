#!/usr/bin/env bash
# The print queue's set-up in with-wine.sh against a fake CUPS: lpstat,
# lpadmin, cupsenable and cupsaccept on the PATH answer from, and write to,
# state files of one queue, and log what they were asked. A queue that is
# ready is left alone; one that rejects jobs, is disabled, prints elsewhere
# or is missing is mended, and is ready afterwards.
#
# Usage: check_print_queue_state.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fake=$work/bin state=$work/state
mkdir -p "$fake" "$state"
# lpstat as the scheduler answers it for the one queue in $state.
cat > "$fake/lpstat" <<'FAKE'
#!/usr/bin/env bash
state=$FAKE_CUPS_STATE rc=0
when="Thu 17 Dec 2026 07:00:00 UTC"
while [ $# -gt 0 ]; do
  case $1 in
    -r) echo "scheduler is running" ;;
    -d) echo "system default destination: MachinePrinter" ;;
    -p|-a|-v)
      option=$1 queue=$2; shift
      if [ ! -f "$state/$queue.uri" ]; then
        echo "lpstat: Invalid destination name in list \"$queue\"." >&2; rc=1
      elif [ "$option" = -p ]; then
        if [ -f "$state/$queue.enabled" ]; then echo "printer $queue is idle.  enabled since $when"
        else printf 'printer %s disabled since %s -\n\treason unknown\n' "$queue" "$when"; fi
      elif [ "$option" = -a ]; then
        if [ -f "$state/$queue.accepting" ]; then echo "$queue accepting requests since $when"
        else printf '%s not accepting requests since %s -\n\tRejecting Jobs\n' "$queue" "$when"; fi
      else
        echo "device for $queue: $(cat "$state/$queue.uri")"
      fi ;;
  esac
  shift
done
exit $rc
FAKE
# lpadmin -p QUEUE [-E] [-v URI] [-P PPD]: makes or changes the queue.
cat > "$fake/lpadmin" <<'FAKE'
#!/usr/bin/env bash
state=$FAKE_CUPS_STATE
echo "lpadmin $*" >> "$state/calls"
queue="" uri="" enable=""
while [ $# -gt 0 ]; do
  case $1 in
    -p) queue=$2; shift ;;
    -v) uri=$2; shift ;;
    -P|-d) shift ;;
    -E) enable=1 ;;
  esac
  shift
done
[ -n "$queue" ] || exit 0
[ -z "$uri" ] || echo "$uri" > "$state/$queue.uri"
[ -f "$state/$queue.uri" ] || exit 1
[ -z "$enable" ] || touch "$state/$queue.enabled" "$state/$queue.accepting"
FAKE
cat > "$fake/cupsenable" <<'FAKE'
#!/usr/bin/env bash
echo "cupsenable $*" >> "$FAKE_CUPS_STATE/calls"
touch "$FAKE_CUPS_STATE/$1.enabled"
FAKE
cat > "$fake/cupsaccept" <<'FAKE'
#!/usr/bin/env bash
echo "cupsaccept $*" >> "$FAKE_CUPS_STATE/calls"
touch "$FAKE_CUPS_STATE/$1.accepting"
FAKE
chmod +x "$fake"/*
export PATH=$fake:$PATH FAKE_CUPS_STATE=$state

source "$here/../with-wine.sh"
export ORV_PRINTER=OrvanelPDF_check ORV_PDF_DIR=$work/pdf
cups_dir=$work/cups
mkdir -p "$cups_dir"
q=$ORV_PRINTER

fail=0
# queue NAME [enabled] [accepting] [URI]: the fake queue's state before a case.
queue() {
  rm -f "$state"/*
  local name=$1; shift
  local flag
  for flag in "$@"; do
    case $flag in
      enabled|accepting) touch "$state/$name.$flag" ;;
      *) echo "$flag" > "$state/$name.uri" ;;
    esac
  done
  : > "$state/calls"
}
# expect CASE WANTED: after set_up_queue, the queue is ready, and the calls
# made hold WANTED (a regular expression; "none" for no call at all).
expect() {
  local what=$1 wanted=$2
  set_up_queue
  if ! queue_ready "$(lpstat -p "$q" -a "$q" -v "$q" 2>/dev/null)"; then
    echo "FAIL $what: the queue is not ready afterwards"; fail=1
  elif ! queue_accepting; then
    echo "FAIL $what: the queue does not accept jobs afterwards"; fail=1
  elif [ "$wanted" = none ] && [ -s "$state/calls" ]; then
    echo "FAIL $what: changed a ready queue:"; cat "$state/calls"; fail=1
  elif [ "$wanted" != none ] && ! grep -qE "$wanted" "$state/calls"; then
    echo "FAIL $what: no call matching '$wanted' in:"; cat "$state/calls"; fail=1
  else
    echo "ok   $what"
  fi
}

queue "$q" enabled accepting "cups-pdf:/$q"
expect "a ready queue is left as it is" none
queue "$q" enabled "cups-pdf:/$q"
expect "a queue not accepting requests is made to accept" "^cupsaccept $q\$"
queue "$q" accepting "cups-pdf:/$q"
expect "a disabled queue is enabled" "^cupsenable $q\$"
queue "$q" enabled accepting "cups-pdf:/${q}_other"
expect "a queue printing elsewhere gets its own URI" "^lpadmin -p $q -v cups-pdf:/$q\$"
queue "${q}_other" enabled accepting "cups-pdf:/${q}_other"
expect "a missing queue is made" "^lpadmin -p $q -E -v cups-pdf:/$q "

# The accepting check alone, on a queue that rejects jobs.
queue "$q" enabled "cups-pdf:/$q"
if queue_accepting; then echo "FAIL a queue not accepting requests is taken for accepting"; fail=1
else echo "ok   a queue not accepting requests is not taken for accepting"; fi

# The configuration file cups-pdf reads for the queue names our folder.
grep -qx "Out $ORV_PDF_DIR" "$cups_dir/cups-pdf-$q.conf" ||
  { echo "FAIL no configuration file naming $ORV_PDF_DIR"; fail=1; }
exit $fail
