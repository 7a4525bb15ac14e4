#!/usr/bin/env bash
# List files on an installed tree, converted from the command line and
# opened: a GBK line whose bytes are valid UTF-8 too keeps its bytes, a name
# with ':' as its second character is converted as a name, and a list named
# in GBK bytes gives its window a title of text.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'kill -9 ${host:-} ${program:-} ${convert:-} 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
export RUNVALE_REGISTRY=$work/registry.db RUNVALE_TMPDIR=$work/tmp/runvale
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
cmake --install "$build" --prefix "$prefix" >/dev/null
reg=$prefix/bin/runvale-reg
key='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\SystemParam'
running='HKCU\Software\Runvale\RunningObjects\{1365A45F-0C8F-4806-A26A-6B22AD37EC66}'
for value in AutoCADSelUI=1 CADVersion=4 StartupTip=0 CloseAutoCAD=0; do
  "$reg" add "$key" /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f >/dev/null
done

source "$(dirname "$0")/WindowSteps.sh"

# The conversion of list (in folder, as named) after its question's Yes; its
# exit status in rc.
convert_list() {
  local folder=$1 list=$2 verb=$3 question
  rc=0
  # A UTF-8 locale, as a desktop's: GBK bytes are no text in it.
  (cd "$folder" && LC_ALL=C.UTF-8 exec "$prefix/bin/runvale" "$list" "$verb") & convert=$!
  question=$(window '^确认转换（紫檀木批量处理系统）$' "$convert")
  press "$question" Return
  wait "$convert" || rc=$?
  convert=
}
# The host's process id once the program's host is running.
host_pid() {
  for _ in $(seq 300); do
    pid=$("$reg" query "$running" /v Pid 2>/dev/null | awk '/Pid/ {print $NF}')
    if [ -n "${pid:-}" ] && kill -0 "$((pid))" 2>/dev/null; then echo $((pid)); return; fi
    sleep 0.1
  done
  fail "no host registered as running"
}
gbk() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK; }

# 瑜电建.dxf in GBK reads as 褵罨.dxf in UTF-8; neither drawing is there.
gbk 瑜电建.dxf >"$work/either.mop"
convert_list "$work" either.mop pa
[ "$rc" = 0 ] && cmp -s "$work/either.mop" <(gbk "$work/瑜电建.dxf") ||
  fail "a line of either reading: $rc, $(od -c "$work/either.mop" | head -3)"

gbk 1:100总图.dxf >"$work/colon.mop"
convert_list "$work" colon.mop pa
[ "$rc" = 0 ] && cmp -s "$work/colon.mop" <(gbk "$work/1:100总图.dxf") ||
  fail "a name with ':' made full: $rc, $(iconv -f GBK -t UTF-8 "$work/colon.mop")"
convert_list "$work" colon.mop pr
[ "$rc" = 0 ] && cmp -s "$work/colon.mop" <(gbk 1:100总图.dxf) ||
  fail "a name with ':' made relative: $rc, $(iconv -f GBK -t UTF-8 "$work/colon.mop")"

# A list named 格.mop in GBK bytes: the title names it in characters.
named=$work/$'\xb8\xf1.mop'
gbk a.dxf >"$named"
"$source/scripts/start" "$prefix" "$named" & program=$!
host=$(host_pid)
box=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
title=$(xdotool getwindowname "$box")
iconv -f UTF-8 -t UTF-8 <<<"$title" >/dev/null 2>&1 && [[ "$title" == *"格.mop]" ]] ||
  fail "the title of a list named in GBK bytes: $(od -c <<<"$title" | tail -3)"
kill -TERM "$program"
gone "$program" || fail "runvale did not end at SIGTERM"
rc=0; wait "$program" || rc=$?
[ "$rc" = 0 ] || fail "runvale ended with $rc after SIGTERM"
gone "$host" || fail "the host $host outlived the program"
program= host=
