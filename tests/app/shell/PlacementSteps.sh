#!/usr/bin/env bash
# Where the installed program's windows open, as a person sees them: the
# first start's main window in the middle of the screen at a size a list
# wants, a sheet and a dialog over the window they belong to, and the second
# start's box in front of the running window, with the program's icon as
# its dialogs have, and the tip of the row under the pointer gone from over
# it.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

# "x y width height" of a window on the screen.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    $1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2}
    END {print x, y, w, h}'
}
# Whether the middle of the first rectangle lies within tolerance of the
# second's ("x y width height" each); the window manager's frame and title
# shift a window's client area by a few pixels.
centred_on() {
  local x1 y1 w1 h1 x2 y2 w2 h2
  read -r x1 y1 w1 h1 <<<"$1"
  read -r x2 y2 w2 h2 <<<"$2"
  local dx=$(((2 * x1 + w1) - (2 * x2 + w2))) dy=$(((2 * y1 + h1) - (2 * y2 + h2)))
  [ "${dx#-}" -le 48 ] && [ "${dy#-}" -le 80 ]
}
# The window is placed where it stays: its geometry the same twice running.
settled() {
  local last now
  last=$(geometry "$1")
  for _ in $(seq 50); do
    sleep 0.1
    now=$(geometry "$1")
    [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
  done
  echo "$now"
}
# The main menu's item: its menu opened with Alt and its key (waited for as
# one more window of the program shown), then the keys that reach the item
# (a key two items share moves between them; Return takes the one reached).
menu_item() {
  local before
  before=$(xdotool search --all --onlyvisible --pid "$program" --name '' 2>/dev/null | wc -l)
  press "$main" "alt+$1"
  for _ in $(seq 100); do
    [ "$(xdotool search --all --onlyvisible --pid "$program" --name '' 2>/dev/null | wc -l)" -gt "$before" ] && break
    sleep 0.1
  done
  shift
  xdotool key --clearmodifiers "$@"
}

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
screen="0 0 $screen_w $screen_h"

# Rows enough to fill the window, so that its middle lies on one.
for n in $(seq 80); do printf '%s\r\n' "$work/row$n.dxf"; done >"$work/rows.mop"
"$source/scripts/start" "$prefix" /Embedding "$work/rows.mop" & program=$!
host=$(host_pid); hosts="$host"
main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
placed=$(settled "$main")
read -r _ _ main_w main_h <<<"$placed"
centred_on "$placed" "$screen" || fail "the first start's window is not in the middle of the screen: $placed on $screen"
[ "$main_w" -ge $((screen_w / 2)) ] && [ "$main_h" -ge $((screen_h / 2)) ] ||
  fail "the first start's window is $main_w x $main_h on a $screen_w x $screen_h screen"

# The options sheet and the release dialog open over the main window, also
# once a person has moved it away from the middle of the screen.
xdotool windowmove --sync "$main" 8 8
placed=$(settled "$main")
centred_on "$placed" "$screen" && fail "the main window did not move away from the middle: $placed"
# "O" stands for 打开列表文件 too.
menu_item f o o Return
sheet=$(window '^系统参数设置$' "$program")
at=$(settled "$sheet")
centred_on "$at" "$placed" || fail "the options sheet opened at $at, away from the main window at $placed"
press "$sheet" Escape
for _ in $(seq 100); do xdotool getwindowname "$sheet" >/dev/null 2>&1 || break; sleep 0.1; done
menu_item f c
dialog=$(window '^选择图形平台' "$program")
at=$(settled "$dialog")
centred_on "$at" "$placed" || fail "the release dialog opened at $at, away from the main window at $placed"
# The picture the program's own dialogs carry in their frame.
own_icon=$(xprop -id "$dialog" _NET_WM_ICON | md5sum)
press "$dialog" Escape
for _ in $(seq 100); do xdotool getwindowname "$dialog" >/dev/null 2>&1 || break; sleep 0.1; done

# The tips of the program that show.
tips() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program" '' 2>/dev/null); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_TOOLTIP'; then echo "$id"; fi
  done
}

# The second start's box stands in front of the running window, and the
# tip of the row under the pointer goes.
xdotool windowactivate --sync "$main" 2>/dev/null || true
read -r x y w h <<<"$(geometry "$main")"
xdotool mousemove $((x + w / 4)) $((y + h / 2 + 1))
xdotool mousemove $((x + w / 4)) $((y + h / 2))
for _ in $(seq 100); do [ -n "$(tips)" ] && break; sleep 0.1; done
[ -n "$(tips)" ] || fail "no tip shows by the row under the pointer"
"$prefix/bin/runvale" /Embedding & second=$!
window '^紫檀木批量处理系统$' "$second" >/dev/null
# The box as the window manager lists it: the window it manages for the
# second start.
managed_of() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x'); do
    [ "$(xprop -id "$id" _NET_WM_PID 2>/dev/null | awk '{print $NF}')" = "$1" ] && { echo $((id)); return; }
  done
}
box=
for _ in $(seq 300); do
  box=$(managed_of "$second")
  [ -n "$box" ] && above "$box" "$main" && break
  sleep 0.1
done
[ -n "$box" ] || fail "the window manager does not manage the second start's box"
above "$box" "$main" || fail "the second start's box opened behind the running window"
[ "$(xprop -id "$box" _NET_WM_ICON | md5sum)" = "$own_icon" ] ||
  fail "the second start's box does not carry the program's icon"
for _ in $(seq 100); do [ -z "$(tips)" ] && break; sleep 0.1; done
[ -z "$(tips)" ] || fail "the row's tip stays over the second start's box"
press "$box" Return
gone "$second" || fail "the second start did not end"
wait "$second" || true
second=

kill -TERM "$program"
gone "$program" || fail "runvale did not end"
gone "$host" || fail "the host outlived the program"
