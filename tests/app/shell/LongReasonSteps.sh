#!/usr/bin/env bash
# Boxes that name what may be of any length, on an installed tree: a plug-in
# the host refuses for a symbol of 4 KiB, and a list whose one line is 10 MB.
# Each box lies within the screen, is answered by Enter, and the program
# then ends at SIGTERM with its host; the list stays as it was.
set -euo pipefail
build=$1
source=$2
cc=$3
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
for value in AutoCADSelUI=1 CADVersion=4 StartupTip=0 CloseAutoCAD=0; do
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

read -r screen_width screen_height < <(xdotool getdisplaygeometry)
# The box of the caption pattern lies within the screen, and Enter closes it.
box_on_screen() {
  local what=$1 box x y w h
  box=$(window "$2" "$program")
  eval "$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p' | tr 'A-Z' 'a-z' |
          sed 's/^width/w/; s/^height/h/')"
  [ "$w" -le "$screen_width" ] && [ "$h" -le "$screen_height" ] && [ "$x" -ge 0 ] &&
    [ $((x + w)) -le "$screen_width" ] || fail "$what: a box of ${w}x${h} at $x,$y on a ${screen_width} px screen"
  press "$box" Return
}

# The program ends at SIGTERM, its host with it.
ends() {
  kill -TERM "$program"
  gone "$program" || fail "$1: runvale did not end at SIGTERM"
  rc=0; wait "$program" || rc=$?
  [ "$rc" = 0 ] || fail "$1: runvale ended with $rc after SIGTERM"
  [ -z "${host:-}" ] || gone "$host" || fail "$1: the host $host outlived the program"
  program= host=
}

head -c 10000000 /dev/zero | tr '\0' x >"$work/long.mop"
printf '\r\n' >>"$work/long.mop"
sum=$(md5sum <"$work/long.mop")
"$source/scripts/start" "$prefix" "$work/long.mop" & program=$!
host=$(host_pid)
box_on_screen "a list line of 10 MB" '^无法添加文件$'
window '^紫檀木批量处理系统[0-9.]+ - ' "$program" >/dev/null
ends "a list line of 10 MB"
[ "$(md5sum <"$work/long.mop")" = "$sum" ] || fail "the list of a 10 MB line was changed"

# A plug-in needing a symbol nobody has, of a name of 4 KiB.
symbol=$(head -c 4096 /dev/zero | tr '\0' s)
printf 'extern int %s;\nint Use(void) { return %s; }\n' "$symbol" "$symbol" >"$work/plugin.c"
"$cc" -shared -fPIC -o "$prefix/lib/runvale/Runvale2007.arx" "$work/plugin.c"
"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid)
box_on_screen "a plug-in's symbol of 4 KiB" '^无法加载插件$'
ends "a plug-in's symbol of 4 KiB"
