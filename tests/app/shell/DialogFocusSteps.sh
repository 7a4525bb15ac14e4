#!/usr/bin/env bash
# Dialogs open, on an installed tree with its window manager, with the focus
# on their first control that leaves Enter and Esc to them, however soon the
# window manager focuses them: a key typed as one opens acts on that control,
# and not on a sheet's tabs or on the read-only text beside a list. Each is
# opened again and again, since which comes first, the window manager's focus
# or the program's choice, varies from one opening to the next.
set -euo pipefail
build=$1
source=$2
ink=$3
source "$(dirname "$0")/InstalledSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"

# 操作 → 批量清理文件, asked to go on.
purge_sheet() {
  operation u
  press "$(window '^确认继续$' "$program")" alt+y
}
# 常用表达式, by its button on the page 图幅信息 of 操作 → 处理图幅信息 →
# 公式表达式, the sheet opened once and left open.
expressions() {
  local unturned now
  if [ -z "${formula:-}" ]; then
    operation m
    menus "$program" 2 "处理图幅信息"
    xdotool key --clearmodifiers d
    press "$(window '^确认继续$' "$program")" alt+y
    formula=$(window '^批量处理信息（表达式）$' "$program")
    # The look of the second tab changes once it is the current page: the
    # click that follows lands on that page only then.
    unturned=$(look "$formula" 100 15 80 30)
    press "$formula" ctrl+Page_Down
    now=$(changed "$unturned" "$formula" 100 15 80 30)
    [ "$now" != "$unturned" ] || fail "the page 图幅信息 never became current"
  fi
  focus "$formula"
  xdotool mousemove --window "$formula" 72 383 click 1
}

# The dialog's caption | how it opens | the key typed as it opens | the
# rectangle of the dialog that key changes (x y width height) | what fails.
cases=(
  "批量清理文件|purge_sheet|space|20 80 90 25|Space does not untick 标注样式, its first option"
  "常用表达式|expressions|Down|16 60 118 52|Down does not choose the expression after the first"
)

start_on "$work/a.mop"
formula=
for row in "${cases[@]}"; do
  IFS='|' read -r caption open key rectangle failure <<<"$row"
  # shellcheck disable=SC2086 # rectangle is four numbers
  set -- $rectangle
  for opening in 1 2 3 4; do
    "$open"
    dialog=$(window "^$caption\$" "$program")
    focus "$dialog"
    was=$(look "$dialog" "$@")
    xdotool key --clearmodifiers "$key"
    now=$(changed "$was" "$dialog" "$@")
    [ "$now" != "$was" ] || fail "$caption, opening $opening: as it opens, $failure"
    press "$dialog" Escape
    closed "$dialog"
  done
done
press "$formula" Escape
closed "$formula"
ends_at_term "after the dialogs"
echo "dialog focus steps: ok"
