#!/usr/bin/env bash
# The installer's menu bar as the prefix draws it, pixel for pixel against menu_bar.png:
# "Voľba" with its ľ. The menus' font of the prefix must have the Central European letters
# (tools/lib.sh sets it); with Wine's default the bar shows "Volba". Runs in ./hyplam test's
# Wine session.
set -uo pipefail
ROOT=${HYPLAM_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
BUILD=${HYPLAM_BUILD:-$ROOT/build}
: "${WINEPREFIX:?run inside a Wine session (./hyplam test)}" "${DISPLAY:?run inside a Wine session}"
# shellcheck source=tools/lib.sh
. "$ROOT/tools/lib.sh"
S=$(mktemp -d "${TMPDIR:-/tmp}/installer-menu.XXXXXX")
trap 'rm -rf "$S"' EXIT

"$ROOT/tools/wine-run" "$BUILD/win32/tests/installer/INSTDRV.exe" "$(win_path "$BUILD/win32/installer/HYPLASET.EXE")" \
    pause "$(win_path "$S/go")" cmd 64 exit 0 </dev/null >"$S/driver.log" 2>&1 &
driver=$!
for _ in $(seq 300); do
    grep -q pausing "$S/driver.log" && break
    sleep 0.1
done
sleep 0.5  # the first paint
window=$(xdotool search --limit 1 --name '^Inštalácia jazykovej podpory$')
# The window's picture includes the caption that Wine draws; the bar's first item lies below.
import -window "$window" -crop 40x16+4+22 +repage "$S/menu.png"
touch "$S/go"
wait $driver || { tr -d '\r' <"$S/driver.log"; echo "installer_menu: the driver failed"; exit 1; }

differ=$(compare -metric AE "$S/menu.png" "$ROOT/tests/extra/menu_bar.png" null: 2>&1)
if [ "$differ" != 0 ]; then
    echo "installer_menu: FAIL: the menu bar differs from menu_bar.png in $differ pixels (kept in $BUILD/menu_bar.png)"
    cp "$S/menu.png" "$BUILD/menu_bar.png"
    exit 1
fi
echo "installer_menu: the menu bar shows Voľba"
