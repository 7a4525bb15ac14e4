#!/usr/bin/env bash
# The purge's progress dialog on an installed tree, stopped by Esc as a
# person stops it: a tap of the key, as long as a person's tap lasts, on
# the dialog asks 确认取消 and the run goes on after its No; a tap while
# another window has the keys (the main window behind) is not the run's and
# leaves it going; the key held down on the dialog stops the run without
# asking, as the dialog's line says ("长时间按住ESC键可以取消当前批处理任务！").
# In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
options="AskQuit=0"
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

# Drawings enough for a run that lasts while the keys are pressed.
mkdir "$work/run"
for k in $(seq -w 2000); do printf '%s\r\n' "$work/run/d$k.dxf"; done >"$work/a.mop"

# Esc pressed on the window for as long as given: the length of the press
# is what a person types, a tap or a key held down.
esc_for() {
  focus "$1"
  xdotool keydown Escape
  sleep "$2"
  xdotool keyup Escape
}
purged() { compgen -G "$work/run/*.bak" | wc -l; }
# The run purges more drawings, its progress dialog still up.
goes_on() {
  local before
  before=$(purged)
  until [ "$(purged)" -gt "$before" ]; do
    xdotool getwindowname "$progress" >/dev/null 2>&1 || fail "$1: the run stopped"
    [ "$SECONDS" -lt 300 ] || fail "$1: the run purged no more drawings"
  done
}

for locale in C de_DE.UTF-8; do
  rm -f "$work/run/"*
  for k in $(seq -w 2000); do cp "$source/tests/data/purge/purge.dxf" "$work/run/d$k.dxf"; done
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  operation u
  press "$(window '^确认继续$' "$program")" alt+y
  sheet=$(window '^批量清理文件$' "$program")
  press "$sheet" Return
  closed "$sheet"
  progress=$(window '^批量清理文件$' "$program")
  until [ "$(purged)" -gt 0 ]; do
    [ "$SECONDS" -lt 300 ] || fail "$locale: the run never purged a drawing"
  done
  esc_for "$progress" 0.2
  question=$(window_soon '^确认取消$' "$program")
  [ -n "$question" ] || fail "$locale: a tap of Esc stopped the run without asking"
  press "$question" alt+n
  closed "$question"
  goes_on "$locale, after the question's No"
  esc_for "$main" 0.2
  goes_on "$locale, after a tap of Esc on the main window"
  [ -z "$(shown '^确认取消$' "$program")" ] || fail "$locale: a tap of Esc on the main window asked to stop the run"
  esc_for "$progress" 1
  closed "$progress"
  [ -z "$(shown '^确认取消$' "$program")" ] || fail "$locale: Esc held down asked instead of stopping the run"
  [ "$(purged)" -lt 2000 ] || fail "$locale: the run was not stopped by Esc held down"
  ends_at_term "$locale"
done
echo "esc tap steps: ok"
