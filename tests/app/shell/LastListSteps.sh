#!/usr/bin/env bash
# The automatic last list on an installed tree, in the C locale and in a
# German one. A changed list that a signal keeps goes to LastList.mop in the
# data folder, since the session's end, which sends the signal, empties the
# temporary folder; the standard error says where, in Chinese. A symbolic
# link in its place is refused, never written through: the program stays
# open with its list and says why in its window and on the standard error.
set -euo pipefail
build=$1
source=$2
# AskQuit 3 and QuitSave 2 would ask; a signal's close asks nothing.
options="AskQuit=3 QuitSave=2"
source "$(dirname "$0")/InstalledSteps.sh"

# The program started on a list of two drawings in the locale given, its
# standard error kept; the first row then deleted, so the list has changed.
start_changed() {
  printf '%s\r\n' "$work/甲.dxf" "$work/乙.dxf" | iconv -f UTF-8 -t GBK >"$work/changed.mop"
  LANG=$1 LANGUAGE=${2:-} "$source/scripts/start" "$prefix" /Embedding "$work/changed.mop" 2>"$work/stderr" &
  program=$!
  host=$(host_pid); hosts="$host"
  main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
  remove_first_row
}

last=$XDG_DATA_HOME/runvale/LastList.mop
for locale in "C en" "de_DE.UTF-8"; do
  read -r lang language <<<"$locale"
  rm -rf "$XDG_DATA_HOME" "$RUNVALE_TMPDIR"

  start_changed "$lang" "$language"
  kill -TERM "$program"
  ends "$lang: SIGTERM with a changed list" 0
  [ -f "$last" ] || fail "$lang: no LastList.mop in the data folder"
  [ ! -e "$RUNVALE_TMPDIR/LastList.mop" ] || fail "$lang: LastList.mop was written into the temporary folder"
  [ "$(iconv -f GBK -t UTF-8 "$last")" = "$work/乙.dxf"$'\r' ] || fail "$lang: LastList.mop does not hold the changed list"
  said "$lang: SIGTERM" "runvale: 当前文件列表保存在“$last”"

  # A link in LastList.mop's place, to a file of the person's.
  rm -f "$last"
  printf 'mine\n' >"$work/mine.txt"
  ln -s "$work/mine.txt" "$last"
  start_changed "$lang" "$language"
  kill -HUP "$program"
  box=$(window "^无法保存$" "$program")
  kill -0 "$program" || fail "$lang: the program ended though the list could not be kept"
  [ "$(cat "$work/mine.txt")" = mine ] || fail "$lang: the list was written through the link"
  [ -L "$last" ] || fail "$lang: the link was replaced"
  said "$lang: a link in LastList.mop's place" "“$last”是符号链接，不能写入"
  # Once the link is gone, the list is kept and the program ends.
  press "$box" Return
  closed "$box"
  rm "$last"
  kill -TERM "$program"
  ends "$lang: SIGTERM once the link was gone" 0
  [ "$(iconv -f GBK -t UTF-8 "$last")" = "$work/乙.dxf"$'\r' ] || fail "$lang: LastList.mop does not hold the list"
done
