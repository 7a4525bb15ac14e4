#!/usr/bin/env bash
# A host that stops while it writes what a run makes, on an installed tree:
# 打印图形文件 to a PDF file, 输出图形文件 to an EPS file or 拆分图形文件
# into a sheet drawing (the operation named by the third argument: plot,
# export or split), of one large sheet, into a folder of their own or beside
# the drawing (the fourth argument: folder or beside). Killed outright, the run ends
# saying there is no host; stopped, the run is given up with Esc and the
# question's Yes and the program ends the host as it exits; or the program
# itself is ended by SIGTERM, and its host with it. Each way the drawing
# is left as it was, its row says what happened, and neither the output
# folder nor the drawing's holds the hidden file the host was writing into,
# nor anything under the output's name but a whole file the host finished. In the C locale and in
# a German one.
set -euo pipefail
build=$1
source=$2
options="AskQuit=0 ShowPlotWaitUI=0"
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

product='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf'

# One frame of the default size (a block 385 × 277) holding many lines, so
# that writing its sheet lasts while a shell looks for the file written.
mkdir -p "$work/run/out"
/usr/bin/python3 - "$work/run/big.dxf" <<'MAKE'
import sys, ezdxf
doc = ezdxf.new("R2000")
doc.blocks.new("TK").add_lwpolyline([(0, 0), (385, 0), (385, 277), (0, 277)], close=True)
msp = doc.modelspace()
msp.add_blockref("TK", (0, 0))
msp.add_line((10, 10), (15, 20))
doc.saveas(sys.argv[1])
lines = open(sys.argv[1]).read().split("\n")
at = lines.index("LINE") - 1
end = lines.index("  0", at + 1)
one = lines[at:end]
handle = one.index("  5") + 1
body = []
count = 150000
for k in range(count):
    one[handle] = "%X" % (0x100000 + k)
    body += one
lines[at:at] = body
seed = lines.index("$HANDSEED") + 2
lines[seed] = "%X" % (0x100000 + count)
open(sys.argv[1], "w").write("\n".join(lines))
MAKE
cp "$work/run/big.dxf" "$work/big.kept"
printf '%s\r\n' "$work/run/big.dxf" >"$work/big.mop"

# Where the files go (the fourth argument): numbered in out/, or each
# beside its drawing; the hidden file the host writes a sheet's file into
# is named after it, and so the file itself.
case ${4:-folder} in
  folder) index=0 written="$work/run/out/.QEX_000." final="$work/run/out/QEX_000.*" ;;
  beside) index=1 written="$work/run/.big-" final="$work/run/big-*" ;;
esac
# The profile's values given, and the naming page's.
naming() {
  local value name type data
  for value in "IndexType REG_DWORD $index" "FileTitle REG_SZ QEX_*" "FilePath REG_SZ $work/run/out" "$@"; do
    read -r name type data <<<"$value"
    "$reg" add "$product\\$profile" /v "$name" /t "$type" /d "$data" /f >/dev/null
  done
}

# The operation (the third argument): its profile and values, its keys in
# 操作 and its sheet's title.
case ${3:-plot} in
  plot) profile=QUT_DYTXWJ keys="p" title=批量打印文件
        naming "PageType REG_DWORD 3" "Device REG_SZ PDF.pc3" "PageSize REG_SZ ISO A3 (420.00 x 297.00 毫米)" \
               "ToFile REG_DWORD 1" "PlotArea REG_DWORD 4" ;;
  export) profile=QUT_SCTXWJ keys="e e Return" title=批量输出文件
          naming "FileType REG_DWORD 3" ;;
  split) profile=QUT_CFTXWJ keys="e Return" title=批量拆分文件
         naming ;;
esac

# The box of the run's title that shows once the progress dialog of that
# title has gone (up to 60 s).
run_box() {
  local id name
  for _ in $(seq 600); do
    for id in $(xdotool search --all --onlyvisible --pid "$program" --class . 2>/dev/null); do
      [ "$id" != "$progress" ] || continue
      name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
      if [ "$name" = "$title" ]; then echo "$id"; return; fi
    done
    sleep 0.1
  done
  fail "no box of $title after the run"
}

# The drawing as it was; beside it and in out/ nothing but outputs under
# their names, whole, that the host finished before the signal came.
left_alone() {
  local file
  cmp -s "$work/run/big.dxf" "$work/big.kept" || fail "$1: the drawing changed"
  for file in "$work/run/".* "$work/run/"* "$work/run/out/".* "$work/run/out/"*; do
    case ${file##*/} in .|..|big.dxf|out|\*|.\*) continue ;; esac
    [[ "${file##*/}" != .* ]] && [[ "${file##*/}" == *.* ]] && tail -c 8 "$file" | grep -q EOF ||
      fail "$1: left beside the drawing or in out/: $(ls -lA "$work/run" "$work/run/out" | paste -sd' ')"
    rm "$file"
  done
}

# The operation started; the moment the hidden file the host writes its
# output into shows, the signal goes to the process named (host or
# program). When the host finished the output before it was seen (a busy
# machine), the program is ended instead and missed set, for another try.
cut_once() {
  (cd "$work" && LANG=$locale LANGUAGE=en exec "$source/scripts/start" "$prefix" /Embedding "$work/big.mop") & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(host_pid); hosts="$host"
  press "$main" alt+d
  menu "$program"
  # shellcheck disable=SC2086 # keys is a list of keys
  xdotool key --clearmodifiers $keys
  sheet=$(window "^$title\$" "$program")
  press "$sheet" Return
  closed "$sheet"
  progress=$(window "^$title\$" "$program")
  SECONDS=0
  until compgen -G "$written*.RVTMP[0-9]" >/dev/null; do
    if compgen -G "$final" >/dev/null; then
      ends_at_term "$locale: a run whose output came whole"
      left_alone "$locale: a run whose output came whole"
      missed=1
      return
    fi
    [ "$SECONDS" -lt 300 ] || fail "the host never began to write"
  done
  kill -"$1" "${!2}"
}
cut_by() {
  for _ in $(seq 10); do
    missed=
    cut_once "$@"
    [ -n "$missed" ] || return 0
  done
  fail "$locale: the host finished every output before it was seen"
}

for locale in C de_DE.UTF-8; do
  cut_by KILL host
  box=$(run_box)
  press "$box" Return
  closed "$box"
  host=
  row_says "$locale: a host killed" 1 "没有任何可以工作的AutoCAD平台"
  ends_at_term "$locale: a run whose host died"
  left_alone "$locale: a host killed"

  cut_by STOP host
  focus "$progress"
  xdotool key --clearmodifiers --delay 0 Escape
  question=$(window '^确认取消$' "$program")
  press "$question" alt+y
  closed "$question"
  box=$(run_box)
  press "$box" Return
  closed "$box"
  row_says "$locale: a host given up" 1 "等待AutoCAD应答时已取消"
  ends_at_term "$locale: a run given up on a stopped host"
  left_alone "$locale: a host given up and ended"

  # The program ended by SIGTERM while its host writes: the run ends
  # unasked, and the host with the program.
  cut_by TERM program
  ends "$locale: a program ended while its host wrote" 0
  program= host=
  left_alone "$locale: a program ended while its host wrote"
done
echo "host lost output steps: ok"
