#!/usr/bin/env bash
# 拆分图形文件 on an installed tree, run as a person runs it: the frame width
# 宽度 typed on the page 图框信息 and Enter pressed. A text that is no finite
# number above 0 ("1e999", whose value no double holds, as "abc") is refused
# with the box 图框宽度错误 and the sheet stays, for the next text; closed by
# Esc it has stored nothing. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
profile='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf\QUT_CFTXWJ'

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  # 操作 → 拆分图形文件, the first item whose key is E.
  press "$main" alt+d
  menu "$program"
  xdotool key --clearmodifiers e Return
  sheet=$(window '^批量拆分文件$' "$program")
  for text in 1e999 -1e999 1E400 inf nan abc; do
    # Into 宽度, its text replaced, and Enter for 确定.
    focus "$sheet"
    xdotool mousemove --window "$sheet" 240 218 click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type -- "$text"
    xdotool key --clearmodifiers Return
    box=$(window '^图框宽度错误$' "$program")
    press "$box" Return
    closed "$box"
  done
  press "$sheet" Escape
  closed "$sheet"
  ! "$reg" query "$profile" /v TKWidth >/dev/null 2>&1 || fail "$locale: the width was stored: $("$reg" query "$profile" /v TKWidth)"
  ends_at_term "$locale"
done
echo "frame number steps: ok"
