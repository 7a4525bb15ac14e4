#!/usr/bin/env bash
# The progress dialog on an installed tree shows its own face before the run
# gives itself to the host: its hint, read once the run waits on the host for
# the first drawing, is what it shows once the run goes on, not what lay
# under it (the operation's sheet, just closed) while the host keeps the
# program busy.
set -euo pipefail
build=$1
source=$2
ink=$3
source "$(dirname "$0")/InstalledSteps.sh"

# Drawings enough for the run to outlast the looks below on a fast machine.
for n in $(seq 200); do
  cp "$source/tests/data/purge/purge.dxf" "$work/purge$n.dxf"
  printf '%s\r\n' "$work/purge$n.dxf"
done >"$work/purge.mop"
"$source/scripts/start" "$prefix" /Embedding "$work/purge.mop" & program=$!
host=$(host_pid)
main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
press "$main" alt+d
menu "$program"
xdotool key --clearmodifiers u
press "$(window '^确认继续$' "$program")" alt+y
sheet=$(window '^批量清理文件$' "$program")
focus "$sheet"
# The run waits on a stopped host, pausing for events, so the dialog stays.
kill -STOP "$host"
# A busy window manager maps the dialog late: the run's first pause for
# events then finds nothing to paint yet.
kill -STOP "$OWN_DISPLAY_WM"
xdotool key --clearmodifiers Return
# The run has asked the stopped host for the first drawing once the host's
# end of the connection holds bytes it has not read.
host_asked() {
  ss -xpH state established 2>/dev/null | awk -v pid="pid=$host," '$0 ~ pid && $2 > 0 {found = 1} END {exit !found}'
}
# The windows of that name the program has made since the sheet and has not
# mapped, as "id width" lines: the dialog (as wide as its lines) among the
# toolkit's own.
unmapped() {
  local id
  for id in $(xdotool search --pid "$program" --name '^批量清理文件$' 2>/dev/null); do
    [ "$id" != "$sheet" ] || continue
    xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '/Width:/ {w = $NF} /Map State: IsUnMapped/ {print id, w}'
  done
}
# The dialog made, still unmapped.
for _ in $(seq 1000); do
  unmapped | awk '$2 >= 300 {found = 1} END {exit !found}' && break
  sleep 0.01
done
made=$(unmapped | cut -d' ' -f1 | paste -sd, -)
[ -n "$made" ] || { kill -CONT "$OWN_DISPLAY_WM"; fail "no progress dialog was made"; }
# The window manager wakes once the run has gone to the host, or after a
# moment the run spends waiting for its dialog; the look below comes at once
# when the run went to the host first.
asked=
for _ in $(seq 3); do host_asked && asked=1 && break; sleep 0.1; done
kill -CONT "$OWN_DISPLAY_WM"
until [ -n "$asked" ] || host_asked; do
  [ "$SECONDS" -lt 120 ] || fail "the run never asked the host"
  sleep 0.05
done
# The line of the dialog's hint above its button, which the run leaves as
# it is: "<dark share> <face> <checksum>" of what the display shows there,
# read the moment the dialog is mapped.
read -r progress first < <("$ink" --mapped "$made" 0 -70 0 20) || fail "the progress dialog never showed"
kill -CONT "$host"
# The drawing purged: the run has paused for its events since. The host is
# stopped again so that the run is still under way for the look below.
for _ in $(seq 3000); do [ -f "$work/purge1.bak" ] && break; sleep 0.01; done
kill -STOP "$host"
[ -f "$work/purge1.bak" ] || fail "the first drawing was not purged"
# The hint as the dialog shows it while the run waits on the host: the
# program paints as it waits.
for _ in $(seq 600); do
  later=$("$ink" "$progress" 0 -70 0 20) || fail "the progress dialog was gone while the run was under way"
  [ "${later%% *}" = 0.0000 ] || break
  sleep 0.05
done
[ "${later%% *}" != 0.0000 ] || fail "the progress dialog never showed its hint (its foot read $later)"
# The same text, as dark and on the same face: what lay under the dialog
# differs in both. The checksum is not compared: on a busy machine the look
# at the mapping has read the same hint, as dark on the same face, with
# another checksum, the text lying a pixel otherwise in the line read.
[ "${first% *}" = "${later% *}" ] || fail "the progress dialog did not show its face before the run went on (its foot read $first, later $later)"
kill -CONT "$host"
ends_at_term "a run under way"
