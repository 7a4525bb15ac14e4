#!/usr/bin/env bash
# Runs a test on a virtual display of its own, with a window manager on it
# (without one GTK neither maximises nor minimises a window). Tests that move
# the pointer, press keys and own the clipboard would disturb each other on
# one display; each on its own, they run side by side under ctest -j.
# Usage: OwnDisplay.sh program [arguments...]
set -u
work=$(mktemp -d)
server=
wm=
end() {
  [ -z "$wm" ] || kill "$wm" 2>/dev/null
  [ -z "$wm" ] || kill -CONT "$wm" 2>/dev/null
  [ -z "$server" ] || kill "$server" 2>/dev/null
  [ -z "$wm" ] || wait "$wm" 2>/dev/null
  [ -z "$server" ] || wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap end EXIT

# The server picks a free display and writes its number once it takes
# clients.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if ! [ -s "$work/display" ]; then
  echo "OwnDisplay: the virtual display did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"
# A display of our own asks for no key; one of the caller's must not be
# offered to it.
unset XAUTHORITY

# The window manager has taken the display once it names itself on the root.
# One started while a server that had this display's number before goes away
# can fail to connect, a time in a hundred or so when many tests start at
# once: it is started again, since a test without one would type into
# windows that no window manager placed or focused.
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in 1 2 3 4 5; do
  openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 300); do
    managed && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  managed && break
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  wm=
done
if [ -z "$wm" ]; then
  echo "OwnDisplay: no window manager takes the virtual display $DISPLAY" >&2
  exit 1
fi
# A test that plays a busy window manager stops and continues it.
export OWN_DISPLAY_WM=$wm

rc=0
"$@" || rc=$?
exit "$rc"
