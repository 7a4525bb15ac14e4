#!/usr/bin/env bash
# List files on an installed tree, converted from the command line and
# opened: a GBK line whose bytes are valid UTF-8 too keeps its bytes, a name
# with ':' as its second character is converted as a name, and a list named
# in GBK bytes gives its window a title of text.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"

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
ends_at_term "a list named in GBK bytes"
