#!/usr/bin/env bash
# 编辑 → 添加文件目录 on an installed tree, as a person uses the folder
# chooser: Ctrl+L, a folder's path typed (ending in "/", as GTK completes
# it) and Enter add that folder's drawings, not those of the first folder
# inside it, nor of the part GTK completes when the folders inside share
# their first letters. In the C locale and in a German one. A name typed
# that names nothing and Open make no folder: the chooser stays for the
# folder typed next.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

# The folder typed holds one drawing and a folder, first in any order,
# which holds another; GTK offers that folder as the completion of the
# path typed.
mkdir -p "$work/top/a_inner"
cp "$source/tests/data/purge/purge.dxf" "$work/top/one.dxf"
cp "$source/tests/data/purge/purge.dxf" "$work/top/a_inner/two.dxf"
# Here the folders inside, one a link back to the folder, share their first
# letter, which GTK completes the typed path with, selected.
mkdir -p "$work/shared/sub"
cp "$source/tests/data/purge/purge.dxf" "$work/shared/one.dxf"
cp "$source/tests/data/purge/purge.dxf" "$work/shared/sub/two.dxf"
ln -s "$work/shared" "$work/shared/self"
last=$XDG_DATA_HOME/runvale/LastList.mop

# The locale, the folder typed and, where a row has one, a new name typed
# and Open pressed first.
for row in "C top" "de_DE.UTF-8 top" "C shared" "C top new"; do
  read -r locale folder first <<<"$row"
  made=$(ls -A "$work/$folder")
  rm -f "$last"
  (cd "$work" && LANG=$locale LANGUAGE=en exec "$source/scripts/start" "$prefix" /Embedding) & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(running_host)
  chooser=$(folder_chooser)
  if [ -n "$first" ]; then
    xdotool type --delay 20 "$work/$folder/$first"
    press "$chooser" alt+o
    # GTK answers an Open within moments (with the folder made and the
    # chooser gone when it is let through); one held leaves the chooser as
    # it was, for the folder typed next.
    for _ in $(seq 30); do
      [ ! -e "$work/$folder/$first" ] && xdotool getwindowname "$chooser" >/dev/null 2>&1 || break
      sleep 0.1
    done
    [ ! -e "$work/$folder/$first" ] || fail "$row: Open on a new name made the folder"
    press "$chooser" ctrl+a
  fi
  xdotool type --delay 20 "$work/$folder/"
  xdotool key --clearmodifiers Return
  closed "$chooser"
  # Without the folders inside.
  question=$(window '^是否需要包含子目录$' "$program")
  press "$question" alt+n
  closed "$question"
  # The list changed and never saved goes to LastList.mop as the program ends.
  kill -TERM "$program"
  gone "$program" || fail "$row: runvale did not end"
  wait "$program" || true
  gone "$host" || fail "$row: the host outlived the program"
  program= host=
  [ "$(ls -A "$work/$folder")" = "$made" ] || fail "$row: the chooser made a folder: $(ls -A "$work/$folder" | tr "\n" " ")"
  [ -f "$last" ] || fail "$row: the typed folder added nothing"
  [ "$(cat "$last")" = "$work/$folder/one.dxf"$'\r' ] || fail "$row: the list is not the typed folder's: $(cat "$last")"
done
echo "folder chooser steps: ok"
