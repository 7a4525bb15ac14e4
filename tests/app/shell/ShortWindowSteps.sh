#!/usr/bin/env bash
# A main window too short for its hint on an installed tree: started from a
# stored placement of 120 px or of the lowest height a DWORD holds, or made
# 95 px tall by the window manager, the program still answers SIGTERM and
# ends with its host.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"
for value in WindowPosx=40 WindowPosy=40 WindowWidth=600; do
  "$reg" add "$key" /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f >/dev/null
done

# Started, shown and made (by the window manager) as tall as asked, the
# program ends at SIGTERM, and its host with it.
short_window() {
  local what=$1 height=${2:-} box
  "$source/scripts/start" "$prefix" /Embedding & program=$!
  host=$(host_pid)
  box=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
  if [ -n "$height" ]; then
    xdotool windowsize "$box" 600 "$height"
    for _ in $(seq 100); do
      [ "$(xdotool getwindowgeometry --shell "$box" | awk -F= '/HEIGHT/ {print $2}')" -le $((height + 40)) ] && break
      sleep 0.1
    done
  fi
  ends_at_term "$what"
}

"$reg" add "$key" /v FrameStatus /t REG_DWORD /d 2 /f >/dev/null
"$reg" add "$key" /v WindowHeigh /t REG_DWORD /d 120 /f >/dev/null
short_window "a stored height of 120"
"$reg" add "$key" /v FrameStatus /t REG_DWORD /d 2 /f >/dev/null
"$reg" add "$key" /v WindowHeigh /t REG_DWORD /d 0x80000000 /f >/dev/null
short_window "a stored height of 0x80000000"
"$reg" add "$key" /v FrameStatus /t REG_DWORD /d 0 /f >/dev/null
short_window "a window made 95 px tall" 95
