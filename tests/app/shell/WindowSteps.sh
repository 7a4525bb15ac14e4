# The window steps the installed-tree tests share (sourced): waits with a
# bound, the program's windows found by name and typed into through XTEST.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The first visible window whose name matches the pattern, of the process
# pid when one is given; waited for up to 60 s.
window() {
  local id
  for _ in $(seq 600); do
    if [ -n "${2:-}" ]; then
      id=$(xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -1) || true
    else
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    fi
    if [ -n "${id:-}" ]; then echo "$id"; return; fi
    sleep 0.1
  done
  fail "no window named like $1"
}

# A key typed into a window, made active first (through the window
# manager where one runs, else by the input focus alone).
press() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  sleep 0.2
  xdotool key --clearmodifiers "$2"
}

# Whether the process ends within 60 s.
gone() { for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; return 1; }

