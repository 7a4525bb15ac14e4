#!/usr/bin/env bash
# The README's start on an installed tree: the build installed into a
# temporary prefix, scripts/start's steps alone (Location, the host's R17.0
# entry, the program), with the test's own registry and temporary folder.
# The program started with /Embedding and AutoCADSelUI 1 starts its host;
# SIGTERM ends it and its host; with CloseAutoCAD 1 the host stays.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'kill -9 ${hosts:-} 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
export RUNVALE_REGISTRY=$work/registry.db RUNVALE_TMPDIR=$work/tmp/runvale
cmake --install "$build" --prefix "$prefix" >/dev/null
reg=$prefix/bin/runvale-reg
key='HKLM\SOFTWARE\紫檀木工作室\紫檀木批量处理系统\SystemParam'
running='HKCU\Software\Runvale\RunningObjects\{1365A45F-0C8F-4806-A26A-6B22AD37EC66}'
for value in AutoCADSelUI=1 CADVersion=4 StartupTip=0 CloseAutoCAD=0; do
  "$reg" add "$key" /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f >/dev/null
done

fail() { echo "FAIL: $*" >&2; exit 1; }

"$prefix/bin/runvale" --help >/dev/null || fail "--help exits $?"
rc=0; "$prefix/bin/runvale" --bogus 2>/dev/null || rc=$?
[ "$rc" = 2 ] || fail "--bogus exits $rc"

# The host's process id once the program's host is running.
host_pid() {
  for _ in $(seq 300); do
    pid=$("$reg" query "$running" /v Pid 2>/dev/null | awk '/Pid/ {print $NF}')
    if [ -n "${pid:-}" ] && kill -0 "$((pid))" 2>/dev/null; then echo $((pid)); return; fi
    sleep 0.1
  done
  fail "no host registered as running"
}

gone() { for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done; return 1; }

"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid); hosts="$host"
kill -TERM "$program"
rc=0; wait "$program" || rc=$?
[ "$rc" = 0 ] || fail "runvale ended with $rc after SIGTERM"
gone "$host" || fail "the host $host outlived the program"

"$reg" add "$key" /v CloseAutoCAD /t REG_DWORD /d 1 /f >/dev/null
"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid); hosts="$host"
kill -TERM "$program"
wait "$program" || fail "runvale ended with $? after SIGTERM"
sleep 0.3
kill -0 "$host" 2>/dev/null || fail "CloseAutoCAD 1 quit the host"
echo "start steps: ok"
