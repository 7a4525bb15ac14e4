#!/usr/bin/env bash
# A host that stops while it saves a drawing, on an installed tree: killed
# outright, the purge's run ends saying there is no host; stopped, the run
# is given up with 取消 and the program ends the host as it exits. Either
# way the drawing is left as it was, byte for byte, with nothing beside it:
# the hidden temporary file the host was writing, as large as the drawing,
# does not stay behind.
set -euo pipefail
build=$1
source=$2
options="AskQuit=0"
source "$(dirname "$0")/InstalledSteps.sh"

# A drawing large enough that its saving lasts while a shell looks for the
# file it is written to: the purge sample with many lines more.
mkdir "$work/run"
/usr/bin/python3 - "$source/tests/data/purge/purge.dxf" "$work/run/big.dxf" <<'MAKE'
import sys
lines = open(sys.argv[1]).read().split("\n")
at = lines.index("ENTITIES") + 1
count = 300000
body = []
for k in range(count):
    body += ["  0", "LINE", "  5", "%X" % (0x100000 + k), "330", "17", "100", "AcDbEntity", "  8", "0",
             "100", "AcDbLine", " 10", "%d.0" % (k % 1000), " 20", "0.0", " 30", "0.0",
             " 11", "1.0", " 21", "2.0", " 31", "0.0"]
lines[at:at] = body
seed = lines.index("$HANDSEED") + 2
lines[seed] = "%X" % (0x100000 + count)
open(sys.argv[2], "w").write("\n".join(lines))
MAKE
cp "$work/run/big.dxf" "$work/big.kept"
printf '%s\r\n' "$work/run/big.dxf" >"$work/big.mop"

# Nothing but the drawing, as it was, is in its folder; the backup, made
# just before the saved file takes the drawing's place, is the drawing as
# it still is.
left_alone() {
  cmp -s "$work/run/big.dxf" "$work/big.kept" || fail "$1: the drawing changed though its saving was cut off"
  [ ! -e "$work/run/big.bak" ] || ! cmp -s "$work/run/big.bak" "$work/big.kept" || rm "$work/run/big.bak"
  [ "$(ls -A "$work/run")" = big.dxf ] ||
    fail "$1: the host left beside the drawing: $(ls -A "$work/run" | grep -vx big.dxf | paste -sd' ')"
}

# The purge started over the drawing; the host is made to stop (signal) the
# moment the file it saves the drawing into shows beside the drawing,
# hidden under the drawing's name.
purge_cut_by() {
  start_on "$work/big.mop"
  operation u
  press "$(window '^确认继续$' "$program")" alt+y
  sheet=$(window '^批量清理文件$' "$program")
  press "$sheet" Return
  closed "$sheet"
  progress=$(window '^批量清理文件$' "$program")
  until compgen -G "$work/run/.big.dxf.*" >/dev/null; do
    [ "$SECONDS" -lt 300 ] || fail "the host never began to save the drawing"
  done
  kill -"$1" "$host"
}

purge_cut_by KILL
closed "$progress"
box=$(window '^批量清理文件$' "$program")
press "$box" Return
closed "$box"
left_alone "a host killed"
host=
ends_at_term "a run whose host died"

# Stopped: Esc and the question's Yes give the run up; the exit ends the host.
purge_cut_by STOP
focus "$progress"
xdotool key --clearmodifiers --delay 0 Escape
question=$(window '^确认取消$' "$program")
press "$question" alt+y
closed "$question"
closed "$progress"
box=$(window '^批量清理文件$' "$program")
press "$box" Return
closed "$box"
ends_at_term "a run given up on a stopped host"
left_alone "a host given up and ended"
echo "host lost save steps: ok"
