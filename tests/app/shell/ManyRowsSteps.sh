#!/usr/bin/env bash
# 编辑 → 添加文件目录 over a folder of many drawings on an installed tree:
# while the rows come in and the columns are fitted to them, the main window
# answers the window manager's ping within the time a desktop waits before
# it calls a window not responding, and the list holds every drawing. The
# names begin with "f" and a digit, which the list's font sets otherwise
# than letter by letter.
set -euo pipefail
build=$1
source=$2
ping=$3
source "$(dirname "$0")/InstalledSteps.sh"
source "$(dirname "$0")/NamedWindowSteps.sh"

# A desktop's wait for a window's answer (GNOME's), in milliseconds.
answered_within=5000
count=50000
mkdir "$work/many"
/usr/bin/python3 - "$work/many" "$count" <<'MAKE'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
tail = "_drawing_sheet" * 16
for i in range(count):
    os.close(os.open(os.path.join(folder, "f%06d%s.dxf" % (i, tail)), os.O_CREAT | os.O_WRONLY, 0o644))
MAKE
last=$XDG_DATA_HOME/runvale/LastList.mop

(cd "$work" && exec "$source/scripts/start" "$prefix" /Embedding) & program=$!
main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
host=$(running_host)
chooser=$(folder_chooser)
xdotool type --delay 20 "$work/many/"
xdotool key --clearmodifiers Return
closed "$chooser"
# Without the folders inside. The question goes as its answer is taken,
# and the pings follow at once, while the rows come in.
question=$(window '^是否需要包含子目录$' "$program")
press "$question" alt+n
for _ in $(seq $((answered_within / 100))); do
  xdotool getwindowname "$question" >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool getwindowname "$question" >/dev/null 2>&1 ||
  fail "the question still shows $answered_within ms after its answer"
for i in 1 2 3 4 5; do
  took=$("$ping" "$main" "$answered_within") ||
    fail "ping $i after the folder was chosen: the main window did not answer within $answered_within ms"
done
# The list changed and never saved goes to LastList.mop as the program ends.
kill -TERM "$program"
gone "$program" || fail "runvale did not end"
wait "$program" || true
gone "$host" || fail "the host outlived the program"
program= host=
[ -f "$last" ] || fail "the folder added nothing"
rows=$(wc -l <"$last")
[ "$rows" = "$count" ] || fail "the list holds $rows rows, not $count"
echo "many rows steps: ok (last answer in $took ms)"
