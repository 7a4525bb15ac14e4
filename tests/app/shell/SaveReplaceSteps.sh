#!/usr/bin/env bash
# 文件 → 另存列表文件 on an installed tree, over a list file that is there:
# the name typed with ".mop" and the same name typed without it meet one
# and the same question, the program's own, under the chooser's title;
# No keeps the file as it was, byte for byte, and gives the chooser back;
# Yes replaces the file with the list. A name that is a symbolic link is
# refused after Yes, and the file it points to is left as it was; so is a
# file made read-only, also when root, whom its mode does not stop, saves.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

title='保存文件名称列表'
# Waits up to 10 s for the window to hide or go.
hidden() {
  for _ in $(seq 100); do showing "$1" || return 0; sleep 0.1; done
  fail "the window $1 still shows"
}
# 另存列表文件 with the name typed into the chooser's name field; the
# question that then shows, which must be the program's own. GTK's
# completion offers the file that is there and may take a Return typed
# while it comes up: Return is typed again while the chooser shows alone
# (up to 10 times, each after a second's wait for the question).
ask_save_as() {
  press "$main" alt+f
  menu "$program"
  xdotool key --clearmodifiers a
  chooser=$(window "^$title\$" "$program")
  focus "$chooser"
  xdotool type --delay 20 "$1"
  question=
  for _ in $(seq 10); do
    press "$chooser" Return
    for _ in $(seq 10); do
      question=$(other_dialog "$main" "$chooser")
      [ -n "$question" ] && break 2
      showing "$chooser" || break 2
      sleep 0.1
    done
  done
  for _ in $(seq 100); do
    [ -z "$question" ] || break
    sleep 0.1
    question=$(other_dialog "$main" "$chooser")
  done
  [ -n "$question" ] || fail "$1: no question shows"
  name=$(xdotool getwindowname "$question")
  [ "$name" = "$title" ] || fail "$1: the question is titled \"$name\", not the program's \"$title\""
  ! showing "$chooser" || fail "$1: the chooser stays open under the question"
}
# Waits up to 10 s until the file holds the text.
holds() {
  for _ in $(seq 100); do grep -qF "$2" "$1" 2>/dev/null && return; sleep 0.1; done
  fail "$1 does not come to hold $2"
}

printf '%s\r\n' "$work/a.dxf" "$work/b.dxf" >"$work/start.mop"
(cd "$work" && LANG=C LANGUAGE=en exec "$source/scripts/start" "$prefix" /Embedding "$work/start.mop") & program=$!
main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
host=$(running_host)

for typed in "$work/kept.mop" "$work/kept"; do
  printf 'mine\r\n' >"$work/kept.mop"
  cp "$work/kept.mop" "$work/mine"
  ask_save_as "$typed"
  press "$question" alt+n
  closed "$question"
  # No: the chooser comes back, to be cancelled, and the file is as it was.
  again=$(window "^$title\$" "$program")
  press "$again" Escape
  hidden "$again"
  cmp -s "$work/kept.mop" "$work/mine" || fail "$typed: No changed the file"

  ask_save_as "$typed"
  press "$question" alt+y
  closed "$question"
  holds "$work/kept.mop" "$work/b.dxf"
  [ ! -e "$work/kept.mop.mop" ] || fail "$typed: the list went to kept.mop.mop"
done
# Yes to the replace question of a save as onto name, then the refusal.
refused_save_as() {
  ask_save_as "$1"
  press "$question" alt+y
  closed "$question"
  box=$(window '^无法保存$' "$program")
  press "$box" Return
  closed "$box"
}
# A list saved under a link's name would overwrite the file it points to.
printf 'not a list\n' >"$work/victim.txt"
cp "$work/victim.txt" "$work/victim.kept"
ln -s victim.txt "$work/link.mop"
refused_save_as "$work/link.mop"
cmp -s "$work/victim.txt" "$work/victim.kept" || fail "saving under a link wrote the file it points to"
[ -L "$work/link.mop" ] || fail "saving under a link replaced the link"
# A list made read-only is not saved over.
printf 'mine\r\n' >"$work/locked.mop"
cp "$work/locked.mop" "$work/locked.kept"
chmod 444 "$work/locked.mop"
refused_save_as "$work/locked.mop"
cmp -s "$work/locked.mop" "$work/locked.kept" || fail "saving over a read-only list wrote it"

kill -TERM "$program"
gone "$program" || fail "runvale did not end"
wait "$program" || true
gone "$host" || fail "the host outlived the program"
program= host=
echo "save replace steps: ok"
