# Steps for the installed program in any locale (sourced after WindowSteps.sh):
# in the C locale GTK sets no WM_NAME for a Chinese caption, which
# xdotool's name search reads, so the program's windows are matched by the
# name they show.

# The program's visible window named like the pattern, if any.
shown() {
  local id name
  for id in $(xdotool search --all --onlyvisible --pid "$2" --class . 2>/dev/null); do
    name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    if [[ "$name" =~ $1 ]]; then echo "$id"; return; fi
  done
}
# The same, waited for up to 60 s.
window() {
  local id
  for _ in $(seq 600); do
    id=$(shown "$1" "$2")
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.1
  done
  fail "no window named like $1"
}
# The program's window named like the pattern once it shows, or nothing
# after 10 s: for a step whose failure names what the keys did instead.
window_soon() {
  local id
  for _ in $(seq 100); do
    id=$(shown "$1" "$2")
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.1
  done
}
# The program started in the locale with the list, as a desktop's session
# in that locale starts it; its main window in main.
start_in() {
  LANG=$1 LANGUAGE=en "$source/scripts/start" "$prefix" /Embedding "$2" & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
}
# Waits up to 10 s for the window to go.
closed() {
  for _ in $(seq 100); do xdotool getwindowname "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  fail "the window $1 did not close"
}
# The process id of the host the program started, once it is registered as
# running (up to 30 s); reg and running name the tool and the key.
running_host() {
  local pid
  for _ in $(seq 300); do
    pid=$("$reg" query "$running" /v Pid 2>/dev/null | awk '/Pid/ {print $NF}') || true
    if [ -n "$pid" ]; then echo $((pid)); return; fi
    sleep 0.1
  done
  fail "no host registered as running"
}

# Waits up to 60 s for the file to be there.
appears() { for _ in $(seq 600); do [ -e "$1" ] && return; sleep 0.1; done; fail "$1 does not appear"; }
# The rows' results, written (in GBK) by 文件 → 输出结果信息 with the name typed.
results() {
  rm -f "$work/results.txt"
  press "$main" alt+f
  menu "$program"
  xdotool key --clearmodifiers f
  dialog=$(window '^输出结果信息$' "$program")
  focus "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$work/results.txt"
  xdotool key --clearmodifiers Return
  closed "$dialog"
  appears "$work/results.txt"
  iconv -f GBK -t UTF-8 "$work/results.txt"
}
# The row's result (by its number) holds each text given.
row_says() {
  local line text
  line=$(results | sed -n "$2p")
  for text in "${@:3}"; do
    [[ "$line" == *"$text"* ]] || fail "$1: row $2 says \"$line\", not $text"
  done
}
