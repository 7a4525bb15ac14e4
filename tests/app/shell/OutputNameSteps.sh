#!/usr/bin/env bash
# 输出图形文件 and 拆分图形文件 on an installed tree, run as a person runs
# the program, also as root, whom a folder's mode does not stop: a file
# title of Chinese characters that makes each sheet's file name longer than
# the file system takes (over 255 bytes), and a drawing beside which the
# files would go in a folder made read-only. Each drawing's row fails and
# says why ("文件名过长", "权限不够"), and nothing is left in the folders,
# no half-written file either. A common output folder made read-only is
# refused before the run with that reason, the row left alone. In the C
# locale and in a German one.
set -euo pipefail
build=$1
source=$2
clipboard=$3
options="AskQuit=0"
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

product='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf'
# A drawing with two block frames of the page's default size, 385 x 277,
# each holding a circle.
/usr/bin/python3 - "$work/framed.dxf" <<'MAKE'
import sys
import ezdxf
doc = ezdxf.new("R2000")
doc.blocks.new("TK").add_lwpolyline([(0, 0), (385, 0), (385, 277), (0, 277)], close=True)
for k in range(2):
    doc.modelspace().add_blockref("TK", (k * 500, 0))
    doc.modelspace().add_circle((k * 500 + 200, 140), 50)
doc.saveas(sys.argv[1])
MAKE
# 84 characters of 3 bytes and the number: 259 bytes with ".wmf".
long=$(printf '图%.0s' $(seq 84))'*'

# The operation (its profile, the keys that choose it in 操作, its caption)
# with the naming given (IndexType, FileTitle, FilePath), its sheet's OK
# pressed.
start_run() {
  local profile=$1 keys=$2 caption=$3 naming=$4 title=$5 folder=$6
  "$reg" add "$product\\$profile" /v IndexType /t REG_DWORD /d "$naming" /f >/dev/null
  "$reg" add "$product\\$profile" /v FileTitle /t REG_SZ /d "$title" /f >/dev/null
  "$reg" add "$product\\$profile" /v FilePath /t REG_SZ /d "$folder" /f >/dev/null
  "$reg" add "$product\\$profile" /v PageIndex /t REG_DWORD /d 0 /f >/dev/null
  press "$main" alt+d
  menu "$program"
  # shellcheck disable=SC2086 # keys is a list of keys
  xdotool key --clearmodifiers $keys
  sheet=$(window "$caption" "$program")
  press "$sheet" Return
  closed "$sheet"
}
# The same run over the list; once the command has numbered both sheets the
# progress dialog closes, and the row holds each text given.
run() {
  local profile=$1 caption=$3 title=$5 folder=$6 line text
  start_run "$@"
  shift 6
  for _ in $(seq 600); do
    [ "$("$reg" query "$product\\$profile" /v PageIndex | awk '/PageIndex/ {print $NF}')" = 0x2 ] && break
    sleep 0.1
  done
  progress=$(shown "$caption" "$program")
  [ -z "$progress" ] || closed "$progress"
  line=$(results | sed -n 1p)
  for text in "$@"; do
    [[ "$line" == *"$text"* ]] || fail "$locale: $profile $title into $folder: the row says \"$line\", not $text"
  done
}

for locale in C de_DE.UTF-8; do
  [ ! -d "$work/run/shut" ] || chmod 755 "$work/run/shut"
  rm -rf "$work/run"; mkdir -p "$work/run/out" "$work/run/shut"
  cp "$work/framed.dxf" "$work/run/shut/a.dxf"
  printf '%s\r\n' "$work/run/shut/a.dxf" >"$work/run/list.mop"
  start_in "$locale" "$work/run/list.mop"
  host=$(running_host); hosts="$host"

  # A common output folder made read-only: the box of the operation's
  # caption says why, and the row has no result.
  mkdir "$work/run/shut/ro"; chmod 555 "$work/run/shut/ro"
  start_run QUT_SCTXWJ "e e Return" '^批量输出文件$' 0 "QEX_*" "$work/run/shut/ro"
  box=$(window_soon '^批量输出文件$' "$program")
  [ -n "$box" ] || fail "$locale: a read-only output folder is not refused before the run: no box"
  said=$(box_text "$box" "权限不够" 2>/dev/null) ||
    fail "$locale: a read-only output folder is not refused before the run: the run went on"
  [[ "$said" == *"无法在文件夹“$work/run/shut/ro”中写入文件：权限不够"* ]] ||
    fail "$locale: a read-only output folder is not refused before the run: \"$said\""
  press "$box" Return
  closed "$box"
  line=$(results | sed -n 1p | tr -d '\r')
  [ -z "$line" ] || fail "$locale: the refused run gave the row \"$line\""
  [ -z "$(ls -A "$work/run/shut/ro")" ] || fail "$locale: written into a read-only folder: $(ls -A "$work/run/shut/ro")"
  chmod 755 "$work/run/shut/ro"; rmdir "$work/run/shut/ro"

  # 操作 → 输出图形文件 (the second item whose key is E) and 拆分图形文件
  # (the first), numbered in out/ under the long title.
  run QUT_SCTXWJ "e e Return" '^批量输出文件$' 0 "$long" "$work/run/out" "共0页" "文件名过长"
  run QUT_CFTXWJ "e Return" '^批量拆分文件$' 0 "$long" "$work/run/out" "共0页" "文件名过长"
  [ -z "$(ls -A "$work/run/out")" ] || fail "$locale: files left in the output folder: $(ls -A "$work/run/out")"

  # The same beside the drawing, in a folder made read-only.
  chmod 555 "$work/run/shut"
  run QUT_SCTXWJ "e e Return" '^批量输出文件$' 1 "QEX_*" "$work/run/out" "共0页" "权限不够"
  run QUT_CFTXWJ "e Return" '^批量拆分文件$' 1 "QEX_*" "$work/run/out" "共0页" "权限不够"
  [ "$(ls -A "$work/run/shut")" = a.dxf ] || fail "$locale: written into a read-only folder: $(ls -A "$work/run/shut")"

  ends_at_term "$locale"
  chmod 755 "$work/run/shut"
done
echo "output name steps: ok"
