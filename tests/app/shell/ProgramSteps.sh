# The steps that follow the program and its host on an installed tree
# (sourced after WindowSteps.sh, with reg naming runvale-reg, work the
# script's folder, and program, host and hosts its processes).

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
