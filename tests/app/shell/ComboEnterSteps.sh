#!/usr/bin/env bash
# 编辑 → 增加文件序号 on an installed tree, run as a person runs it: the
# arrow of 序号模板 clicked, a template chosen from its list by keys, then
# Enter. Enter is 确定 there as everywhere in the dialog: the dialog closes
# and the renaming's question asks whether to go on, instead of the list
# dropping down again. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  case=$locale
  press "$main" alt+e
  menus "$program" 1 "$case"
  xdotool key --clearmodifiers n
  dialog=$(window '^增加文件序号$' "$program")
  # The arrow at the right end of 序号模板, which takes the focus; from its
  # list the template after the first.
  focus "$dialog"
  xdotool mousemove --window "$dialog" 189 25 click 1
  menus "$program" 1 "$case, the templates"
  xdotool key --clearmodifiers Down Return
  menus "$program" 0 "$case, a template chosen"
  press "$dialog" Return
  for _ in $(seq 100); do
    [ -n "$(shown '^增加文件序号$' "$program")" ] || break
    sleep 0.1
  done
  [ -z "$(shown '^增加文件序号$' "$program")" ] ||
    fail "$case: Enter after a template chosen from its list did not press 确定"
  box=$(window '^确认继续$' "$program")
  press "$box" alt+n
  closed "$box"
  ends_at_term "$locale"
done
echo "combo enter steps: ok"
