# shellcheck shell=bash
# Sourced, not run: what the project's scripts share.
#   wine_env                       the environment every Wine process of the project runs in
#   need_locale                    the Slovak locale that gives Wine the code page 1250
#   cmake_tree LABEL SRC BIN [CONFIGURE_ARG...] [-- BUILD_ARG...]
#                                  configure once, build, and show the log only on failure
#   stale TARGET PATH...           TARGET is missing or older than a PATH or a file below one
#                                  (Python's caches aside)
#   wine_session_start | stop      a private Xvfb and wineserver for GUI tests and pictures
#   wine_shared_server             a wineserver that stays a while after the run (no display)
#   scratch_prefix DIR | scratch_prefix_end    a copy of the session's prefix, and its end
#   standin_host DIR WINDIR        the host's directories, CORELAPP.INI and registry key
#   win_path PATH, png_without_times IN OUT   a Unix path's Windows name; a picture to keep

# Wine's prefix of this system is 32-bit. Slovak gives the ANSI code page 1250; with plain
# -all a missing DLL would show only as exit code 53; no Mono or Gecko set-up.
wine_env() {
    : "${WINEPREFIX:?set WINEPREFIX to an absolute path}"
    export WINEPREFIX WINEARCH=win32 WINEDEBUG="${WINEDEBUG:--all,err+module}" \
        WINEDLLOVERRIDES="mscoree,mshtml=" LANG=sk_SK.UTF-8
}

need_locale() {
    locale -a 2>/dev/null | grep -qx sk_SK.utf8 && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo localedef -i sk_SK -f UTF-8 sk_SK.UTF-8
}

cmake_tree() {
    local label=$1 src=$2 bin=$3 configure=() build=()
    shift 3
    while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    build=("$@")
    mkdir -p "$bin"
    if [ ! -f "$bin/CMakeCache.txt" ]; then
        cmake -S "$src" -B "$bin" "${configure[@]}" >"$bin/configure.log" 2>&1 ||
            { cat "$bin/configure.log" >&2; echo "$label: configure failed" >&2; return 1; }
    fi
    cmake --build "$bin" -j "$(nproc)" "${build[@]}" >"$bin/build.log" 2>&1 ||
        { cat "$bin/build.log" >&2; echo "$label: build failed" >&2; return 1; }
}

stale() {
    local target=$1 p
    shift
    [ -e "$target" ] || return 0
    for p in "$@"; do
        if [ -d "$p" ]; then
            [ -n "$(find "$p" -name __pycache__ -prune -o -newer "$target" -print -quit)" ] && return 0
        elif [ "$p" -nt "$target" ]; then
            return 0
        fi
    done
    return 1
}

# --- Wine sessions -------------------------------------------------------------------------
# Why each step: Managed=N avoids a 2 s stall per hidden window without a window manager;
# Wine's first process of a server starts its helper processes, which keep that process's
# streams open for as long as they live, so a warm-up run with its streams on /dev/null
# starts them; the font copy gives "Helv" its bitmap font. Servers and X servers started here
# get no descriptor but their streams (a caller's lock must not live on in them).

# How long a shared wineserver waits for the next run before it ends, in seconds.
WINE_LINGER=120

wine_close_fds() {  # the descriptors above 2 of this shell, as redirections that close them
    local fd
    for fd in "/proc/$BASHPID/fd/"*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && printf '%s>&- ' "$fd"
    done
}

wine_start_server() {  # wine_start_server [SECONDS]: true when no server ran and one started now
    eval "wineserver -p${1-} </dev/null >/dev/null 2>&1 $(wine_close_fds)"
}

# What the project sets in a prefix. A prefix prepared with an older set (another number in
# its hyplam-prepared) is prepared again.
PREFIX_SETTINGS=3
# The menus' font: Wine's default (MS Shell Dlg as Tahoma) draws ľ as l in the menu bar; MS
# Sans Serif of fonts-wine has the Central European letters. A LOGFONTW: height -11, weight
# 400, charset 238, variable pitch, Swiss.
MENU_FONT=f5ffffff00000000000000000000000090010000000000ee000000224d0053002000530061006e00730020005300
MENU_FONT+=65007200690066000000000000000000000000000000000000000000000000000000000000000000000000000000

# The server writes the registry files when it ends: while one runs, the mark tells.
wine_prefix_ready() { [ "$(cat "$WINEPREFIX/hyplam-prepared" 2>/dev/null)" = "$PREFIX_SETTINGS" ]; }

wine_prepare_prefix() {  # boots the prefix on first use, and sets what we set; the server runs
    wine_prefix_ready && return 0
    if [ ! -f "$WINEPREFIX/system.reg" ] && [ ! -f "$WINEPREFIX/hyplam-prepared" ]; then
        echo "hyplam: preparing the Wine prefix $WINEPREFIX (once, about 10 s)" >&2
        eval "setsid -w wineboot -i </dev/null >/dev/null 2>&1 $(wine_close_fds)"
    fi
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
    wine_reg 'HKCU\Control Panel\Desktop\WindowMetrics' /v MenuFont /t REG_BINARY /d "$MENU_FONT"
    # A caret that does not blink: a picture of a window with one does not depend on the moment.
    wine_reg 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1
    echo "$PREFIX_SETTINGS" >"$WINEPREFIX/hyplam-prepared"
}

wine_reg() {  # wine_reg KEY ARG...: wine reg add, quietly, away from the caller's streams
    eval 'setsid -w wine reg add "$@" /f </dev/null >/dev/null 2>&1 '"$(wine_close_fds)"
}

# The helpers live in a process session of their own, away from a terminal's Ctrl+C.
wine_warm_up() { eval "setsid -w wine cmd /c exit </dev/null >/dev/null 2>&1 $(wine_close_fds)" || true; }

# For console programs: the server of an earlier run serves this one, or one starts that
# outlives the run by WINE_LINGER seconds. The caller holds the prefix's lock exclusively.
wine_shared_server() {
    wine_env
    unset DISPLAY
    mkdir -p "$WINEPREFIX"  # the server is the prefix's: it needs the directory
    if ! wine_start_server "$WINE_LINGER"; then
        wine_prepare_prefix
    elif wine_prefix_ready; then
        wine_warm_up
    else
        wine_prepare_prefix
    fi
}

wine_session_start() {
    wine_env
    need_locale
    exec {WS_XFD}< <(eval "exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null $(wine_close_fds)" & echo $!)
    read -r WS_XVFB_PID <&"$WS_XFD"
    read -r WS_DNUM <&"$WS_XFD"
    export DISPLAY=":$WS_DNUM"
    # A shared server of earlier runs has no display: this session needs one of its own.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    mkdir -p "$WINEPREFIX"
    wine_start_server || true
    if wine_prefix_ready; then wine_warm_up; else wine_prepare_prefix; fi
}

# Never fails: callers run under set -e, and an Xvfb or wineserver that is already gone is fine.
wine_session_stop() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [ -n "${WS_XVFB_PID:-}" ]; then kill "$WS_XVFB_PID" 2>/dev/null || true; fi
    [ -n "${WS_XFD:-}" ] && exec {WS_XFD}<&-
    WS_XVFB_PID="" WS_XFD=""
}

# --- A scratch prefix and the stand-in host -------------------------------------------------
# A copy of the session's prefix, for registry keys and drive letters that must not stay in
# it. Its own wineserver ends with scratch_prefix_end, and the copy goes with DIR.
scratch_prefix() {
    SESSION_PREFIX=$WINEPREFIX
    cp -a "$SESSION_PREFIX" "$1/prefix"
    export WINEPREFIX=$1/prefix
    wine_start_server || true
    wine_warm_up
}

scratch_prefix_end() {
    if [ -n "${SESSION_PREFIX:-}" ] && [ "$WINEPREFIX" != "$SESSION_PREFIX" ]; then
        wineserver -k 2>/dev/null || true
        export WINEPREFIX=$SESSION_PREFIX
    fi
}

win_path() { echo "Z:${1//\//\\}"; }  # the Windows name of a Unix path

# A picture for the tree: without the time chunks, so that an unchanged picture keeps its bytes.
png_without_times() { convert "$1" -define png:exclude-chunks=date,time +set date:create +set date:modify "$2"; }

HOST_KEY='HKLM\SOFTWARE\Corel\Corel Ventura_TV\8.0'

# The host as the installer finds it: its registry key names DIR/Config (WINDIR in Windows'
# names), whose CORELAPP.INI names the program, filter and host directories beside it.
standin_host() {
    local dir=$1 windir=$2
    mkdir -p "$dir/Config" "$dir/Programs" "$dir/Filters" "$dir/Ventura"
    printf '[Config]\r\nProgramsDir=%s\\Programs\r\nFiltersDir=%s\\Filters\r\nVenturaDir=%s\\Ventura\r\n' \
        "$windir" "$windir" "$windir" >"$dir/Config/CORELAPP.INI"
    printf 'MZ stand-in\r\n' >"$dir/Programs/VENTURA.EXE"
    wine reg add "$HOST_KEY" /v ConfigDir /t REG_SZ /d "$windir\\Config" /f </dev/null >/dev/null 2>&1
}
