# The installed tree that the short-window, long-reason and list-text steps
# share (sourced once build and source are set): the build installed into a
# temporary prefix with its own home, registry and temporary folder, the
# start's options set, the window steps, and the program's end at SIGTERM
# with its host.
work=$(mktemp -d)
trap 'kill -9 ${host:-} ${program:-} ${convert:-} 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
export RUNVALE_REGISTRY=$work/registry.db RUNVALE_TMPDIR=$work/tmp/runvale
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
source "$(dirname "${BASH_SOURCE[0]}")/WindowSteps.sh"
install_tree AutoCADSelUI=1 CADVersion=4 StartupTip=0 CloseAutoCAD=0



# The program ($program) ends at SIGTERM with status 0, its host ($host,
# when one runs) with it.
ends_at_term() {
  kill -TERM "$program"
  gone "$program" || fail "$1: runvale did not end at SIGTERM"
  rc=0; wait "$program" || rc=$?
  [ "$rc" = 0 ] || fail "$1: runvale ended with $rc after SIGTERM"
  [ -z "${host:-}" ] || gone "$host" || fail "$1: the host $host outlived the program"
  program= host=
}
