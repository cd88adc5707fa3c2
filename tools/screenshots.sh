#!/usr/bin/env bash
# Screenshots of the installer for the README, made under the Wine session's Xvfb by
# driving HYPLASET.EXE with INSTDRV in a stand-in host environment:
#   docs/images/installer-main.png       the main window
#   docs/images/installer-progress.png   a pass held at 60 % while the lexicon is copied
#   docs/images/installer-done.png       the end of the pass: 100 % and the success box
# Run by ./hyplam screenshots, which builds first and starts the Wine session.
set -euo pipefail
: "${HYPLAM_ROOT:?} ${HYPLAM_BUILD:?} ${WINEPREFIX:?} ${DISPLAY:?}"

out=$HYPLAM_ROOT/docs/images
bin=$HYPLAM_BUILD/win32
work=$HYPLAM_BUILD/screenshots
rm -rf "$work"
mkdir -p "$out" "$work/medium" "$work/host/Config" "$work/host/Programs" "$work/host/Filters" "$work/host/Ventura"

win() { echo "Z:${1//\//\\}"; }  # the Windows name of a Unix path

cp "$bin/installer/HYPLASET.EXE" "$work/medium/"
printf 'module' >"$work/medium/HYPLAM32.VPH"
printf 'readme' >"$work/medium/CITAJ_MA.WRI"
printf 'dictionary' >"$work/medium/HYPHUSER.DIC"
# The lexicon is a FIFO: the pass blocks opening it until this script writes, so the
# progress dialog can be photographed in the middle of the pass.
mkfifo "$work/medium/HYPLAM.LEX"
printf 'MZ' >"$work/host/Programs/VENTURA.EXE"
printf 'host dictionary' >"$work/host/Ventura/HYPHUSER.DIC"
printf '[Config]\r\nProgramsDir=%s\r\nFiltersDir=%s\r\nVenturaDir=%s\r\n' \
    "$(win "$work/host/Programs")" "$(win "$work/host/Filters")" "$(win "$work/host/Ventura")" \
    >"$work/host/Config/CORELAPP.INI"
wine reg add 'HKLM\SOFTWARE\Corel\Corel Ventura_TV\8.0' /v ConfigDir /t REG_SZ \
    /d "$(win "$work/host/Config")" /f </dev/null >/dev/null 2>&1

log=$work/driver.log
"$HYPLAM_ROOT/tools/wine-run" "$bin/tests/installer/INSTDRV.exe" "$(win "$work/medium/HYPLASET.EXE")" \
    pause "$(win "$work/go1")" cmd 62 \
    box "Inštalácia jazykovej podpory" "Inštalácia úspešne ukončená!" progress 100 "" \
    pause "$(win "$work/go2")" ok cmd 64 exit 0 </dev/null >"$log" 2>&1 &
driver=$!

wait_for() {  # wait_for N: until the driver has paused N times
    for _ in $(seq 1 600); do
        [ "$(grep -c pausing "$log" 2>/dev/null)" -ge "$1" ] && return 0
        kill -0 $driver 2>/dev/null || { cat "$log" >&2; echo "screenshots: the driver ended early" >&2; exit 1; }
        sleep 0.1
    done
    echo "screenshots: the driver did not pause" >&2
    exit 1
}

main_window() { xdotool search --sync --limit 1 --name 'Inštalácia jazykovej podpory'; }

# Main window and the dialog above it: the main window's area of the screen.
shot_main() {
    local id geometry
    id=$(main_window)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

wait_for 1
sleep 0.5  # let the first paint settle
import -window "$(main_window)" "$out/installer-main.png"

touch "$work/go1"
sleep 1.5  # the pass runs to the lexicon and blocks on the FIFO
shot_main "$out/installer-progress.png"
printf 'lexicon' >"$work/medium/HYPLAM.LEX"

wait_for 2
sleep 0.5
# The whole screen's part that holds the main window and the centred box.
import -window root -crop 1024x560+0+0 +repage "$work/done-full.png"
convert "$work/done-full.png" -trim +repage "$out/installer-done.png"
touch "$work/go2"
wait $driver || { cat "$log" >&2; exit 1; }
tr -d '\r' <"$log"
wine reg delete 'HKLM\SOFTWARE\Corel\Corel Ventura_TV\8.0' /f </dev/null >/dev/null 2>&1 || true
echo "screenshots: $out/installer-main.png $out/installer-progress.png $out/installer-done.png"
