#!/usr/bin/env bash
# Boxes that name what may be of any length, on an installed tree: a plug-in
# the host refuses for a symbol of 4 KiB, and a list whose one line is 10 MB.
# Each box lies within the screen, is answered by Enter, and the program
# then ends at SIGTERM with its host; the list stays as it was. The host's
# reason for the plug-in, read through its automation while the box shows,
# names the symbol cut after 259 characters. A question shows in the lines
# the program broke its text into, not broken again by the toolkit. A list
# named by a path of 300 characters that is a FIFO is refused in a box whose
# text, copied as a person copies it, names the path cut after 259
# characters and the reason after it.
set -euo pipefail
build=$1
source=$2
cc=$3
host_property=$4
ink=$5
clipboard=$6
source "$(dirname "$0")/InstalledSteps.sh"

read -r screen_width screen_height < <(xdotool getdisplaygeometry)
# The box of the caption pattern lies within the screen, and Enter closes it.
box_on_screen() {
  local what=$1 box x y w h
  box=$(window "$2" "$program")
  eval "$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p' | tr 'A-Z' 'a-z' |
          sed 's/^width/w/; s/^height/h/')"
  [ "$w" -le "$screen_width" ] && [ "$h" -le "$screen_height" ] && [ "$x" -ge 0 ] &&
    [ $((x + w)) -le "$screen_width" ] || fail "$what: a box of ${w}x${h} at $x,$y on a ${screen_width} px screen"
  press "$box" Return
}

head -c 10000000 /dev/zero | tr '\0' x >"$work/long.mop"
printf '\r\n' >>"$work/long.mop"
sum=$(md5sum <"$work/long.mop")
"$source/scripts/start" "$prefix" "$work/long.mop" & program=$!
host=$(host_pid)
box_on_screen "a list line of 10 MB" '^无法添加文件$'
window '^紫檀木批量处理系统[0-9.]+ - ' "$program" >/dev/null
ends_at_term "a list line of 10 MB"
[ "$(md5sum <"$work/long.mop")" = "$sum" ] || fail "the list of a 10 MB line was changed"

# The reason follows a path cut for the box.
long="$work/$(head -c 200 /dev/zero | tr '\0' x)/$(head -c 100 /dev/zero | tr '\0' y).mop"
mkdir -p "${long%/*}"
mkfifo "$long"
"$source/scripts/start" "$prefix" /Embedding "$long" & program=$!
box=$(window '^紫檀木批量处理系统$' "$program")
said=$(box_text "$box" 无法打开列表文件)
# The box breaks its lines where they reach its width.
said=${said//$'\n'/}
shown=${long:0:259}
[[ "$said" == *"${shown: -20}…”：不是普通文件"* ]] ||
  fail "a list of a 300-character path that is a FIFO: the box gives no reason after the path cut: $said"
press "$box" Return
gone "$program" || fail "the start refusing a FIFO as its list did not end"
wait "$program" || true
program=

# The question before a row is removed fits one line of half the screen:
# the box shows it as one band of text above its buttons' row, however
# narrow the toolkit would break it. Read once the box has painted itself
# and looks the same twice running.
cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/one.mop"
"$source/scripts/start" "$prefix" /Embedding "$work/one.mop" & program=$!
host=$(host_pid)
main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
box=$(ask_remove_first_row)
bands=0 last=
for _ in $(seq 100); do
  bands=$("$ink" --bands "$box") || bands=0
  [ "$bands" -gt 0 ] && [ "$bands" = "$last" ] && break
  last=$bands
  sleep 0.1
done
[ "$bands" = 2 ] || fail "the question before a row is removed shows $((bands - 1)) lines of text, not its one line"
press "$box" alt+n
closed "$box"
ends_at_term "a question of one line"

# A plug-in with both entry points, so that the host maps it, needing a
# symbol nobody has, of a name of 4 KiB: the loader's refusal names it.
symbol=$(head -c 4096 /dev/zero | tr '\0' s)
cat >"$work/plugin.c" <<END
extern int $symbol;
__attribute__((visibility("default"))) int acrxGetApiVersion(void) { return $symbol; }
__attribute__((visibility("default"))) int acrxEntryPoint(int message, void* app) { (void)app; return message + $symbol; }
END
"$cc" -shared -fPIC -o "$prefix/lib/runvale/Runvale2007.arx" "$work/plugin.c"
"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid)
window '^无法加载插件$' "$program" >/dev/null
said=$("$host_property" CommandLog) || fail "the host's command log cannot be read"
grep -qF "缺少符号“${symbol:0:259}…”" <<<"$said" ||
  fail "a plug-in's symbol of 4 KiB: the host does not name it cut after 259 characters: ${said:0:600}"
! grep -q 's\{260\}' <<<"$said" || fail "a plug-in's symbol of 4 KiB: the host names more than 259 characters of it"
box_on_screen "a plug-in's symbol of 4 KiB" '^无法加载插件$'
ends_at_term "a plug-in's symbol of 4 KiB"
