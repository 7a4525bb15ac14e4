#!/usr/bin/env bash
# The main window's menus on an installed tree, opened by their letters as
# a person opens them: Alt+E opens 编辑 every time, though 扩展 shares its
# letter, so Alt+E and P bring 添加文件目录's folder chooser again and
# again, closed by Esc in between; and in 编辑, D chooses 删除图形文件 every
# time, though 图形文件下移 shares its letter, so Alt+E, D and Enter ask
# whether to remove the chosen drawing again and again, answered No. In the
# C locale and in a German one.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
cp "$source/tests/data/purge/purge.dxf" "$work/b.dxf"
printf '%s\r\n' "$work/a.dxf" "$work/b.dxf" >"$work/a.mop"

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  for time in 1 2 3; do
    case="$locale, Alt+E the ${time}. time"
    press "$main" alt+e
    menus "$program" 1 "$case"
    xdotool key --clearmodifiers p
    chooser=$(window_soon '^选择图形文件目录$' "$program")
    [ -n "$chooser" ] || fail "$case: P opened no folder chooser (Alt+E opened another menu than 编辑)"
    press "$chooser" Escape
    closed "$chooser"
  done
  press "$main" Home
  for time in 1 2 3; do
    case="$locale, Alt+E, D and Enter the ${time}. time"
    press "$main" alt+e
    menus "$program" 1 "$case"
    xdotool key --clearmodifiers d Return
    box=$(window_soon '^确认删除$' "$program")
    [ -n "$box" ] || fail "$case: no question whether to remove the drawing (D chose another item than 删除图形文件)"
    press "$box" alt+n
    closed "$box"
  done
  ends_at_term "$locale"
done
echo "menu letter steps: ok"
