# The installed tree every installed-tree step script shares (sourced once
# build and source are set): the build installed into a temporary prefix
# ($prefix, in the script's folder $work) with its own home, XDG folders,
# registry and temporary folder; the start's options written into the
# program's SystemParam key ($key, with runvale-reg as $reg): AutoCADSelUI=1
# CADVersion=4 StartupTip=0 CloseAutoCAD=0, then the ones $options
# names (NAME=VALUE, a name given again taking its new value); the window steps;
# and the steps that follow the program and its host. Whatever step fails,
# the processes named by host, hosts, program, second and convert are ended
# (a stopped host too) and the folder removed.

# The program ($program) ends with the status given, its host (when one was
# started, $host) with it.
ends() {
  gone "$program" || fail "$1: runvale did not end"
  rc=0; wait "$program" || rc=$?
  [ "$rc" = "$2" ] || fail "$1: runvale ended with $rc"
  [ -z "${host:-}" ] || gone "$host" || fail "$1: the host $host outlived the program"
}
# The program ends at SIGTERM with status 0, its host with it.
ends_at_term() {
  kill -TERM "$program"
  ends "$1 (SIGTERM)" 0
  program= host=
}
# The program's standard error, kept in $work/stderr, holds the text and no
# character turned into "?".
said() {
  grep -qF "$2" "$work/stderr" || fail "$1: the standard error does not say $2: $(cat "$work/stderr")"
  ! grep -q '?' "$work/stderr" || fail "$1: the standard error has \"?\": $(cat "$work/stderr")"
}

# A script that installed a tree of its own takes the steps alone.
[ -z "${reg:-}" ] || return 0
work=$(mktemp -d)
trap 'kill -CONT ${hosts:-} ${host:-} 2>/dev/null || true
      kill -9 ${hosts:-} ${host:-} ${program:-} ${second:-} ${convert:-} 2>/dev/null || true
      rm -rf "$work"' EXIT
prefix=$work/prefix
export RUNVALE_REGISTRY=$work/registry.db RUNVALE_TMPDIR=$work/tmp/runvale
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME"
source "$(dirname "${BASH_SOURCE[0]}")/WindowSteps.sh"
# shellcheck disable=SC2086 # options is a list of words
install_tree AutoCADSelUI=1 CADVersion=4 StartupTip=0 CloseAutoCAD=0 ${options:-}
