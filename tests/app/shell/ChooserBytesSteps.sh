#!/usr/bin/env bash
# A name in GBK bytes, which are no UTF-8 and which no one can type, taken
# in the installed program's list chooser as a person takes it: the chooser
# opens in a folder that holds one list, whose row Down and Enter choose.
# 文件 → 打开列表文件 opens that very file: a row removed and the list
# saved, that file holds the other row. In the C locale and in a German one.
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
done
echo "chooser bytes steps: ok"
