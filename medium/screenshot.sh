#!/usr/bin/env bash
# Takes docs/images/readme-in-wordpad.png: the installer on the built medium (drive A:)
# runs its readme command (Pomoc - Info ...), and WordPad shows CITAJ_MA.WRI maximised.
# Runs inside a Wine session (as tools/screenshots.sh does, under ./hyplam screenshots),
# after medium/build.sh; works in a scratch copy of the prefix, so that WordPad and the
# drive mapping go with it.
set -euo pipefail
: "${HYPLAM_ROOT:?} ${HYPLAM_BUILD:?} ${WINEPREFIX:?} ${DISPLAY:?}"

DISK=$HYPLAM_BUILD/medium/HYPLAM
INSTDRV=$HYPLAM_BUILD/win32/tests/installer/INSTDRV.exe
OUT=$HYPLAM_ROOT/docs/images/readme-in-wordpad.png
[ -f "$DISK/CITAJ_MA.WRI" ] || { echo "screenshot: build the medium first (medium/build.sh)" >&2; exit 1; }

# shellcheck source=tools/lib.sh
. "$HYPLAM_ROOT/tools/lib.sh"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/medium-shot.XXXXXX")
finish() { scratch_prefix_end; rm -rf "$SCRATCH"; }
trap finish EXIT
scratch_prefix "$SCRATCH"
ln -sfn "$DISK" "$WINEPREFIX/dosdevices/a:"

wine "$INSTDRV" 'A:\HYPLASET.EXE' cmd 65 cmd 64 exit 0 </dev/null >"$SCRATCH/instdrv.log" 2>&1 ||
    { tr -d '\r' <"$SCRATCH/instdrv.log" >&2; exit 1; }
timeout 20 xdotool search --sync --limit 1 --name '^CITAJ_MA\.WRI - Wine Wordpad$' >/dev/null
sleep 1  # WordPad paints the text after its window appears
mkdir -p "$(dirname "$OUT")"
import -window root +repage "$SCRATCH/shot.png"
png_without_times "$SCRATCH/shot.png" "$OUT"
echo "screenshot: $OUT"
