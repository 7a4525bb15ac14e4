#!/usr/bin/env bash
# What the desktop is asked to open and cannot is said with the reason, on
# an installed tree: 帮助 → 紫檀木工作室 and 帮助 → 系统帮助主题 (a help
# file put in the installation folder) with no xdg-open on PATH, and the
# context menu's 打开所在目录 of a row whose folder is gone. The box's
# text, selected and copied as a person copies it, names the target and the
# reason; Enter closes it and the program ends at SIGTERM with its host. In
# the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
clipboard=$3
source "$(dirname "$0")/InstalledSteps.sh"
source "$(dirname "$0")/NamedWindowSteps.sh"

# No xdg-open wherever the program looks for it.
mkdir -p "$work/nobin"
printf 'x\n' >"$prefix/lib/runvale/QUTools.chm"
printf '%s\r\n' "$work/gone/a.dxf" >"$work/gone.mop"

# The locale, what is asked (the help menu's item by its key, or the row's
# folder), and the words the box must hold.
while IFS='|' read -r locale asked target reason; do
  (cd "$work" && PATH="$work/nobin" LANG=$locale LANGUAGE=en exec /bin/bash "$source/scripts/start" "$prefix" /Embedding "$work/gone.mop") &
  program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(running_host)
  if [ "$asked" = folder ]; then
    press "$main" Down
    press "$main" space
    press "$main" shift+F10
    menu "$program"
    # 打开选定文件, then 打开所在目录.
    xdotool key --clearmodifiers Down Down Return
  else
    press "$main" alt+h
    menu "$program"
    xdotool key --clearmodifiers "$asked"
  fi
  box=$(window '^紫檀木批量处理系统$' "$program")
  said=$(box_text "$box" "$target")
  [[ "$said" == *"无法打开“$target"* ]] || fail "$locale $asked: the box does not name $target: $said"
  [[ "$said" == *"$reason"* ]] || fail "$locale $asked: the box gives no reason: $said"
  press "$box" Return
  closed "$box"
  ends_at_term "$locale $asked"
done <<ROWS
C|i|https://|xdg-open 不可用
de_DE.UTF-8|h|$prefix/lib/runvale/QUTools.chm|xdg-open 不可用
C|folder|$work/gone/|文件或目录不存在
de_DE.UTF-8|folder|$work/gone/|文件或目录不存在
ROWS
echo "open reason steps: ok"
