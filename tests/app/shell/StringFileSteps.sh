#!/usr/bin/env bash
# 确认用户定义字符串 on an installed tree, reached as a person reaches it
# (操作 → 处理图幅信息 → 符号表达式 with the information "[用户定义，确定后输入]",
# 确定 on the page 图幅信息), its 选择文件 given files that are no text file
# to read: a FIFO (no writer ever comes), an endless device, a symbolic
# link leading nowhere, a file far past the bound, bytes that are
# no text. Each is refused at once with the box 无法打开, whose text, copied
# as a person copies it, names the file and the reason; the main window
# answers the window manager's ping after each, and the dialog takes the
# next file. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
clipboard=$3
ink=$4
ping=$5
source "$(dirname "$0")/InstalledSteps.sh"
source "$(dirname "$0")/NamedWindowSteps.sh"
source "$(dirname "$0")/UserStringSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
mkfifo "$work/fifo.txt"
ln -s "$work/nowhere.txt" "$work/dangling.txt"
truncate -s 300M "$work/huge.txt"
printf 'A\xff\xfe\x80B\r\n' >"$work/bytes.txt"
profile='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf\QUT_CLTFXX'


for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  user_string_dialog "$locale"
  # From the clipboard's source, which has the focus, to the file's.
  press "$dialog" Down
  while IFS='|' read -r file reason; do
    # 选择文件, the path typed after Ctrl+L.
    press "$dialog" Tab
    xdotool key --clearmodifiers Return
    choose_path '^选择文本文件$' "$file"
    box=$(window_soon '^无法打开$' "$program")
    [ -n "$box" ] || fail "$locale $file: no refusal shows"
    said=$(box_text "$box" "$reason")
    [[ "$said" == *"$file"*"$reason"* ]] || fail "$locale $file: the box does not name the file and the reason: $said"
    "$ping" "$main" 5000 >/dev/null || fail "$locale $file: the main window does not answer"
    press "$box" Return
    closed "$box"
    ! showing "$chooser" || fail "$locale $file: the chooser still shows"
    # Back from 选择文件 to the file source's button, for the next file.
    press "$dialog" shift+Tab
  done <<ROWS
$work/fifo.txt|不是普通文件
/dev/zero|不是普通文件
$work/dangling.txt|文件不存在或无法打开
$work/huge.txt|文件超过64MB
$work/bytes.txt|第1行不是GBK编码的文本
ROWS
  press "$dialog" Escape
  closed "$dialog"
  press "$sheet" Escape
  closed "$sheet"
  ends_at_term "$locale"
done
echo "string file steps: ok"
