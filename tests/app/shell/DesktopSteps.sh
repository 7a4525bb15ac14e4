#!/usr/bin/env bash
# A list file opened from the desktop, as a person does it: the build
# installed into a temporary prefix as scripts/run installs it, the program
# copied under a folder whose name a desktop entry must quote, registered
# into the test's own XDG folders, then started by GLib on a list: the tip of
# the day, the list in the title, the list kept as the first recent one; the
# conversion entry asks and rewrites its list. HOME and every XDG folder are
# the test's own, so nothing touches the real home.
set -euo pipefail
build=$1
source=$2
options="StartupTip=1 TipIndex=3 AskQuit=0"
source "$(dirname "$0")/InstalledSteps.sh"
started=()
cleanup() {
  # The host too, whatever step failed: its process id is in the registry.
  host=$([ -z "${running:-}" ] || value "$running" Pid 2>/dev/null || true)
  [ -z "$host" ] || started+=("$((host))")
  for pid in "${started[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run" "$work/lists"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run DBUS_SESSION_BUS_ADDRESS=disabled:
# Installed again as scripts/run installs it: the installation folder and
# the host's release registered too.
"$source/scripts/install" "$build" "$prefix" 2>/dev/null
product='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统'
value() { "$reg" query "$1" /v "$2" 2>/dev/null | awk -v name="$2" '$1 == name {sub(/^ *[^ ]+ +[^ ]+ +/, ""); print}'; }

odd="$work/"$'程序 \'q" $HOME \\ 目录'
mkdir -p "$odd"
cp "$prefix/bin/runvale" "$odd/runvale"
# The copy finds the add-in library where an installed program does, one
# folder up under lib/runvale.
mkdir -p "$work/lib/runvale"
cp -P "$prefix"/lib/runvale/libRunvaleApi.so* "$work/lib/runvale/"
"$odd/runvale" --register-desktop || fail "--register-desktop exits $?"
apps=$XDG_DATA_HOME/applications
for entry in runvale.desktop runvale_changeR.desktop runvale_changeA.desktop; do
  desktop-file-validate "$apps/$entry" || fail "$entry does not validate"
done

printf '0\nEOF\n' >"$work/lists/甲.dxf"
list="$work/lists/清单 1.mop"
printf '%s\r\n' "$work/lists/甲.dxf" | iconv -f UTF-8 -t GBK >"$list"
type=$(gio info -a standard::content-type "$list" | awk '/content-type:/ {print $2}')
[ "$type" = application/x-runvale-list ] || fail "gio info types the list $type"
# Read whole before matching: grep -q leaves early, and under pipefail the
# writer's broken pipe would fail a step that matched.
handlers=$(gio mime application/x-runvale-list)
grep -q ': runvale.desktop$' <<<"$handlers" || fail "gio mime names no runvale.desktop"

(cd "$work/lists" && gio open "清单 1.mop") || fail "gio open exits $?"
tip=$(window '^日积月累$')
program=$(xdotool getwindowpid "$tip"); started+=("$program")
[ "$(readlink "/proc/$program/exe")" = "$odd/runvale" ] || fail "gio open started $(readlink "/proc/$program/exe")"
host=$(value "$running" Pid); [ -n "$host" ] && started+=("$((host))")
press "$tip" Escape
# The dialog read tip 3 and keeps the next one for the next start; Esc
# cancels, so the start-up check stays as it was.
for _ in $(seq 100); do [ "$(value "$product\\SystemParam" TipIndex)" = 0x4 ] && break; sleep 0.1; done
[ "$(value "$product\\SystemParam" TipIndex)" = 0x4 ] || fail "TipIndex after the tip: $(value "$product\\SystemParam" TipIndex)"
[ "$(value "$product\\SystemParam" StartupTip)" = 0x1 ] || fail "Esc wrote StartupTip"
frame=$(window '清单 1\.mop')
[[ $(xdotool getwindowname "$frame") == *"清单 1.mop"* ]] || fail "the title names no list"
kill -TERM "$program"
gone "$program" || fail "runvale outlived its close request"
[ -z "${host:-}" ] || gone "$((host))" || fail "the host outlived the program"
[ "$(value "$product\\OpenFileList" 00)" = "$list" ] || fail "recent 00 is $(value "$product\\OpenFileList" 00)"

# The conversion entry on a list of absolute paths: a Yes makes them relative.
convert="$work/lists/图纸 2.mop"
printf '%s\r\n\r\n%s\r\n' "$work/lists/甲.dxf" "$work/lists/分/乙.dxf" | iconv -f UTF-8 -t GBK >"$convert"
printf '甲.dxf\r\n\r\n分/乙.dxf\r\n' | iconv -f UTF-8 -t GBK >"$work/relative"
gio launch "$apps/runvale_changeR.desktop" "$convert" || fail "gio launch exits $?"
box=$(window '^确认转换（紫檀木批量处理系统）$')
program=$(xdotool getwindowpid "$box"); started+=("$program")
press "$box" Return
gone "$program" || fail "the conversion did not end"
cmp "$convert" "$work/relative" || fail "the converted list differs"
echo "desktop steps: ok"
