#!/usr/bin/env bash
# Runs a wine command (wine, wineserver, wineboot through wine) with the
# Windows build's own prefix and one environment for every caller: CTest's
# emulator, the cross test script and the interrupt and output checks.
#
#   scripts/wine.sh BUILD_DIR COMMAND [ARG...]
#   scripts/wine.sh --boot BUILD_DIR    creates the prefix, says why it cannot
#   scripts/wine.sh --serve BUILD_DIR   starts a server that stays for a whole
#                                       run, its services already up
#   scripts/wine.sh --stop BUILD_DIR    stops that server
#
# The wine server's socket and lock file go under TMPDIR. They need a local
# file system, which a job's own TMPDIR (a shared or network folder) may not
# be; /tmp is, so wine is given /tmp whenever it can write there. Every wine
# process of one prefix must see the same TMPDIR, or it looks for its server
# in the wrong place: hence one script.
set -euo pipefail

mode=run
case ${1:-} in
--boot | --serve | --stop)
    mode=${1#--}
    shift
    ;;
esac
if (($# < 1)); then
    echo "usage: scripts/wine.sh BUILD_DIR COMMAND [ARG...] | --boot|--serve|--stop BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift

export WINEPREFIX=$build/wine
# No debug chatter, no dialogs offering to install .NET or a browser engine.
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [[ -d /tmp && -w /tmp ]]; then
    export TMPDIR=/tmp
fi

case $mode in
run)
    exec "$@"
    ;;
stop)
    /usr/bin/wineserver -k 2>/dev/null || true
    exit 0
    ;;
serve)
    # Every test starts wine anew; one server kept for the whole run spares
    # each of them the start of the Windows services. A server left by an
    # earlier, killed run refuses a second one, so it is stopped first.
    /usr/bin/wineserver -k 2>/dev/null || true
    /usr/bin/wineserver -p
    # The services start now, away from the pipes of a test runner, which
    # would otherwise wait for them to close.
    /usr/bin/wine wineboot --init </dev/null >/dev/null 2>&1
    exit 0
    ;;
esac

# A first start of wine creates the prefix and starts the Windows services;
# it is made once here, away from test runners' pipes and time limits. A
# failed start is tried once more with the server stopped, since a server
# left from an earlier, killed run can refuse the new one.
[[ -f $WINEPREFIX/system.reg ]] && exit 0
log=$build/wine-boot.log
for attempt in 1 2; do
    if /usr/bin/wine wineboot --init </dev/null >"$log" 2>&1; then
        # The server writes the registry out when it ends.
        /usr/bin/wineserver -w
        [[ -f $WINEPREFIX/system.reg ]] && exit 0
        status="0 but no system.reg"
    else
        status=$?
    fi
    /usr/bin/wineserver -k >/dev/null 2>&1 || true
    echo "wine could not create its prefix in $WINEPREFIX (attempt $attempt, status $status):" >&2
    sed 's/^/    /' "$log" >&2
    echo "    TMPDIR=$TMPDIR ($(stat -f -c %T "$TMPDIR" 2>/dev/null)), prefix on" \
        "$(stat -f -c %T "$build" 2>/dev/null), user $(id -u), free: $(df -h --output=avail "$build" | tail -1)" >&2
    rm -rf "$WINEPREFIX"
done
exit 1
