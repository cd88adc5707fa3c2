#!/usr/bin/env bash
# Installs what the project needs from Debian's packages. Idempotent and silent when all
# is present; safe to run before every command.
set -euo pipefail
# shellcheck source=tools/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

packages=(
    cmake g++ make python3 unzip
    g++-mingw-w64-i686 binutils-mingw-w64-i686
    wine wine32:i386 fonts-wine xvfb xauth locales
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev valgrind
    imagemagick x11-apps xdotool
    mtools dosfstools zip procps
    libhyphen-dev hyphen-cs hunspell-cs hunspell-tools fortunes-cs
)

missing=()
installed=" $(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' 2>/dev/null |
    awk '$2 == "installed" { print $1 }' | tr '\n' ' ') "
for p in "${packages[@]}"; do
    case "$installed" in
        *" $p "* | *" $p:amd64 "* | *" ${p%:*} "*) ;;
        *) missing+=("$p") ;;
    esac
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]} (once, a few minutes)" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    export DEBIAN_FRONTEND=noninteractive
    # Another installation at the same time holds dpkg's lock: wait for it.
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null
    $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The ANSI code page under Wine follows the locale: Slovak gives Windows-1250.
need_locale
