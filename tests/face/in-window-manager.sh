#!/bin/sh
# Runs a command on a virtual X display of its own with a window manager, as
# the face always meets one: JUCE's windows take the manager's atoms when
# they start, so the command runs once the manager is up.
#   in-window-manager.sh COMMAND [ARGUMENTS...]
set -eu

if [ -z "${IN_WINDOW_MANAGER:-}" ]; then
    exec env IN_WINDOW_MANAGER=1 xvfb-run -a -s "-screen 0 1700x1900x24 -nolisten tcp" "$0" "$@"
fi

openbox --sm-disable 2>/dev/null &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT

deadline=$(( $(date +%s) + 30 ))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
        echo "the window manager did not start" >&2
        exit 1
    fi
    sleep 0.1
done

"$@"
