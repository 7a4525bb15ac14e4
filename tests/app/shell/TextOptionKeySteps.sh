#!/usr/bin/env bash
# 操作 → 处理图幅信息 → 符号表达式 and 公式表达式 on an installed tree, run as
# a person runs them: with texts to modify, the sheet's page 文本参数 reached
# by keys, an option of its list 修改选项 clicked and Enter pressed. Enter
# in the list runs nothing: the sheet stays and takes the keys that follow,
# and closed by Esc it has written no parameter and no drawing of the list
# is opened or saved. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
ink=$3
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
cp "$work/a.dxf" "$work/a.before"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
profiles='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf'

# The look of the sheet's third tab, 文本参数, which changes once it is the
# current page: the click that follows lands on that page only then.
third_tab() { "$ink" "$sheet" 186 15 70 30 | cut -d' ' -f3; }
# Nothing of the sheet's OK happened: no parameter but the text mode
# written, the drawing neither saved nor backed up.
untouched() {
  ! "$reg" query "$profiles\\$2" /v Style >/dev/null 2>&1 || fail "$1: the sheet's parameters were written (OK pressed)"
  [ ! -e "$work/a.bak" ] && cmp -s "$work/a.dxf" "$work/a.before" || fail "$1: the drawing was opened and saved"
}

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  # The item's key in 处理图幅信息, the sheet's caption and its profile.
  for item in 'm 符号 QUT_CLTFXX' 'd 表达式 QUT_CJTFXX'; do
    read -r letter kind profile <<<"$item"
    case=$locale:$kind
    # Texts are modified, so the list of what to modify is enabled.
    "$reg" delete "$profiles\\$profile" /f >/dev/null 2>&1 || true
    "$reg" add "$profiles\\$profile" /v TextType /t REG_DWORD /d 2 /f >/dev/null
    press "$main" alt+d
    menus "$program" 1 "$case"
    xdotool key --clearmodifiers m
    menus "$program" 2 "$case"
    xdotool key --clearmodifiers "$letter"
    box=$(window '^确认继续$' "$program")
    press "$box" alt+y
    sheet=$(window "^批量处理信息（$kind）\$" "$program")
    # To the third page, and a click on the text of the option 对齐方式.
    unturned=$(third_tab)
    press "$sheet" ctrl+Page_Down
    xdotool key --clearmodifiers ctrl+Page_Down
    for _ in $(seq 100); do [ "$(third_tab)" != "$unturned" ] && break; sleep 0.1; done
    [ "$(third_tab)" != "$unturned" ] || fail "$case: the page 文本参数 never became current"
    xdotool mousemove --window "$sheet" 290 145 click 1
    xdotool key --clearmodifiers Return
    # The sheet, still there, takes more keys: back over the text edits and
    # 文字颜色 to 对齐方式, whose list Space opens. Then Esc closes that list,
    # and Esc the sheet.
    for _ in $(seq 8); do xdotool key --clearmodifiers shift+Tab; done
    xdotool key --clearmodifiers space
    menus "$program" 1 "$case, after Enter in the list"
    xdotool key --clearmodifiers Escape
    menus "$program" 0 "$case"
    press "$sheet" Escape
    closed "$sheet"
    untouched "$case" "$profile"
  done
  ends_at_term "$locale"
done
echo "text option key steps: ok"
