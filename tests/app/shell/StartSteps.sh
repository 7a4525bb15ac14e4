#!/usr/bin/env bash
# The README's start on an installed tree: the build installed into a
# temporary prefix, scripts/start's steps alone (Location, the host's R17.0
# entry, the program), with the test's own registry and temporary folder.
# The program started with /Embedding and AutoCADSelUI 1 starts its host,
# whose caption the plug-in sets; while it runs, a second start ends with
# the single-instance message and a conversion still works (a list named in
# GBK bytes or with a trailing blank is that very file; lines left as they
# were are named and end it with 1); SIGTERM ends it and its host; with
# CloseAutoCAD 1 the host stays; the host of a program killed outright ends
# once a later start's host has taken its place. A signal while a dialog
# shows (the tip, the release dialog, a box, a sheet, a file chooser) ends
# the program, its host and its lock as well.
set -euo pipefail
build=$1
source=$2
host_caption=$3
source "$(dirname "$0")/InstalledSteps.sh"

"$prefix/bin/runvale" --help >/dev/null || fail "--help exits $?"
rc=0; "$prefix/bin/runvale" --bogus 2>/dev/null || rc=$?
[ "$rc" = 2 ] || fail "--bogus exits $rc"
rc=0; said=$("$prefix/bin/runvale" --register-desktop extra 2>&1 >/dev/null) || rc=$?
[ "$rc" = 2 ] && [[ "$said" == *"不接受其他参数：extra"* ]] || fail "--register-desktop extra exits $rc: $said"


"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid); hosts="$host"
# The main window, not the start notice, which bears the program's name too
# while the host starts and the window is built.
box=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
caption=$("$host_caption") || fail "the host's caption cannot be read"
[ "$caption" = "AutoCAD（紫檀木批量处理中）" ] || fail "the host's caption: $caption"

"$prefix/bin/runvale" /Embedding & second=$!
box=$(window '^紫檀木批量处理系统$' "$second")
press "$box" Return
gone "$second" || fail "the second start did not end"
wait "$second" || true
list="$work/图纸 1.mop"
printf '%s\r\n' "$work/甲.dxf" | iconv -f UTF-8 -t GBK >"$list"
"$prefix/bin/runvale" "$list" pr & convert=$!
box=$(window '^确认转换（紫檀木批量处理系统）$' "$convert")
press "$box" Return
rc=0; wait "$convert" || rc=$?
[ "$rc" = 0 ] || fail "the conversion beside a running program ended with $rc"
[ "$(iconv -f GBK -t UTF-8 "$list")" = $'甲.dxf\r' ] || fail "the list was not converted"

# The conversion of list (in folder, as named) after its question's Yes; its
# exit status in rc. A box with the caption pattern shown after it is answered.
convert_list() {
  local folder=$1 list=$2 verb=$3 after=${4:-} question box
  rc=0
  # A UTF-8 locale, as a desktop's: GBK bytes are no text in it.
  (cd "$folder" && LC_ALL=C.UTF-8 exec "$prefix/bin/runvale" "$list" "$verb") & convert=$!
  question=$(window '^确认转换（紫檀木批量处理系统）$' "$convert")
  press "$question" Return
  if [ -n "$after" ]; then
    for _ in $(seq 100); do xdotool getwindowname "$question" >/dev/null 2>&1 || break; sleep 0.1; done
    box=$(window "$after" "$convert")
    press "$box" Return
  fi
  wait "$convert" || rc=$?
  convert=
}
gbk=$'\xb8\xf1.mop'
printf 'a.dxf\r\n' >"$work/$gbk"
convert_list "$work" "$gbk" pa
[ "$rc" = 0 ] && [ "$(cat "$work/$gbk")" = "$work/a.dxf"$'\r' ] || fail "the GBK-named list: $rc"
printf 'a.dxf\r\n' >"$work/plans.mop"
printf 'a.dxf\r\n' >"$work/plans.mop "
convert_list "$work" "plans.mop " pa
[ "$rc" = 0 ] && [ "$(cat "$work/plans.mop ")" = "$work/a.dxf"$'\r' ] || fail "'plans.mop ' was not converted: $rc"
[ "$(cat "$work/plans.mop")" = $'a.dxf\r' ] || fail "'plans.mop ' converted plans.mop"
printf 'a.dxf\r\nx\ty.dxf\r\n' >"$work/tab.mop"
convert_list "$work" tab.mop pa '^部分行没有转换'
[ "$rc" = 1 ] && [ "$(cat "$work/tab.mop")" = "$work/a.dxf"$'\r\nx\ty.dxf\r' ] || fail "a tab's line: $rc"
printf 'a.dxf\rb.dxf\r' >"$work/mac.mop"
convert_list "$work" mac.mop pa '^确认转换（紫檀木批量处理系统）$'
[ "$rc" = 1 ] && [ "$(cat "$work/mac.mop")" = $'a.dxf\rb.dxf\r' ] || fail "a list of lone CR line ends: $rc"
kill -0 "$program" || fail "the second start ended the first"

kill -TERM "$program"
rc=0; wait "$program" || rc=$?
[ "$rc" = 0 ] || fail "runvale ended with $rc after SIGTERM"
gone "$host" || fail "the host $host outlived the program"

lock="$RUNVALE_TMPDIR/{QEX_APP_RVL_EXE}.lock"
# The program ends with the status given, its host (when one was started)
# with it, and the single-instance lock is free again.
ends() {
  gone "$program" || fail "$1: runvale did not end"
  rc=0; wait "$program" || rc=$?
  [ "$rc" = "$2" ] || fail "$1: runvale ended with $rc"
  [ -z "${host:-}" ] || gone "$host" || fail "$1: the host $host outlived the program"
  flock -n "$lock" true || fail "$1: the single-instance lock is still held"
}

# The tip of the day at start, in front of the window it belongs to.
"$reg" add "$key" /v StartupTip /t REG_DWORD /d 1 /f >/dev/null
"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid); hosts="$host"
tip=$(window '^日积月累$' "$program")
main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
for _ in $(seq 50); do above "$tip" "$main" && break; sleep 0.1; done
above "$tip" "$main" || fail "the tip of the day opened behind the main window"
kill -TERM "$program"
ends "SIGTERM during the tip of the day" 0
"$reg" add "$key" /v StartupTip /t REG_DWORD /d 0 /f >/dev/null

# The release dialog of a first start: no window or host yet.
"$reg" add "$key" /v AutoCADSelUI /t REG_DWORD /d 0 /f >/dev/null
"$source/scripts/start" "$prefix" /Embedding & program=$!
window '^选择图形平台' "$program" >/dev/null
host=
kill -HUP "$program"
ends "SIGHUP during the release dialog" 1
"$reg" add "$key" /v AutoCADSelUI /t REG_DWORD /d 1 /f >/dev/null

# A box while the start opens a list: a line holding a tab is refused.
printf '%s\r\n' "$work/甲.dxf" "$work/乙	.dxf" | iconv -f UTF-8 -t GBK >"$work/tab.mop"
"$source/scripts/start" "$prefix" /Embedding "$work/tab.mop" & program=$!
host=$(host_pid); hosts="$host"
window '^无法添加文件$' "$program" >/dev/null
kill -TERM "$program"
ends "SIGTERM during a box at start" 0

# The options sheet and the list chooser, opened from the menu by keys.
for step in "o o:系统参数设置:INT" "o:打开文件名称列表:TERM"; do
  IFS=: read -r keys name signal <<<"$step"
  "$source/scripts/start" "$prefix" /Embedding & program=$!
  host=$(host_pid); hosts="$host"
  main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
  press "$main" alt+f
  menu "$program"
  for k in $keys; do xdotool key --clearmodifiers "$k"; done
  xdotool key --clearmodifiers Return
  window "^$name" "$program" >/dev/null
  kill -"$signal" "$program"
  ends "SIG$signal during $name" 0
done


# A list changed by hand and not saved when the signal comes: nobody is
# there to answer the save question (QuitSave 2), so the change is kept in
# LastList.mop (in the data folder) as its No keeps it, the list file stays as it was, and the
# program ends. So it does with AskQuit 3, whose question nobody answers
# either.
"$reg" add "$key" /v AskQuit /t REG_DWORD /d 3 /f >/dev/null
printf '%s\r\n' "$work/甲.dxf" "$work/乙.dxf" | iconv -f UTF-8 -t GBK >"$work/changed.mop"
cp "$work/changed.mop" "$work/changed.before"
start_on "$work/changed.mop"
remove_first_row
kill -TERM "$program"
ends "SIGTERM with a changed list" 0
cmp -s "$work/changed.mop" "$work/changed.before" || fail "the signal wrote the changed list over its file"
[ "$(iconv -f GBK -t UTF-8 "$XDG_DATA_HOME/runvale/LastList.mop")" = "$work/乙.dxf"$'\r' ] ||
  fail "LastList.mop does not hold the changed list"
"$reg" add "$key" /v AskQuit /t REG_DWORD /d 0 /f >/dev/null

# After a run the keys reach the window again, as before it: Ctrl+R,
# pressed once 统计图幅个数 has gone over a list whose drawing is missing,
# asks the replace operation's backup question.
printf '%s\r\n' "$work/无.dxf" | iconv -f UTF-8 -t GBK >"$work/missing.mop"
start_on "$work/missing.mop"
operation n
sheet=$(window '^统计图幅个数$' "$program")
press "$sheet" Return
closed "$sheet"
for _ in $(seq 100); do
  [ -z "$(xdotool search --onlyvisible --pid "$program" --name '^批量统计图幅$' 2>/dev/null)" ] && break
  sleep 0.1
done
press "$main" ctrl+r
window '^确认继续$' "$program" >/dev/null
kill -TERM "$program"
ends "SIGTERM after the key that follows a run" 0

# Esc in the progress dialog asks whether to cancel; Esc again, held as a
# person holds a key, is that question's No, and the run goes on: the key
# still down as the question closes is no held Esc. The run waits on a
# stopped host meanwhile, and once the host goes on the drawing is purged.
cp "$source/tests/data/purge/purge.dxf" "$work/purge.dxf"
printf '%s\r\n' "$work/purge.dxf" >"$work/purge.mop"
start_on "$work/purge.mop"
operation u
press "$(window '^确认继续$' "$program")" alt+y
sheet=$(window '^批量清理文件$' "$program")
kill -STOP "$host"
press "$sheet" Return
closed "$sheet"
progress=$(window '^批量清理文件$' "$program")
# A tap, let go at once: the run's stop test takes an Esc it finds down as
# held, and a tap it happened to meet would stop the run unasked.
focus "$progress"
xdotool key --clearmodifiers --delay 0 Escape
question=$(window '^确认取消$' "$program")
focus "$question"
# The key is held as long as a person's press lasts: that length is what is
# typed, longer than the program's tenth of a second between looks at the
# key and shorter than the display's delay before the key repeats.
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
closed "$question"
kill -CONT "$host"
for _ in $(seq 600); do xdotool getwindowname "$progress" >/dev/null 2>&1 || break; sleep 0.1; done
[ -f "$work/purge.bak" ] || fail "Esc that answered No to the cancel question stopped the run"
kill -0 "$host" || fail "the host was let go after Esc answered No"
kill -TERM "$program"
ends "SIGTERM after a run Esc did not stop" 0

# The plot's progress dialog shows whole, with its buttons, while the run
# goes on: here while it asks whether to go on after the first drawing.
start_on "$work/purge.mop"
press "$main" ctrl+p
sheet=$(window '^批量打印文件$' "$program")
press "$sheet" Return
closed "$sheet"
window '^继续批量打印' "$program" >/dev/null
progress=$(window '^批量打印文件$' "$program")
width=$(xwininfo -id "$progress" | awk '/Width:/ {print $2}')
[ "$width" -gt 100 ] || fail "the plot's progress dialog is $width pixels wide"
kill -TERM "$program"
ends "SIGTERM while the plot asks whether to go on" 0

# Enter on a selected row opens nothing in the host (a double click does):
# a drawing opened so would stay open there, and the purge after it would
# leave it alone.
cp "$source/tests/data/purge/purge.dxf" "$work/enter.dxf"
printf '%s\r\n' "$work/enter.dxf" >"$work/enter.mop"
start_on "$work/enter.mop"
press "$main" Down
press "$main" space
press "$main" Return
operation u
press "$(window '^确认继续$' "$program")" alt+y
sheet=$(window '^批量清理文件$' "$program")
press "$sheet" Return
closed "$sheet"
for _ in $(seq 100); do [ -f "$work/enter.bak" ] && break; sleep 0.1; done
[ -f "$work/enter.bak" ] || fail "Enter on a row opened its drawing in the host, and the purge left it alone"
kill -TERM "$program"
ends "SIGTERM after Enter on a row" 0

# A program killed outright leaves its host running; once a later start has
# registered a host of its own nobody can reach the first one again, and it
# ends rather than run for ever.
"$source/scripts/start" "$prefix" /Embedding & program=$!
first=$(host_pid); hosts="$first"
window '^紫檀木批量处理系统[0-9.]+ - ' "$program" >/dev/null
kill -KILL "$program"
wait "$program" || true
"$source/scripts/start" "$prefix" /Embedding & program=$!
window '^紫檀木批量处理系统[0-9.]+ - ' "$program" >/dev/null
host=$(host_pid); hosts="$first $host"
[ "$host" != "$first" ] || fail "the start after a killed program took over its host"
gone "$first" || fail "the host $first of the killed program outlived every way to reach it"
kill -TERM "$program"
ends "SIGTERM after a killed program" 0

"$reg" add "$key" /v CloseAutoCAD /t REG_DWORD /d 1 /f >/dev/null
"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid); hosts="$host"
kill -TERM "$program"
wait "$program" || fail "runvale ended with $? after SIGTERM"
# A host told to quit as the program ended would answer no call after it.
"$host_caption" >/dev/null && kill -0 "$host" 2>/dev/null || fail "CloseAutoCAD 1 quit the host"
echo "start steps: ok"
