#!/bin/sh
# Runs a command on a virtual X display of its own with a window manager, as
# the face always meets one: JUCE's windows take the manager's atoms when
# they start, so the command runs once the manager is up.
#   in-window-manager.sh COMMAND [ARGUMENTS...]
set -eu

if [ -z "${IN_WINDOW_MANAGER:-}" ]; then
    exec env IN_WINDOW_MANAGER=1 xvfb-run -a -s "-screen 0 1700x1900x24 -nolisten tcp" "$0" "$@"
fi

deadline=$(( $(date +%s) + 30 ))

# Waits, until the deadline, for a condition given as a command.
wait_for() {
    until "$@" > /dev/null 2>&1; do
        if [ "$(date +%s)" -ge "$deadline" ]; then
            return 1
        fi
        sleep 0.1
    done
}

manager=""
trap '[ -n "$manager" ] && kill "$manager" 2>/dev/null || true' EXIT

# True once the manager is up; starts it (again, should it have given up
# early) while it is not running.
manager_is_up() {
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'; then
        return 0
    fi

    if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
        openbox --sm-disable &
        manager=$!
    fi

    return 1
}

# xvfb-run can hand over before the server takes connections.
if ! wait_for xprop -root; then
    echo "the X server did not start" >&2
    exit 1
fi

if ! wait_for manager_is_up; then
    echo "the window manager did not start" >&2
    exit 1
fi

"$@"
