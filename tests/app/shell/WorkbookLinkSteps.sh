#!/usr/bin/env bash
# 提取图纸目录 into a workbook on an installed tree, run as a person runs it,
# with the home folder holding links, leading nowhere, under every name a
# workbook of the next minutes would take: the workbook is saved under a
# name of its own in the home folder, never where a link leads, and the
# links stay as they were. In the C locale and in a German one.
set -euo pipefail
build=$1
source=$2
options="AskQuit=0"
source "$(dirname "$0")/InstalledSteps.sh"

source "$(dirname "$0")/NamedWindowSteps.sh"

product='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf'
cp "$source/tests/data/purge/purge.dxf" "$work/a.dxf"
printf '%s\r\n' "$work/a.dxf" >"$work/a.mop"
# The catalog as a workbook, as the sheet last left it.
"$reg" add "$product\\QUT_TQTZML" /v InfoType /t REG_DWORD /d 1 /f >/dev/null
mkdir "$work/elsewhere"

for locale in C de_DE.UTF-8; do
  rm -f "$HOME"/QUTCatalog-*
  now=$(date +%s)
  for s in $(seq 0 300); do
    stamp=$(date -d "@$((now + s))" +%Y%m%d-%H%M%S)
    ln -s "$work/elsewhere/$stamp.xlsx" "$HOME/QUTCatalog-$stamp.xlsx"
  done
  (cd "$work" && LANG=$locale LANGUAGE=en exec "$source/scripts/start" "$prefix" /Embedding "$work/a.mop") & program=$!
  main=$(window '^紫檀木批量处理系统[0-9.,]+ - ' "$program")
  host=$(host_pid); hosts="$host"
  # 操作 → 提取图纸目录, its sheet taken as it stands.
  operation c
  sheet=$(window '^批量提取目录$' "$program")
  press "$sheet" Return
  # Up to 60 s for a workbook to show, where it should or where a link leads.
  for _ in $(seq 600); do
    saved=$(find "$HOME" "$work/elsewhere" -name '*.xlsx' -type f)
    [ -z "$saved" ] || break
    sleep 0.1
  done
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "$locale: the workbook was saved where a link leads: $(ls "$work/elsewhere")"
  [ -n "$saved" ] || fail "$locale: no workbook was saved"
  [[ "$saved" == "$HOME"/QUTCatalog-*-2.xlsx ]] || fail "$locale: the workbook is $saved"
  [ "$(find "$HOME" -name 'QUTCatalog-*' -type l | wc -l)" = 301 ] || fail "$locale: a link was replaced"
  ends_at_term "$locale"
done
echo "workbook link steps: ok"
