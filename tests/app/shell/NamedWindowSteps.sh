# Window steps for a program in any locale (sourced after WindowSteps.sh):
# in the C locale GTK sets no WM_NAME for a Chinese caption, which
# xdotool's name search reads, so the program's windows are matched by the
# name they show.

# The program's visible window named like the pattern, if any.
shown() {
  local id name
  for id in $(xdotool search --all --onlyvisible --pid "$2" --class . 2>/dev/null); do
    name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    if [[ "$name" =~ $1 ]]; then echo "$id"; return; fi
  done
}
# The same, waited for up to 60 s.
window() {
  local id
  for _ in $(seq 600); do
    id=$(shown "$1" "$2")
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.1
  done
  fail "no window named like $1"
}
# Waits up to 10 s for the window to go.
closed() {
  for _ in $(seq 100); do xdotool getwindowname "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  fail "the window $1 did not close"
}
