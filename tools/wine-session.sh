# Sourced, not run. wine_session_start brings up a private Xvfb and a persistent wineserver
# for $WINEPREFIX (booting the prefix on first use); wine_session_stop ends both.
#
# Why each step: Managed=N avoids a 2 s stall per hidden window without a window manager;
# the warm-up run with its streams on /dev/null starts Wine's helper processes so that they
# do not hold a test runner's pipes open; the font copy gives "Helv" its bitmap font.

wine_session_start() {
    : "${WINEPREFIX:?set WINEPREFIX to an absolute path}"
    export WINEPREFIX WINEARCH=win32 WINEDEBUG=-all,err+module WINEDLLOVERRIDES="mscoree,mshtml=" LANG=sk_SK.UTF-8
    locale -a 2>/dev/null | grep -qx sk_SK.utf8 || localedef -i sk_SK -f UTF-8 sk_SK.UTF-8
    exec {WS_XFD}< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo $!)
    read -r WS_XVFB_PID <&"$WS_XFD"
    read -r WS_DNUM <&"$WS_XFD"
    export DISPLAY=":$WS_DNUM"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 || true
    fi
    wineserver -p </dev/null >/dev/null 2>&1 || true  # already running after a fresh boot
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# Never fails: callers run under set -e, and an Xvfb or wineserver that is already gone is fine.
wine_session_stop() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    kill "$WS_XVFB_PID" 2>/dev/null || true
    exec {WS_XFD}<&-
}
