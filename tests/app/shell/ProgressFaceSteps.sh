#!/usr/bin/env bash
# The progress dialog on an installed tree shows its own face from the
# moment it is on the screen: its hint, read as soon as the display has the
# dialog mapped, is what it shows once the run goes on, not what lay under
# it (the operation's sheet, just closed) while the first drawing's host
# keeps the program busy.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

# Drawings enough for the run to outlast the looks below.
for n in $(seq 20); do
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
xdotool key --clearmodifiers Return
# The first moment the display has another window of that name mapped.
progress=
for _ in $(seq 2000); do
  for id in $(xdotool search --onlyvisible --pid "$program" --name '^批量清理文件$' 2>/dev/null); do
    [ "$id" != "$sheet" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = 批量清理文件 ] && progress=$id && break 2
  done
done
[ -n "$progress" ] || fail "no progress dialog shows"
import -window root "$work/first.png"

# The client area of window $1 as X,Y,WIDTH,HEIGHT.
area() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $NF} /Absolute upper-left Y/ {print "Y=" $NF}
    /Width:/ {print "WIDTH=" $NF} /Height:/ {print "HEIGHT=" $NF}'
}
# The line of the dialog's hint above its button, which the run leaves as
# it is, cut from a picture of the screen.
foot() { convert "$1" -crop "${WIDTH}x20+$X+$((Y + HEIGHT - 70))" +repage "$2"; }
# A look once the dialog shows anything else than at first (it has painted
# itself if it had not), or once the run has paused for events long enough.
for _ in $(seq 50); do
  eval "$(area "$progress")"
  import -window root "$work/later.png"
  foot "$work/first.png" "$work/first-foot.png"
  convert "$work/later.png" -crop "${WIDTH}x$((HEIGHT - 60))+$X+$Y" +repage "$work/later-top.png"
  convert "$work/first.png" -crop "${WIDTH}x$((HEIGHT - 60))+$X+$Y" +repage "$work/first-top.png"
  [ "$(compare -metric AE "$work/first-top.png" "$work/later-top.png" null: 2>&1 || true)" != 0 ] && break
done
foot "$work/later.png" "$work/later-foot.png"
differ=$(compare -metric AE "$work/first-foot.png" "$work/later-foot.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the progress dialog did not show its face as it mapped ($differ pixels of its foot differ)"
kill -CONT "$host"
ends_at_term "a run under way"
