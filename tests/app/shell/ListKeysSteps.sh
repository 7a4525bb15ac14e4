#!/usr/bin/env bash
# The drawing list takes its keys as soon as the main window shows with it,
# on an installed tree: started on a list of three rows, Ctrl+A pressed
# first thing selects all three, and Home, Space and Shift+End pressed first
# thing select the same three, with no Down or click before to give the
# list a current row. The status bar's "当前选择" pane tells the selection,
# read without its clock pane (StatusTime 0). In the C locale and in a
# German one.
set -euo pipefail
build=$1
source=$2
ink=$3
options="StatusTime=0"
source "$(dirname "$0")/InstalledSteps.sh"
source "$(dirname "$0")/NamedWindowSteps.sh"

# The program started in the locale given on the three rows' list, its main
# window in main and the status bar before any key in none.
start_in() {
  LANG=$1 LANGUAGE=en "$source/scripts/start" "$prefix" /Embedding "$work/three.mop" & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(running_host)
  none=$(bar)
}

printf '%s\r\n' "$work/a.dxf" "$work/b.dxf" "$work/c.dxf" >"$work/three.mop"
for locale in C de_DE.UTF-8; do
  start_in "$locale"
  press "$main" ctrl+a
  all=$(changed "$none")
  [ "$all" != "$none" ] || fail "$locale: Ctrl+A as the window shows selects no row"
  # The count is of all three: Down leaves one row selected, and Ctrl+A
  # brings back what it showed.
  press "$main" Down
  one=$(changed "$all")
  [ "$one" != "$all" ] || fail "$locale: Down after Ctrl+A leaves the selection as it was"
  press "$main" ctrl+a
  [ "$(changed "$one")" = "$all" ] || fail "$locale: Ctrl+A after Down does not select what it selected first"
  ends_at_term "$locale, Ctrl+A"

  start_in "$locale"
  [ "$none" != "$all" ] || fail "$locale: the status bar reads the same before and after Ctrl+A"
  press "$main" Home
  press "$main" space
  press "$main" shift+End
  [ "$(changed "$none")" = "$all" ] || fail "$locale: Home, Space and Shift+End as the window shows do not select the three rows"
  ends_at_term "$locale, Home and Space"
done
echo "list key steps: ok"
