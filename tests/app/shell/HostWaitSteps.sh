#!/usr/bin/env bash
# The program while it waits on a host that does not answer, on an installed
# tree with the test's own registry and temporary folder: the busy notice is
# painted and the window with it; a click on the progress dialog's Cancel
# as the dialog shows is taken; a signal while a run waits on a stopped host
# ends the program and the host, whose socket and running entry go with it.
set -euo pipefail
build=$1
source=$2
ink=$3
options="AskQuit=0"
source "$(dirname "$0")/InstalledSteps.sh"

closed() { for _ in $(seq 100); do xdotool getwindowname "$1" >/dev/null 2>&1 || break; sleep 0.1; done; }
# The program ends with status 0 and its host with it.
ends() {
  gone "$program" || fail "$1: runvale did not end"
  rc=0; wait "$program" || rc=$?
  [ "$rc" = 0 ] || fail "$1: runvale ended with $rc"
  gone "$host" || fail "$1: the host $host outlived the program"
}
# The purge's sheet answered, so that the run starts.
purge() {
  operation u
  press "$(window '^确认继续$' "$program")" alt+y
  sheet=$(window '^批量清理文件$' "$program")
  [ -z "${1:-}" ] || kill -STOP "$host"
  press "$sheet" Return
  closed "$sheet"
}

cp "$source/tests/data/purge/purge.dxf" "$work/purge.dxf"
printf '%s\r\n' "$work/purge.dxf" >"$work/one.mop"

# A click on the progress dialog's Cancel as the dialog shows is taken
# before the run ends: a short run, which a person can still stop, asks
# whether to stop. How many drawings make a run of about half a second on
# this machine is found first by a run over a hundred of them.
drawings() {
  rm -rf "$work/many"; mkdir "$work/many"
  for i in $(seq "$1"); do cp "$work/purge.dxf" "$work/many/$i.dxf"; done
  ls "$work"/many/*.dxf | sed 's/$/\r/' >"$work/many.mop"
}
# The run's progress dialog, looked for without a pause as it shows.
seen_progress() {
  progress=
  for _ in $(seq 5000); do
    progress=$(xdotool search --all --onlyvisible --pid "$program" --name '^批量清理文件$' 2>/dev/null | head -1) || true
    [ -z "$progress" ] || return 0
  done
  return 1
}
progress_dialog() { seen_progress || fail "no progress dialog"; }
# A short run over before its dialog was seen ends the program for the
# step's next try.
too_short() {
  seen_progress && return 1
  kill -TERM "$program"
  ends "SIGTERM after a run too short to be seen"
}
# A run shorter than it was sized (the machine was busy while it was
# measured) may end before any dialog could answer: sized again, the step
# is tried up to six times.
asked=
for _ in 1 2 3 4 5 6; do
  drawings 100
  start_on "$work/many.mop"
  purge
  ! too_short || continue
  begun=$(date +%s%N)
  for _ in $(seq 600); do xdotool getwindowname "$progress" >/dev/null 2>&1 || break; sleep 0.02; done
  ms=$(( ($(date +%s%N) - begun) / 1000000 ))
  kill -TERM "$program"
  ends "SIGTERM after a run"
  drawings $(( ms > 0 ? (100 * 500 / ms < 20 ? 20 : 100 * 500 / ms) : 100 ))
  start_on "$work/many.mop"
  # The pointer comes into the button from elsewhere, as a person's does.
  xdotool mousemove 0 0
  purge
  ! too_short || continue
  # Cancel stands centred at the dialog's foot (xwininfo tells where the
  # window is on the screen, its frame left out), once the dialog has taken
  # the width of its count: it may show narrower for a moment.
  place=
  for _ in $(seq 50); do
    last=$place
    # A run that ended meanwhile took its dialog along: the step is tried again.
    place=$(xwininfo -id "$progress" 2>/dev/null |
      awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
           END {print x, y, w, h}') || { place=; break; }
    [ "$place" != "$last" ] || break
    sleep 0.05
  done
  if [ -z "$place" ]; then
    kill -TERM "$program"
    ends "SIGTERM after a run that ended before the click"
    continue
  fi
  read -r left top width height <<<"$place"
  xdotool mousemove --sync $((left + width / 2)) $((top + height - 25)) click 1
  for _ in $(seq 300); do
    if xdotool search --all --onlyvisible --pid "$program" --name '^确认取消$' >/dev/null 2>&1; then asked=1; break; fi
    xdotool getwindowname "$progress" >/dev/null 2>&1 || break
    sleep 0.1
  done
  [ -z "$asked" ] || break
  kill -TERM "$program"
  ends "SIGTERM after a run the click did not stop"
done
[ -n "$asked" ] || fail "the click on Cancel as the progress dialog showed was lost"
kill -TERM "$program"
ends "SIGTERM while the run asks whether to stop"

# A call outside a run (the plot's sheet asks the host for its devices)
# waits on a stopped host: the notice that the host does not answer shows,
# painted: its own face (the theme's, never the white of the list that a
# notice left unpainted shows from beneath) with its words in dark text.
start_on "$work/one.mop"
kill -STOP "$host"
press "$main" ctrl+p
notice=$(window '^服务器忙$' "$program")
painted=
for _ in $(seq 100); do
  read -r dark face < <("$ink" "$notice" || true) || true
  if [ "${face:-ffffff}" != ffffff ] && [ "${face:-}" != 000000 ] &&
     awk -v d="${dark:-0}" 'BEGIN { exit !(d > 0.005 && d < 0.15) }'; then
    painted=1; break
  fi
  sleep 0.1
done
[ -n "$painted" ] || fail "the busy notice is not painted (dark share ${dark:-?}, face ${face:-?})"
kill -CONT "$host"
kill -TERM "$program"
ends "SIGTERM after a call waited on a stopped host"

# A signal while the run waits on a stopped host: the program ends, with no
# box left open, and ends the host it gave up, whose socket and running
# entry go as well.
start_on "$work/one.mop"
purge stopped
window '^批量清理文件$' "$program" >/dev/null
socket="$RUNVALE_TMPDIR/automation-$host.sock"
[ -S "$socket" ] || fail "no socket $socket"
kill -TERM "$program"
ends "SIGTERM while a run waits on a stopped host"
[ ! -e "$socket" ] || fail "the ended host's socket is left"
! "$reg" query "$running" /v Pid >/dev/null 2>&1 || fail "the ended host's running entry is left"

echo "host wait steps: ok"
