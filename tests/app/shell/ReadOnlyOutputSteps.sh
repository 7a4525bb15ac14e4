#!/usr/bin/env bash
# Files made read-only on an installed tree, run as a person runs the
# program, also as root, whom a file's mode does not stop: 清理图形文件
# leaves a drawing made read-only as it was, and its row says
# "文件无法保存", and so does a drawing whose backup is made read-only,
# which is not saved, the backup kept; 打印图形文件 to files leaves a plot
# file of the name it would take, made read-only, as it was, and so a FIFO
# of that name, without waiting on it, each row saying that no plot file was
# made and why; so does a plot beside a drawing whose folder is made
# read-only, which gets no file. A writable drawing after the others is done
# last, so the run's end shows by its file. In the C locale and in a German
# one.
set -euo pipefail
build=$1
source=$2
options="AskQuit=0 ShowPlotWaitUI=0"
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

product='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf'
for locale in C de_DE.UTF-8; do
  [ ! -d "$work/run/shut" ] || chmod 755 "$work/run/shut"
  rm -rf "$work/run"; mkdir -p "$work/run/shut"
  cp "$source/tests/data/purge/purge.dxf" "$work/run/shut/locked.dxf"
  cp "$source/tests/data/purge/purge.dxf" "$work/run/open.dxf"
  cp "$source/tests/data/purge/purge.dxf" "$work/run/last.dxf"
  chmod 444 "$work/run/shut/locked.dxf"
  printf 'kept\n' >"$work/run/open.bak"
  chmod 444 "$work/run/open.bak"
  cp -p "$work/run/open.dxf" "$work/run/open.kept"
  chmod 555 "$work/run/shut"
  cp -p "$work/run/shut/locked.dxf" "$work/run/locked.kept"
  printf '%s\r\n' "$work/run/shut/locked.dxf" "$work/run/open.dxf" "$work/run/last.dxf" >"$work/run/list.mop"
  (cd "$work" && LANG=$locale LANGUAGE=en exec "$source/scripts/start" "$prefix" /Embedding "$work/run/list.mop") & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(host_pid); hosts="$host"

  # 操作 → 清理图形文件, its question and its sheet answered.
  operation u
  press "$(window '^确认继续$' "$program")" alt+y
  sheet=$(window '^批量清理文件$' "$program")
  press "$sheet" Return
  appears "$work/run/last.bak"
  cmp -s "$work/run/shut/locked.dxf" "$work/run/locked.kept" || fail "$locale: the purge saved over a read-only drawing"
  [ ! -e "$work/run/shut/locked.bak" ] || fail "$locale: the purge made a backup of a read-only drawing"
  row_says "$locale: the purge" 1 "文件无法保存"
  # A backup made read-only is kept as it is, and so its drawing.
  [ "$(cat "$work/run/open.bak")" = kept ] || fail "$locale: the purge replaced a read-only backup"
  cmp -s "$work/run/open.dxf" "$work/run/open.kept" || fail "$locale: the purge saved a drawing whose read-only backup it could not replace"
  row_says "$locale: the purge" 2 "文件无法保存"

  # 操作 → 打印图形文件 to PDF files numbered in plots/, the sheet as the
  # last run left it; the first drawing's file name is taken by a file
  # made read-only, the second one's by a FIFO.
  mkdir "$work/run/plots"
  printf 'mine\n' >"$work/run/plots/QEX_000.plt"
  chmod 444 "$work/run/plots/QEX_000.plt"
  mkfifo "$work/run/plots/QEX_001.plt"
  for value in "PageType REG_DWORD 3" "Device REG_SZ PDF.pc3" "PageSize REG_SZ ISO A3 (420.00 x 297.00 毫米)" \
               "ToFile REG_DWORD 1" "IndexType REG_DWORD 0" "FileTitle REG_SZ QEX_*" "FilePath REG_SZ $work/run/plots"; do
    read -r name type data <<<"$value"
    "$reg" add "$product\\QUT_DYTXWJ" /v "$name" /t "$type" /d "$data" /f >/dev/null
  done
  operation p
  sheet=$(window '^批量打印文件$' "$program")
  press "$sheet" Return
  appears "$work/run/plots/QEX_002.plt"
  [ "$(cat "$work/run/plots/QEX_000.plt")" = mine ] || fail "$locale: the plot replaced a read-only file"
  [ -p "$work/run/plots/QEX_001.plt" ] || fail "$locale: the plot replaced a FIFO"
  row_says "$locale: the plot" 1 "打印文件没有生成：$work/run/plots/QEX_000.plt" "是只读文件"
  row_says "$locale: the plot" 2 "打印文件没有生成：$work/run/plots/QEX_001.plt" "命名管道"

  # The same plot with each file beside its drawing.
  "$reg" add "$product\\QUT_DYTXWJ" /v IndexType /t REG_DWORD /d 1 /f >/dev/null
  operation p
  sheet=$(window '^批量打印文件$' "$program")
  press "$sheet" Return
  for _ in $(seq 600); do compgen -G "$work/run/last-*.plt" >/dev/null && break; sleep 0.1; done
  compgen -G "$work/run/last-*.plt" >/dev/null || fail "$locale: no plot beside last.dxf"
  [ "$(ls -A "$work/run/shut")" = locked.dxf ] || fail "$locale: the plot wrote into a read-only folder: $(ls -A "$work/run/shut")"
  row_says "$locale: the plot beside the drawing" 1 "打印文件没有生成：$work/run/shut/locked-" "权限不够"

  ends_at_term "$locale"
  chmod 755 "$work/run/shut"
done
echo "read-only output steps: ok"
