#!/usr/bin/env bash
# Screenshots of the installer for the README, made under the Wine session's Xvfb by
# driving HYPLASET.EXE with INSTDRV in a stand-in host environment:
#   docs/images/installer-main.png       the main window
#   docs/images/installer-progress.png   a pass held at 60 % while it copies the lexicon
#   docs/images/installer-done.png       the end of the pass: 100 % and the success box
#   docs/images/readme-in-wordpad.png    the medium's readme in the word processor
#                                        (medium/screenshot.sh, on a medium built here)
# Run by ./hyplam screenshots, which builds first and starts the Wine session.
set -euo pipefail
: "${HYPLAM_ROOT:?} ${HYPLAM_BUILD:?} ${WINEPREFIX:?} ${DISPLAY:?}"

# shellcheck source=tools/lib.sh
. "$HYPLAM_ROOT/tools/lib.sh"

out=$HYPLAM_ROOT/docs/images
bin=$HYPLAM_BUILD/win32
work=$HYPLAM_BUILD/screenshots
rm -rf "$work"
mkdir -p "$out" "$work/medium"



cp "$bin/installer/HYPLASET.EXE" "$work/medium/"
printf 'module' >"$work/medium/HYPLAM32.VPH"
printf 'readme' >"$work/medium/CITAJ_MA.WRI"
printf 'dictionary' >"$work/medium/HYPHUSER.DIC"
# The lexicon is a FIFO that nobody writes: the pass stops at copying it, so the progress
# dialog can be photographed in the middle of the pass.
mkfifo "$work/medium/HYPLAM.LEX"
standin_host "$work/host" "$(win_path "$work/host")"
printf 'host dictionary' >"$work/host/Ventura/HYPHUSER.DIC"

drive() {  # drive LOG STEP...: INSTDRV on the medium's installer, in the background
    local log=$1
    shift
    "$HYPLAM_ROOT/tools/wine-run" "$bin/tests/installer/INSTDRV.exe" "$(win_path "$work/medium/HYPLASET.EXE")" "$@" \
        </dev/null >"$log" 2>&1 &
    driver=$!
}

wait_for() {  # wait_for LOG N: until the driver has paused N times
    for _ in $(seq 1 600); do
        [ "$(grep -c pausing "$1" 2>/dev/null)" -ge "$2" ] && return 0
        kill -0 $driver 2>/dev/null || { cat "$1" >&2; echo "screenshots: the driver ended early" >&2; exit 1; }
        sleep 0.1
    done
    echo "screenshots: the driver did not pause" >&2
    exit 1
}

finish() {  # finish LOG: the driver's end and its verdict
    wait $driver || { tr -d '\r' <"$1" >&2; echo "screenshots: the driver failed" >&2; exit 1; }
    tr -d '\r' <"$1" | tail -1
}

main_window() { xdotool search --sync --limit 1 --name 'Inštalácia jazykovej podpory'; }

# The main window's area of the screen, with the progress dialog above it.
shot_main() {
    eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# 1. The main window, then a pass held while it opens the lexicon. The driver kills the
#    installer when its steps are done.
drive "$work/driver1.log" pause "$(win_path "$work/go1")" cmd 62 waitprogress 60 pause "$(win_path "$work/go2")"
wait_for "$work/driver1.log" 1
sleep 0.5  # let the first paint settle
import -window "$(main_window)" "$work/main.png"
png_without_times "$work/main.png" "$out/installer-main.png"
touch "$work/go1"
wait_for "$work/driver1.log" 2
sleep 0.5
shot_main "$work/progress.png"
png_without_times "$work/progress.png" "$out/installer-progress.png"
touch "$work/go2"
finish "$work/driver1.log"

# 2. A whole pass: 100 % behind the success box.
rm -f "$work/medium/HYPLAM.LEX" "$work/host/Ventura/HYPLAM32.VPH"
printf 'lexicon' >"$work/medium/HYPLAM.LEX"
drive "$work/driver2.log" cmd 62 box "Inštalácia jazykovej podpory" "Inštalácia úspešne ukončená!" \
    progress 100 "" pause "$(win_path "$work/go3")" ok cmd 64 exit 0
wait_for "$work/driver2.log" 1
sleep 0.5
# The box is centred on the screen, away from the main window: the two side by side.
shot_main "$work/done-main.png"
box=$(xdotool search --name 'Inštalácia jazykovej podpory' | while read -r id; do
    [ "$id" != "$(main_window)" ] && echo "$id"; done | head -1)
import -window "$box" "$work/done-box.png"
convert "$work/done-main.png" "$work/done-box.png" -bordercolor '#808080' -border 8 \
    -background '#808080' -gravity center +append "$work/done.png"
png_without_times "$work/done.png" "$out/installer-done.png"
touch "$work/go3"
finish "$work/driver2.log"

wine reg delete "$HOST_KEY" /f </dev/null >/dev/null 2>&1 || true
# 3. The readme in the word processor, from the medium as built now.
"$HYPLAM_ROOT/medium/build.sh" >/dev/null
"$HYPLAM_ROOT/medium/screenshot.sh" >/dev/null
echo "screenshots: $out/installer-main.png $out/installer-progress.png $out/installer-done.png" \
    "$out/readme-in-wordpad.png"
