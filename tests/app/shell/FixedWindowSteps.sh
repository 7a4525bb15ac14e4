#!/usr/bin/env bash
# Windows of a fixed size on an installed tree: the tip shown at start (a
# dialog of the program's own) and the box of a second start (the toolkit's
# message box) tell the window manager through their Motif hints that they
# can be neither resized nor maximised, for the window managers that take
# their buttons from those hints, and the window manager that runs here
# allows neither on them.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"
"$reg" add "$key" /v StartupTip /t REG_DWORD /d 1 /f >/dev/null

# Fails unless window $1 (named $2) has Motif hints that name its functions
# and leave out all (1), resizing (2) and maximising (16).
fixed() {
  local hints flags functions
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null) || fail "$2 cannot be read"
  [[ "$hints" == *" = "* ]] || fail "$2 carries no Motif hints: $hints"
  IFS=', ' read -r flags functions _ <<<"${hints#*= }"
  (( flags & 1 )) || fail "$2's hints name no functions: $hints"
  (( (functions & (1 | 2 | 16)) == 0 )) || fail "$2 offers resizing or maximising: $hints"
  allowed "$1" "$2"
}
# Fails unless the window manager, once it has taken window $1 (named $2)
# in, allows it neither resizing nor maximising.
allowed() {
  local actions
  for _ in $(seq 100); do
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null) || fail "$2 cannot be read"
    [[ "$actions" == *" = "* ]] && break
    sleep 0.1
  done
  [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || fail "the window manager lists no actions for $2: $actions"
  [[ "$actions" != *_NET_WM_ACTION_RESIZE* && "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] ||
    fail "the window manager lets $2 be resized or maximised: $actions"
}

"$source/scripts/start" "$prefix" /Embedding & program=$!
host=$(host_pid)
fixed "$(window '^日积月累$' "$program")" "the tip"
"$prefix/bin/runvale" /Embedding & second=$!
box=$(window '^紫檀木批量处理系统$' "$second")
fixed "$box" "the second start's box"
press "$box" Return
gone "$second" || fail "the second start did not end"
wait "$second" || true
second=
ends_at_term "the tip shown"
