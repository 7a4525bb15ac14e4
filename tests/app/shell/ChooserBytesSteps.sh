#!/usr/bin/env bash
# A name in GBK bytes, which are no UTF-8 and which no one can type, taken
# in the installed program's list chooser as a person takes it: the chooser
# opens in a folder that holds one list, whose row Down and Enter choose.
# 文件 → 打开列表文件 opens that very file: a row removed and the list
# saved, that file holds the other row. The drawing chooser and the folder
# chooser add a drawing and a folder so named: the list the program keeps
# as a signal ends it names those very files. In the C locale and in a
# German one.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"
source "$(dirname "$0")/NamedWindowSteps.sh"

# 测试 in GBK; the chooser's folder, where the program starts.
name=$'\xb2\xe2\xca\xd4'
pick=$work/pick
mkdir -p "$pick"
cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
cp "$work/a.dxf" "$work/b.dxf"
cp "$work/a.dxf" "$pick/$name.dxf"
list=$pick/$name.mop

# Waits up to 10 s until the file holds exactly the lines given.
holds_lines() {
  local file=$1; shift
  for _ in $(seq 100); do cmp -s "$file" <(printf '%s\r\n' "$@") && return; sleep 0.1; done
  fail "$file holds $(od -c "$file" | head -5), not the lines given"
}
# The chooser the menu item opens (the menu's key, then Return when the key
# names more than one item) takes its folder's one row by Down and Enter.
choose_row() {
  local chooser
  press "$main" "$1"
  menu "$program"
  xdotool key --clearmodifiers "${@:3}"
  chooser=$(window "^$2\$" "$program")
  press "$chooser" Down
  press "$chooser" Return
  closed "$chooser"
}
# The 编辑 menu, reached from the menu bar's first menu: its letter is also
# 扩展's, which a second Alt+E would open instead.
edit_menu() {
  press "$main" F10
  menu "$program"
  local first next
  first=$(menus)
  xdotool key --clearmodifiers Right
  for _ in $(seq 100); do
    next=$(menus)
    [ -z "$next" ] || [ "$next" = "$first" ] || break
    sleep 0.1
  done
  [ -n "$next" ] && [ "$next" != "$first" ] || fail "the 编辑 menu did not open"
  xdotool key --clearmodifiers "$@"
}
# The menus of the program that show.
menus() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program" '' 2>/dev/null); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU'; then echo "$id"; fi
  done
}
# 编辑 → 添加图形文件: the chooser, in a folder that holds a drawing and a
# folder, in that order, takes the drawing, the menu's first item and the
# chooser's first row.
add_drawing() {
  edit_menu Down Return
  local chooser
  chooser=$(window '^添加图形文件$' "$program")
  press "$chooser" Home
  press "$chooser" Return
  closed "$chooser"
}
# 编辑 → 添加文件目录: the chooser, in the same folder, shows the folder
# last, under the drawing it does not offer; Enter goes into it and Open
# takes it.
add_folder() {
  edit_menu Down Down Return
  local chooser
  chooser=$(window '^选择图形文件目录$' "$program")
  press "$chooser" End
  press "$chooser" Return
  press "$chooser" alt+o
  closed "$chooser"
  # Without the folders inside: the chosen folder's own drawings alone.
  local question
  question=$(window '^是否需要包含子目录$' "$program")
  press "$question" alt+n
  closed "$question"
}
# A folder that holds a drawing and a folder holding another, each named in
# GBK after a letter that gives their order, and nothing else.
both=$work/both
folder=$both/b$name
mkdir -p "$folder"
cp "$work/a.dxf" "$folder/one.dxf"
# a数据 in GBK.
drawing=$both/a$'\xca\xfd\xbe\xdd'.dxf
cp "$work/a.dxf" "$drawing"
last=$XDG_DATA_HOME/runvale/LastList.mop

# 文件 → 保存列表文件, over the list opened.
save_list() {
  press "$main" alt+f
  menu "$program"
  xdotool key --clearmodifiers s
}

for locale in C de_DE.UTF-8; do
  printf '%s\r\n' "$work/a.dxf" "$work/b.dxf" >"$list"
  (cd "$pick" && LANG=$locale LANGUAGE=en exec "$source/scripts/start" "$prefix" /Embedding) & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(running_host)

  # The list opened is the file chosen: its first row removed and the list
  # saved, that file holds the second row alone.
  choose_row alt+f '打开文件名称列表' o Return
  remove_first_row
  save_list
  holds_lines "$list" "$work/b.dxf"
  [ "$(ls -A "$pick" | wc -l)" = 2 ] || fail "$locale: a file other than the one chosen was made: $(ls -A "$pick")"

  ends_at_term "$locale"

  rm -f "$last"
  (cd "$both" && LANG=$locale LANGUAGE=en exec "$source/scripts/start" "$prefix" /Embedding) & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(running_host)
  add_drawing
  add_folder
  # The list kept at the signal names those very files, in their bytes.
  ends_at_term "$locale, the drawing and the folder"
  cmp -s <(sort "$last") <(printf '%s\r\n' "$drawing" "$folder/one.dxf" | sort) ||
    fail "$locale: the list kept names other files: $(od -c "$last" | head -8)"
done
echo "chooser bytes steps: ok"
