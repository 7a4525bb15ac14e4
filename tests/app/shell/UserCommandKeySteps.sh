#!/usr/bin/env bash
# 操作 → 用户定制命令 on an installed tree, run as a person runs it: the
# stored command's row chosen by a click or by keys, Enter, and the edit
# sheet closed by Esc, by 取消 or by 确定. Enter opens the sheet and
# nothing more: the dialog stays, and closed by 关闭 it runs nothing, so no
# drawing of the list is opened or saved. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

# The window's size: width and height.
size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }

# One stored command, 放大, whose script zooms and saves the drawing.
mkdir -p -m 700 "$work/data/runvale"
printf '\x0e\xca\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x04\xb7\xc5\xb4\xf3\x00\x27%s' \
  $'(command "ZOOM" "E")\r\n(command "QSAVE")' >"$work/data/runvale/Runvale.dat"
cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
cp "$work/a.dxf" "$work/a.before"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
script=$RUNVALE_TMPDIR/Runvale.lsp

# Nothing of the command ran: no script written, the drawing neither saved
# nor backed up.
untouched() {
  [ ! -e "$script" ] || fail "$1: the command was run (Runvale.lsp written)"
  [ ! -e "$work/a.bak" ] && cmp -s "$work/a.dxf" "$work/a.before" || fail "$1: the drawing was opened and saved"
}
# 用户定制命令 opened from 操作; a run started by the dialog before would
# have written its script by the time the main window takes the menu again.
open_dialog() {
  press "$main" alt+d
  menu "$program"
  xdotool key --clearmodifiers d
  for _ in $(seq 600); do
    [ ! -e "$script" ] || untouched "$1"
    dialog=$(shown '^用户定制命令$' "$program")
    [ -z "$dialog" ] || break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "$1: 用户定制命令 did not open"
  untouched "$1"
}

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  before="$locale, the dialog as opened"
  for select in click keys; do
    for close in Escape 取消 确定; do
      open_dialog "$before"
      case=$locale:$select:$close
      if [ "$select" = click ]; then
        xdotool mousemove --window "$dialog" 40 76 click 1
      else
        # From 关闭, which has the focus, back over the description to the list.
        press "$dialog" shift+Tab
        xdotool key --clearmodifiers shift+Tab Down
      fi
      press "$dialog" Return
      sheet=$(window '^编辑用户功能$' "$program")
      read -r width height < <(size "$sheet")
      case $close in
        Escape) press "$sheet" Escape ;;
        取消) xdotool mousemove --window "$sheet" $((width - 153)) $((height - 24)) click 1 ;;
        确定) xdotool mousemove --window "$sheet" $((width - 62)) $((height - 24)) click 1 ;;
      esac
      closed "$sheet"
      untouched "$case"
      xdotool getwindowname "$dialog" >/dev/null 2>&1 || fail "$case: 用户定制命令 closed with the edit sheet"
      # 关闭, by its key.
      press "$dialog" Escape || true
      closed "$dialog"
      before=$case
    done
  done
  open_dialog "$before"
  press "$dialog" Escape
  closed "$dialog"
  ends_at_term "$locale"
done
echo "user command key steps: ok"
