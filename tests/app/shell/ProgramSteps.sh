# The steps that follow the program and its host on an installed tree
# (sourced after WindowSteps.sh, with reg naming runvale-reg, work the
# script's folder, and program, host and hosts its processes).

running='HKCU\Software\Runvale\RunningObjects\{1365A45F-0C8F-4806-A26A-6B22AD37EC66}'

# The host's process id once the program's host is running.
host_pid() {
  for _ in $(seq 300); do
    pid=$("$reg" query "$running" /v Pid 2>/dev/null | awk '/Pid/ {print $NF}')
    if [ -n "${pid:-}" ] && kill -0 "$((pid))" 2>/dev/null; then echo $((pid)); return; fi
    sleep 0.1
  done
  fail "no host registered as running"
}
# Waits up to 10 s for the window to go.
closed() { for _ in $(seq 100); do xdotool getwindowname "$1" >/dev/null 2>&1 || break; sleep 0.1; done; }
# The program ends with the status given, its host (when one was started)
# with it.
ends() {
  gone "$program" || fail "$1: runvale did not end"
  rc=0; wait "$program" || rc=$?
  [ "$rc" = "$2" ] || fail "$1: runvale ended with $rc"
  [ -z "${host:-}" ] || gone "$host" || fail "$1: the host $host outlived the program"
}
# The program's standard error, kept in $work/stderr, holds the text and no
# character turned into "?".
said() {
  grep -qF "$2" "$work/stderr" || fail "$1: the standard error does not say $2: $(cat "$work/stderr")"
  ! grep -q '?' "$work/stderr" || fail "$1: the standard error has \"?\": $(cat "$work/stderr")"
}
