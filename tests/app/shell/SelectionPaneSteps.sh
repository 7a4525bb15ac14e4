#!/usr/bin/env bash
# The status bar's "当前选择" pane follows a range of rows chosen with Shift,
# on an installed tree: Home and Space on the first of three rows and
# Shift+End select all three,
# and the bar then shows what it shows once 选择全部文件 (Ctrl+A) has
# selected them, not the count before the range. The bar is
# read without its clock pane (StatusTime 0), so nothing else in it changes.
set -euo pipefail
build=$1
source=$2
ink=$3
options="StatusTime=0"
source "$(dirname "$0")/InstalledSteps.sh"

printf '%s\r\n' "$work/a.dxf" "$work/b.dxf" "$work/c.dxf" >"$work/three.mop"
start_on "$work/three.mop"
none=$(bar)
press "$main" Home
press "$main" space
press "$main" shift+End
ranged=$(changed "$none")
press "$main" ctrl+a
all=$(changed "$none")
[ "$none" != "$all" ] || fail "the strip read shows no selection count"
[ "$ranged" = "$all" ] || fail "after Shift+End the status bar does not show the three rows selected"
ends_at_term "three rows selected"
echo "selection pane steps: ok"
