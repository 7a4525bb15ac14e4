#!/usr/bin/env bash
# What the installed program says, in the C locale and in a German one, is
# Chinese with no character turned into "?": an add-in it cannot load at
# start is said in Chinese on the standard error; wxWidgets' own words come
# from its catalog (a missing list file typed into the list chooser); a
# start without any installed release says so when OK ends it; a drawing
# folder that cannot be opened is said; a start with no display to reach
# ends with a word of why, not the toolkit's assertion.
set -euo pipefail
build=$1
source=$2
missing_library_addin=$3
options="AutoCADSelUI=0 AskQuit=0 QuitSave=1"
source "$(dirname "$0")/InstalledSteps.sh"
product='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统'

# The program in the locale of this round, its standard error kept.
run() { LANG=$lang LANGUAGE=$language "$@" 2>"$work/stderr" & program=$!; }

# An add-in whose library is missing, listed as the add-in dialog lists one.
addins=$work/addins
mkdir -m 755 "$addins"
install -m 755 "$missing_library_addin" "$addins/Missing.so"
"$reg" add "$product\\QEXSoftApps\\Missing.so" /v Location /d "$addins/Missing.so" /f >/dev/null
"$reg" add "$product\\QEXSoftApps\\Missing.so" /v EnableLoad /t REG_DWORD /d 1 /f >/dev/null
# A drawing whose folder is gone.
printf '%s\r\n' "$work/gone/甲.dxf" | iconv -f UTF-8 -t GBK >"$work/gone.mop"

for locale in "C en" "de_DE.UTF-8"; do
  read -r lang language <<<"$locale"

  # No display to open: none named, and one nobody serves.
  for display in "" ":$((RANDOM % 1000 + 7000))"; do
    DISPLAY=$display run "$prefix/bin/runvale" /Embedding
    host=
    ends "$lang: a start with the display \"$display\"" 255
    said "$lang: a start with the display \"$display\"" "runvale: 无法打开图形显示"
    ! grep -q 'Unable\|CRITICAL\|ERROR' "$work/stderr" || fail "$lang: no display is said by the toolkit: $(cat "$work/stderr")"
  done

  # No release installed: every choice is grey, and OK says why the start
  # ends.
  "$reg" delete 'HKLM\SOFTWARE\Autodesk' /f >/dev/null 2>&1 || true
  "$reg" add "$product" /v Location /d "$prefix/lib/runvale" /f >/dev/null
  "$reg" add "$key" /v AutoCADSelUI /t REG_DWORD /d 0 /f >/dev/null
  run "$prefix/bin/runvale" /Embedding
  host=
  press "$(window '^选择图形平台' "$program")" Return
  press "$(window '^无法继续$' "$program")" Return
  ends "OK without a release" 1
  "$reg" add "$key" /v AutoCADSelUI /t REG_DWORD /d 1 /f >/dev/null

  # The add-in refused at start, said in Chinese.
  run "$source/scripts/start" "$prefix" /Embedding "$work/gone.mop"
  host=$(host_pid); hosts="$host"
  main=$(window '^紫檀木批量处理系统[0-9.]+ - ' "$program")
  said "$lang: a refused add-in" "runvale: 二次开发程序“$addins/Missing.so”没有加载："
  said "$lang: a refused add-in" "“libPlainLibraryFixture.so”：无法打开共享库：没有那个文件或目录"
  ! grep -q 'not loaded' "$work/stderr" || fail "$lang: the refused add-in is said in English"

  # 打开所在目录 of the drawing whose folder is gone.
  press "$main" Down
  press "$main" space
  press "$main" shift+F10
  menu "$program"
  xdotool key --clearmodifiers Down Down Return
  box=$(window '^紫檀木批量处理系统$' "$program")
  press "$box" Return
  closed "$box"

  # A missing list typed into the list chooser: wxWidgets' own box, in Chinese.
  press "$main" alt+f
  menu "$program"
  xdotool key --clearmodifiers o Return
  choose_path '^打开文件名称列表' "$work/missing.mop"
  box=$(window '^错误$' "$program")
  press "$box" Return
  closed "$box"
  press "$chooser" Escape
  closed "$chooser"

  kill -TERM "$program"
  ends "SIGTERM" 0
done
