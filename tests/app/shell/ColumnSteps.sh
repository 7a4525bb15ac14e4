#!/usr/bin/env bash
# The list's columns on an installed tree as a person sees them, read from
# the header's lines on the screen: with more rows than the window shows,
# the columns share the list's width up to its scroll bar, maximised and
# restored alike, and come back to the very pixel after each maximise and
# restore through the title bar.
set -euo pipefail
build=$1
source=$2
ink=$3
source "$(dirname "$0")/InstalledSteps.sh"

# The x of the header's column borders and, last, of the list's right edge,
# once the same twice running (waited for up to 10 s).
seams() {
  local last='' now
  for _ in $(seq 100); do
    now=$("$ink" --seams "$main" 2>/dev/null) || now=
    [ -n "$now" ] && [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
    sleep 0.1
  done
  fail "the list's header does not settle: ${now:-none shows}"
}
# Whether the last column ends short of the list's right edge, where the
# scroll bar stands.
clear_of_bar() {
  local borders
  read -r -a borders <<<"$1"
  local count=${#borders[@]}
  [ "$count" -eq 4 ] && [ "${borders[2]}" -lt $((borders[3] - 1)) ]
}
maximised() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
# A double click on the title bar, which maximises the window or restores
# it; waited for (up to 10 s) until the window manager says it did.
title_double_click() {
  local x y top was=0
  # The window's client area on the screen, and the title bar's height above it.
  x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $NF} /Width:/ {w = $NF} END {print x + int(w / 2)}')
  y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $NF}')
  top=$(xprop -id "$main" _NET_FRAME_EXTENTS | awk -F', ' '{print $3}')
  y=$((y - (top + 1) / 2))
  maximised && was=1
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
  for _ in $(seq 100); do
    if maximised; then [ $was = 0 ] && return; else [ $was = 1 ] && return; fi
    sleep 0.1
  done
  fail "a double click on the title bar at $x,$y does not maximise or restore the window"
}
# Waits up to 10 s for the header's borders to be the ones given; the last
# read when they never are.
borders_become() {
  local now
  for _ in $(seq 100); do
    now=$(seams)
    [ "$now" = "$1" ] && break
    sleep 0.1
  done
  echo "$now"
}

for n in $(seq 60); do printf '%s\r\n' "$work/row$n.dxf"; done >"$work/rows.mop"
start_on "$work/rows.mop"
focus "$main"
first=$(seams)
for cycle in 1 2 3; do
  title_double_click
  for _ in $(seq 100); do
    maximised=$(seams)
    [ "$maximised" != "$first" ] && clear_of_bar "$maximised" && break
    sleep 0.1
  done
  [ "$maximised" != "$first" ] || fail "maximise $cycle: the columns ($maximised) do not fill the wider list"
  title_double_click
  now=$(borders_become "$first")
  [ "$now" = "$first" ] || fail "restore $cycle: the header's borders and edge are $now, were $first"
  clear_of_bar "$first" || fail "the columns as started and restored ($first) do not end short of the scroll bar"
  clear_of_bar "$maximised" || fail "maximise $cycle: the columns ($maximised) do not end short of the scroll bar"
done
ends_at_term "the columns' steps"
