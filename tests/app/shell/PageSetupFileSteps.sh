#!/usr/bin/env bash
# 打印图形文件 on an installed tree, its page 页面设置 with 读入文件: 读入
# given files that are no drawing to read the page setups of, each path
# typed after Ctrl+L: a FIFO (no writer ever comes), an endless device, a
# symbolic link leading nowhere, bytes that are no drawing, a file far past
# any drawing's size. Each is refused with the box 读入页面设置失败, whose
# text, copied as a person copies it, names the file and the reason; the
# main window answers the window manager's ping while the host is asked and
# after, and the sheet takes the next file. In the C locale and in a German
# one.
set -euo pipefail
build=$1
source=$2
clipboard=$3
ping=$4
source "$(dirname "$0")/InstalledSteps.sh"
source "$(dirname "$0")/NamedWindowSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
mkfifo "$work/fifo.dwg"
ln -s "$work/nowhere.dwg" "$work/dangling.dwg"
head -c 3000 /dev/urandom >"$work/bytes.dwg"
truncate -s 300M "$work/huge.dwg"

# The refusal box once it shows (up to 60 s), else the names of the
# program's windows then shown; the main window must answer a ping all the
# while. The chooser's completion list may come and go meanwhile.
refusal() {
  local id
  for _ in $(seq 600); do
    id=$(shown '^读入页面设置失败$' "$program")
    if [ -n "$id" ]; then echo "$id"; return; fi
    "$ping" "$main" 5000 >/dev/null || fail "the main window does not answer while the host is asked"
    sleep 0.1
  done
  for id in $(xdotool search --all --onlyvisible --pid "$program" --class . 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null || true
  done | paste -sd'|'
}

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  press "$main" ctrl+p
  sheet=$(window '^批量打印文件$' "$program")
  press "$sheet" ctrl+Page_Down
  while IFS='|' read -r file reason; do
    # 读入, right of the field 页面设置.
    focus "$sheet"
    xdotool mousemove --window "$sheet" 481 157 click 1
    choose_path '^选择页面设置文件$' "$file"
    box=$(refusal)
    [[ "$box" =~ ^[0-9]+$ ]] || fail "$locale $file: no refusal shows, but: $box"
    said=$(box_text "$box" "$reason")
    [[ "$said" == *"$file"*"$reason"* ]] || fail "$locale $file: the box does not name the file and the reason: $said"
    press "$box" Return
    closed "$box"
  done <<ROWS
$work/fifo.dwg|不是普通文件，而是命名管道
/dev/zero|不是普通文件，而是设备
$work/dangling.dwg|没有那个文件或目录
$work/bytes.dwg|不能打开
$work/huge.dwg|不能打开
ROWS
  press "$sheet" Escape
  closed "$sheet"
  ends_at_term "$locale"
done
echo "page setup file steps: ok"
