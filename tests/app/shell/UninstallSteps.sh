#!/usr/bin/env bash
# The README's undo on a home of the test's own: the build installed with
# scripts/install into a prefix as ~/.local, list files registered with the
# desktop as scripts/run registers them, then scripts/uninstall. Whatever the
# desktop held before (nothing; a mimeapps.list with defaults of its own;
# one without a default group, beside another entry, MIME type and icon
# with their caches) is there again byte for byte, and nothing else is;
# so it is after an installation that was never registered.
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/InstalledSteps.sh"
local=$work/local

# Every file and folder of the home, the XDG folders and the prefix: its
# type, mode, link target and content.
snapshot() (
  cd "$work"
  for root in home data config cache local; do
    [ ! -e "$root" ] || find "$root" -printf '%y %m %p -> %l\n'
  done | sort
  for root in home data config cache local; do
    [ ! -e "$root" ] || find "$root" -type f -exec sha256sum {} +
  done | sort -k2
)
round() {
  local before
  rm -rf "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$local"
  mkdir -p "$HOME"
  registered=yes
  "$1"
  before=$(snapshot)
  "$source/scripts/install" "$build" "$local" 2>/dev/null
  if [ -n "$registered" ]; then
    "$local/bin/runvale" --register-desktop || fail "$1: --register-desktop exits $?"
    [ "$(gio mime application/x-runvale-list | sed -n 's/^.*: //p' | head -1)" = runvale.desktop ] ||
      fail "$1: no default registered"
  fi
  "$source/scripts/uninstall" "$local" || fail "$1: scripts/uninstall exits $?"
  diff <(echo "$before") <(snapshot) || fail "$1: the undo left the tree changed"
}

empty_desktop() { :; }
# Another program's entry, MIME type and icon, with the caches its
# installation made.
other_program() {
  mkdir -p "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/mime/packages" "$XDG_DATA_HOME/icons/hicolor/32x32/apps"
  printf '[Desktop Entry]\nType=Application\nName=Other\nExec=true %%f\nMimeType=text/x-other;\n' \
    >"$XDG_DATA_HOME/applications/other.desktop"
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">' \
    '  <mime-type type="text/x-other"><glob pattern="*.other"/></mime-type>' '</mime-info>' \
    >"$XDG_DATA_HOME/mime/packages/other.xml"
  printf 'icon' >"$XDG_DATA_HOME/icons/hicolor/32x32/apps/other.png"
  update-mime-database "$XDG_DATA_HOME/mime"
  update-desktop-database "$XDG_DATA_HOME/applications"
}
defaults_of_its_own() {
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Default Applications]\ntext/x-other=other.desktop;\n\n[Added Associations]\ntext/x-other=other.desktop;\n' \
    >"$XDG_CONFIG_HOME/mimeapps.list"
}
no_default_group() {
  other_program
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Added Associations]\ntext/x-other=other.desktop;\n' >"$XDG_CONFIG_HOME/mimeapps.list"
}
# Installed alone, never registered: another program's empty group stays.
never_registered() {
  registered=
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Default Applications]\n' >"$XDG_CONFIG_HOME/mimeapps.list"
}

for desktop in empty_desktop defaults_of_its_own no_default_group never_registered; do
  round "$desktop"
done
echo "uninstall steps: ok"
