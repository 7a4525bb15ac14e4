#!/usr/bin/env bash
# The add-in dialog "应用程序加载" applies its check marks however it ends,
# on an installed tree: an add-in unticked with Space is stored disabled
# after Esc, and so after SIGTERM while the dialog shows, which ends the
# program as the close box does. The dialog opens with the focus on its list
# of add-ins, whose first line is chosen, even when nothing focused the
# dialog before it chose.
set -euo pipefail
build=$1
source=$2
addin=$3
ink=$4
source "$(dirname "$0")/InstalledSteps.sh"
product='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统'
entry="$product\\QEXSoftApps\\TestAddin.so"

# The add-in in a folder of the user's that nobody else may write.
mkdir -m 755 "$work/addins"
install -m 755 "$addin" "$work/addins/TestAddin.so"
printf '%s\r\n' "$work/a.dxf" >"$work/one.mop"
"$reg" add "$entry" /v Location /d "$work/addins/TestAddin.so" /f >/dev/null

# No window manager: nothing focuses the dialog before the program has
# chosen where its focus goes, as with a window manager too busy to do so at
# once. The steps give it the focus.
kill "$OWN_DISPLAY_WM"
gone "$OWN_DISPLAY_WM" || fail "the window manager does not end"

# How the dialog ends: by a key typed into it, or by a signal to the program.
for ending in key:Escape signal:TERM; do
  IFS=: read -r how what <<<"$ending"
  "$reg" add "$entry" /v EnableLoad /t REG_DWORD /d 1 /f >/dev/null
  start_on "$work/one.mop"
  # 扩展 → 加载应用程序, the last item of the fourth menu.
  press "$main" alt+f
  menu "$program"
  xdotool key --clearmodifiers Right Right Right l
  dialog=$(window '^应用程序加载$' "$program")
  # The list has the focus, its first line selected: Space unticks it, and
  # the program is told to end once the tick is seen gone, as a person would.
  focus "$dialog"
  ticked=$(look "$dialog" 0 0 230 50)
  xdotool key --clearmodifiers space
  now=$(changed "$ticked" "$dialog" 0 0 230 50)
  [ "$now" != "$ticked" ] || fail "$ending: Space leaves the add-in ticked"
  if [ "$how" = key ]; then
    press "$dialog" "$what"
    closed "$dialog"
    ends_at_term "$ending"
  else
    kill -"$what" "$program"
    ends "$ending" 0
    program= host=
  fi
  enabled=$("$reg" query "$entry" /v EnableLoad | awk '/EnableLoad/ {print $NF}')
  [ "$((enabled))" = 0 ] || fail "$ending: the add-in unticked in the dialog is stored enabled ($enabled)"
done
echo "add-in mark steps: ok"
