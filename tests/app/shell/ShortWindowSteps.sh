#!/usr/bin/env bash
# A main window too short for its hint on an installed tree: started from a
# stored placement of 120 px or of the lowest height a DWORD holds, or made
# 95 px tall by the window manager, the program still answers SIGTERM and
# ends with its host.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'kill -9 ${host:-} ${program:-} 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
export RUNVALE_REGISTRY=$work/registry.db RUNVALE_TMPDIR=$work/tmp/runvale
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
cmake --install "$build" --prefix "$prefix" >/dev/null
reg=$prefix/bin/runvale-reg
key='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\SystemParam'
running='HKCU\Software\Runvale\RunningObjects\{1365A45F-0C8F-4806-A26A-6B22AD37EC66}'
for value in AutoCADSelUI=1 CADVersion=4 StartupTip=0 CloseAutoCAD=0 WindowPosx=40 WindowPosy=40 WindowWidth=600; do
  "$reg" add "$key" /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f >/dev/null
done

source "$(dirname "$0")/WindowSteps.sh"

# The host's process id once the program's host is running.
host_pid() {
  for _ in $(seq 300); do
    pid=$("$reg" query "$running" /v Pid 2>/dev/null | awk '/Pid/ {print $NF}')
    if [ -n "${pid:-}" ] && kill -0 "$((pid))" 2>/dev/null; then echo $((pid)); return; fi
    sleep 0.1
  done
  fail "no host registered as running"
}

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
  kill -TERM "$program"
  gone "$program" || fail "$what: runvale did not end at SIGTERM"
  rc=0; wait "$program" || rc=$?
  [ "$rc" = 0 ] || fail "$what: runvale ended with $rc after SIGTERM"
  gone "$host" || fail "$what: the host $host outlived the program"
  program= host=
}

"$reg" add "$key" /v FrameStatus /t REG_DWORD /d 2 /f >/dev/null
"$reg" add "$key" /v WindowHeigh /t REG_DWORD /d 120 /f >/dev/null
short_window "a stored height of 120"
"$reg" add "$key" /v FrameStatus /t REG_DWORD /d 2 /f >/dev/null
"$reg" add "$key" /v WindowHeigh /t REG_DWORD /d 0x80000000 /f >/dev/null
short_window "a stored height of 0x80000000"
"$reg" add "$key" /v FrameStatus /t REG_DWORD /d 0 /f >/dev/null
short_window "a window made 95 px tall" 95
