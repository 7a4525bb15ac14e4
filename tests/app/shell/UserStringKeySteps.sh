#!/usr/bin/env bash
# 操作 → 处理图幅信息 → 符号表达式 on an installed tree, run as a person runs
# it, with the information "[用户定义，确定后输入]": 确定 on the page 图幅信息
# asks for the texts in 确认用户定义字符串, taken from a text file chosen by
# keys, and a row of their preview is chosen by keys and Enter pressed.
# Enter on the row runs nothing: the dialog stays and takes the keys that
# follow (Down chooses the next row, Esc closes it and leaves the sheet
# open), and the sheet closed by Esc has written no parameter and no
# drawing of the list is opened or saved. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
ink=$3
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"
source "$(dirname "$0")/UserStringSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
cp "$work/a.dxf" "$work/a.before"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
printf 'A1\r\nB2\r\nC3\r\n' >"$work/texts.txt"
profile='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf\QUT_CLTFXX'

# Nothing of the sheet's OK happened: no parameter but those given before
# written, the drawing neither saved nor backed up.
untouched() {
  ! "$reg" query "$profile" /v Style >/dev/null 2>&1 || fail "$1: the sheet's parameters were written (OK pressed)"
  [ ! -e "$work/a.bak" ] && cmp -s "$work/a.dxf" "$work/a.before" || fail "$1: the drawing was opened and saved"
}

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  case=$locale
  user_string_dialog "$case"
  # From the clipboard's source, which has the focus, to the file's, and
  # its chooser by 选择文件.
  press "$dialog" Down
  xdotool key --clearmodifiers Tab Return
  choose_path '^选择文本文件$' "$work/texts.txt"
  closed "$chooser"
  # Over the file's name to the preview, its second row, and Enter.
  press "$dialog" Tab
  xdotool key --clearmodifiers Tab Down
  rows=$(look "$dialog" 20 190 300 70)
  # Enter, held as long as a person's press lasts: longer than the quarter
  # of a second GTK takes to press a default button from the keyboard, and
  # shorter than the display's delay before the key repeats.
  xdotool keydown Return
  sleep 0.4
  xdotool keyup Return
  # The dialog, still there, takes the keys that follow: Down chooses the
  # third row, and Esc closes the dialog and leaves the sheet open.
  xdotool key --clearmodifiers Down
  now=$(changed "$rows" "$dialog" 20 190 300 70) ||
    fail "$case: Enter on a row of the preview closed 确认用户定义字符串"
  [ "$now" != "$rows" ] || fail "$case: after Enter on a row of the preview, Down chose no other row"
  xdotool key --clearmodifiers Escape
  closed "$dialog"
  [ -n "$(shown '^批量处理信息（符号）$' "$program")" ] ||
    fail "$case: Enter on a row of the preview closed the sheet and ran it"
  press "$sheet" Escape
  closed "$sheet"
  untouched "$case"
  ends_at_term "$locale"
done
echo "user string key steps: ok"
