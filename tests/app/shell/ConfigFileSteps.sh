#!/usr/bin/env bash
# 图框配置 → 保存图框配置 on the page 图框信息 of 拆分图形文件, on an
# installed tree, as a person saves a frame configuration: the name typed
# into the chooser is a symbolic link to a file of the person's. After Yes
# to the question whether to replace it, the save is refused with a box
# that names the link and says why; the file it points to and the link stay
# as they were. 读入图框配置 of a FIFO that no writer ever opens is refused
# at once with a box naming it and the reason, and the main window answers
# the window manager's ping. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
clipboard=$3
ping=$4
source "$(dirname "$0")/InstalledSteps.sh"
source "$(dirname "$0")/NamedWindowSteps.sh"

cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
printf 'mine\n' >"$work/mine.txt"
ln -s "$work/mine.txt" "$work/frames.moc"
mkfifo "$work/fifo.moc"


# 图框配置, at the foot of the sheet's page on the right, clicked, and the
# key given in its menu (Down for its first item, Up for its last).
config() {
  local width height
  focus "$sheet"
  read -r width height < <(xdotool getwindowgeometry "$sheet" | awk '/Geometry/ {sub("x", " ", $2); print $2}')
  xdotool mousemove --window "$sheet" $((width - 60)) $((height - 75)) click 1
  menu "$program"
  xdotool key --clearmodifiers "$1" Return
}

for locale in C de_DE.UTF-8; do
  start_in "$locale" "$work/a.mop"
  host=$(running_host)
  # 操作 → 拆分图形文件, the first item whose key is E; its first page is 图框信息.
  press "$main" alt+d
  menu "$program"
  xdotool key --clearmodifiers e Return
  sheet=$(window '^批量拆分文件$' "$program")
  # 图框配置, at the page's foot on the right, clicked; its menu's last item
  # 保存图框配置.
  config Up
  chooser=$(window '^保存参数配置文件$' "$program")
  focus "$chooser"
  xdotool type --delay 20 "$work/frames.moc"
  # GTK's completion offers the name that is there and may take a Return
  # typed while it comes up: Return is typed again while the chooser shows
  # alone (up to 10 times, each after a second's wait for the question).
  question=
  for _ in $(seq 10); do
    press "$chooser" Return
    for _ in $(seq 10); do
      question=$(other_dialog "$main" "$sheet" "$chooser")
      [ -n "$question" ] && break 2
      showing "$chooser" || break 2
      sleep 0.1
    done
  done
  for _ in $(seq 100); do
    [ -z "$question" ] || break
    sleep 0.1
    question=$(other_dialog "$main" "$sheet" "$chooser")
  done
  # The program's question whether to replace the name, answered Yes.
  [ -n "$question" ] || fail "$locale: no question whether to replace frames.moc"
  press "$question" alt+y
  closed "$question"
  box=$(window_soon '^文件错误$' "$program")
  [ -n "$box" ] || fail "$locale: no refusal shows; the file the link points to holds: $(od -c "$work/mine.txt" | head -2)"
  said=$(box_text "$box" "符号链接")
  [[ "$said" == *"$work/frames.moc"*"符号链接"* ]] || fail "$locale: the box does not refuse the link by its name: $said"
  [ "$(cat "$work/mine.txt")" = mine ] || fail "$locale: the configuration was written through the link: $(od -c "$work/mine.txt" | head -3)"
  [ -L "$work/frames.moc" ] || fail "$locale: the link was replaced"
  press "$box" Return
  closed "$box"
  # 读入图框配置, the FIFO's path typed after Ctrl+L.
  config Down
  choose_path '^打开参数配置文件$' "$work/fifo.moc"
  box=$(window_soon '^文件错误$' "$program")
  [ -n "$box" ] || fail "$locale: reading the FIFO shows no refusal"
  said=$(box_text "$box" "命名管道")
  [[ "$said" == *"$work/fifo.moc"*"命名管道"* ]] || fail "$locale: the box does not name the FIFO and the reason: $said"
  "$ping" "$main" 5000 >/dev/null || fail "$locale: the main window does not answer after the FIFO"
  press "$box" Return
  closed "$box"
  # The sheet answers: Esc closes it.
  press "$sheet" Escape
  closed "$sheet"
  ends_at_term "$locale"
done
echo "config file steps: ok"
