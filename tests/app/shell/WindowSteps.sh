# The window steps the installed-tree tests share (sourced): waits with a
# bound, the program's windows found by name and typed into through XTEST.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The first visible window whose name matches the pattern, of the process
# pid when one is given; waited for up to 60 s.
window() {
  local id
  for _ in $(seq 600); do
    if [ -n "${2:-}" ]; then
      id=$(xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -1) || true
    else
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    fi
    if [ -n "${id:-}" ]; then echo "$id"; return; fi
    sleep 0.1
  done
  fail "no window named like $1"
}

# Makes a window active (through the window manager where one runs, else by
# the input focus alone) and waits up to 10 s until it has the input focus:
# the window manager hands the focus on after it has made the window active.
focus() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return
    sleep 0.1
  done
  fail "window $1 does not get the input focus"
}

# A key typed into a window that has the input focus.
press() {
  focus "$1"
  xdotool key --clearmodifiers "$2"
}

# Waits up to 10 s until a menu of the process pid shows (the toolkit types
# its menus' windows), so the keys typed next go to it.
menu() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$1" '' 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU' && return
    done
    sleep 0.1
  done
  fail "no menu of $1 shows"
}

# Waits up to 10 s until the number of menus (a combo box's list among
# them) of the process pid that show is as given.
menus() {
  local id count
  for _ in $(seq 100); do
    count=0
    for id in $(xdotool search --onlyvisible --pid "$1" '' 2>/dev/null); do
      if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU\|_COMBO'; then count=$((count + 1)); fi
    done
    [ "$count" = "$2" ] && return
    sleep 0.1
  done
  fail "$3: $2 menus of $1 do not show"
}

# Whether the process ends within 60 s.
gone() { for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; return 1; }


# The running-object entry of the automation server the program starts.
running='HKCU\Software\Runvale\RunningObjects\{1365A45F-0C8F-4806-A26A-6B22AD37EC66}'

# The host's process id once the program's host is running.
host_pid() {
  for _ in $(seq 300); do
    pid=$("$reg" query "$running" /v Pid 2>/dev/null | awk '/Pid/ {print $NF}')
    if [ -n "${pid:-}" ] && kill -0 "$((pid))" 2>/dev/null; then echo $((pid)); return; fi
    sleep 0.1
  done
  fail "no host registered as running"
}
# Waits up to 10 s for the window to go.
closed() { for _ in $(seq 100); do xdotool getwindowname "$1" >/dev/null 2>&1 || break; sleep 0.1; done; }
# The window stacked above the other, as the window manager keeps them.
above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' |
          while read -r id; do echo $((id)); done)
  [ "$(echo "$order" | grep -nx "$1" | cut -d: -f1)" -gt "$(echo "$order" | grep -nx "$2" | cut -d: -f1)" ]
}
# The program started on a list: program, host and main window set.
start_on() {
  "$source/scripts/start" "$prefix" /Embedding "$1" & program=$!
  host=$(host_pid); hosts="$host"
  main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
}
# An item of 操作 chosen by its key.
operation() {
  press "$main" alt+d
  menu "$program"
  xdotool key --clearmodifiers "$1"
}

# The build installed into $prefix, runvale-reg as $reg, and the options
# given (NAME=VALUE) written into the program's SystemParam key, $key.
install_tree() {
  local value
  cmake --install "$build" --prefix "$prefix" >/dev/null
  reg=$prefix/bin/runvale-reg
  key='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\SystemParam'
  for value in "$@"; do
    "$reg" add "$key" /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f >/dev/null
  done
}

# A rectangle of a window (x y width height, as the reader $ink takes them)
# as it shows once it looks the same twice running.
look() {
  local last= now
  for _ in $(seq 100); do
    now=$("$ink" "$@" 2>/dev/null | awk '{print $3}') || now=
    [ -n "$now" ] || xdotool getwindowname "$1" >/dev/null 2>&1 || fail "window $1 is gone"
    if [ -n "$now" ] && [ "$now" = "$last" ]; then echo "$now"; return; fi
    last=$now
    sleep 0.1
  done
  fail "window $1 does not settle"
}
# The status bar's strip at the main window's foot, settled.
bar() { look "$main" 0 -24 0 24; }
# The rectangle given, or the status bar's strip, once it has changed from
# the look given first (waited for up to 5 s) and settled.
changed() {
  local was=$1 now
  shift
  for _ in $(seq 50); do
    if [ $# -gt 0 ]; then now=$(look "$@") || exit 1; else now=$(bar) || exit 1; fi
    [ "$now" != "$was" ] && break
    sleep 0.1
  done
  echo "$now"
}

# The whole text of a message box, copied (its text takes the focus from
# its button) and read with the reader $clipboard names, once it holds the
# words given; what the clipboard held after 5 s otherwise.
box_text() {
  local said=
  press "$1" Tab
  xdotool key --clearmodifiers ctrl+a ctrl+c
  for _ in $(seq 50); do
    said=$("$clipboard" 2>/dev/null) || true
    [[ "$said" == *"$2"* ]] && break
    sleep 0.1
  done
  printf '%s' "$said"
}

# 编辑 → 添加文件目录: the folder chooser's window, with its location
# field open for a path to be typed.
folder_chooser() {
  local chooser
  press "$main" alt+e
  menu "$program"
  xdotool key --clearmodifiers p
  chooser=$(window '^选择图形文件目录$' "$program")
  press "$chooser" ctrl+l
  echo "$chooser"
}

# The file chooser named like the pattern, once it shows, given the path
# typed after Ctrl+L and Enter, as a person types one; its window in
# $chooser.
choose_path() {
  chooser=$(window "$1" "$program")
  press "$chooser" ctrl+l
  xdotool type --delay 20 "$2"
  xdotool key --clearmodifiers Return
}
# A dialog of the program's other than the windows named, if one shows.
other_dialog() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$program" --class . 2>/dev/null); do
    [[ " $* " == *" $id "* ]] && continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _DIALOG && { echo "$id"; return; }
  done
}
# Whether the window shows; the toolkit hides a file chooser it has
# answered, keeping its window.
showing() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# The list's first row made current and selected alone by Home, then
# 编辑 → 删除图形文件: the window of its question.
ask_remove_first_row() {
  press "$main" Home
  press "$main" alt+e
  menu "$program"
  xdotool key --clearmodifiers d Return
  window '^确认删除$' "$program"
}
# The same, and the question's Yes.
remove_first_row() {
  local box
  box=$(ask_remove_first_row)
  press "$box" alt+y
  closed "$box"
}
