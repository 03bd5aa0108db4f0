#!/bin/sh
# What an open face costs while nobody touches it, measured from outside: the
# built VST3 in the small JUCE host window of the real-window test
# (tinrack5-host-window), on a virtual X display with a window manager.
#
#   tools/measure-idle-face.sh HOST_WINDOW SECONDS RUNS VST3_BUNDLE [VST3_BUNDLE...]
#
# e.g. after `cmake --build build/release --target tinrack5-host-window`:
#   tools/measure-idle-face.sh build/release/tests/ui/tinrack5-host-window 10 5 \
#       build/release/Tinrack5_artefacts/Release/VST3/Tinrack\ 5.vst3
# Several bundles (say, a copy of an earlier build and the new one) are
# measured in turn within each run, so that they meet the same load.
#
# Each run starts two host processes. The first (host stopped) goes through
# the phases closed, open (idle, only the feelers sway), minimised (the
# window iconified by the window manager), covered (another window over it)
# and closed again; the second plays a sine through the plug-in in real time
# (the needles move) and goes through closed, open, closed. The editor is
# opened and closed inside the same process (SIGUSR1), so a phase differs
# from the closed one only by the face. Each phase settles for 2 s, then the
# CPU time of the whole host process (all its threads, from
# /proc/PID/task/*/schedstat, nanoseconds) and of the X server is taken over
# SECONDS, with how often its threads were woken (voluntary context
# switches per second). The figures are % of one core; "face" is the phase
# minus the mean of the closed phases around it in the same process.
#
# While no editor is open, JUCE's VST3 wrapper runs a message thread of its
# own that polls every millisecond; with the editor open it stops, and the
# host's message thread runs the plug-in's messages. That polling makes the
# closed phase cost more than the open one and hides the face's cost, so the
# last column, "face w/o poll", is the phase minus the closed phases, all
# counted without the wrapper's polling thread. JUCE cannot give it its name
# on Linux (longer than the kernel's 15 characters), so it is the one thread
# besides the main one that keeps the process's name.
# Phases alternate within a process and runs repeat, so that
# other work on the machine falls on all of them alike; the medians and the
# spread (min..max) are printed at the end, with how long the editor took to
# open and to be first painted.
#
# Not a test: nothing here fails on a number. Needs xvfb-run, openbox,
# xdotool and imagemagick's display (for the covering window).
set -eu

if [ -z "${IN_WINDOW_MANAGER:-}" ]; then
    here=$(cd "$(dirname "$0")" && pwd)
    exec "$here/../tests/face/in-window-manager.sh" "$here/measure-idle-face.sh" "$@"
fi

host=$1
seconds=$2
runs=$3
shift 3
settle=2
work=$(mktemp -d)
results="$work/results"
: > "$results"

host_pid=""
cover_pid=""
cleanup() {
    [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null || true
    [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

xserver_pid=$(pgrep -f "Xvfb ${DISPLAY%.*}( |$)" | head -n 1)

# CPU time in nanoseconds of all threads of a process.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}

# The same without the VST3 wrapper's own polling message thread.
cpu_ns_without_poll() {
    name=$(cat /proc/"$1"/comm)
    for task in /proc/"$1"/task/*; do
        if [ "${task##*/}" = "$1" ] || [ "$(cat "$task/comm" 2>/dev/null)" != "$name" ]; then
            cat "$task/schedstat" 2>/dev/null
        fi
    done | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}

# How often the threads of a process have gone to sleep and been woken.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { sum += $2 } END { print sum }'
}

# Waits until the log has a line matching the pattern (30 s at most).
wait_for() {
    deadline=$(( $(date +%s) + 30 ))
    until grep -q -- "$1" "$log"; do
        if ! kill -0 "$host_pid" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
            echo "the host window did not report '$1':" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.1
    done
}

# Measures one phase: % of a core of the host process and of the X server.
measure() {
    sleep "$settle"
    host_before=$(cpu_ns "$host_pid")
    own_before=$(cpu_ns_without_poll "$host_pid")
    x_before=$(cpu_ns "$xserver_pid")
    wakeups_before=$(wakeups "$host_pid")
    sleep "$seconds"
    host_after=$(cpu_ns "$host_pid")
    own_after=$(cpu_ns_without_poll "$host_pid")
    x_after=$(cpu_ns "$xserver_pid")
    wakeups_after=$(wakeups "$host_pid")
    awk -v bundle="$bundle_number" -v run="$1" -v phase="$2" -v h="$((host_after - host_before))" \
        -v x="$((x_after - x_before))" -v w="$((wakeups_after - wakeups_before))" -v s="$seconds" \
        -v o="$((own_after - own_before))" \
        'BEGIN { printf "%s %s %s %.3f %.3f %.0f %.3f\n", bundle, run, phase, h / s / 1e7, x / s / 1e7, w / s, o / s / 1e7 }' >> "$results"
    tail -n 1 "$results"
}

# Toggles the editor and waits for the host to say so.
toggle_editor() {
    count=$(grep -c -- "$1" "$log" || true)
    kill -USR1 "$host_pid"
    deadline=$(( $(date +%s) + 30 ))
    until [ "$(grep -c -- "$1" "$log" || true)" -gt "$count" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || { echo "the editor did not toggle" >&2; cat "$log" >&2; exit 1; }
        sleep 0.1
    done
}

start_host() {
    log="$work/host-$1.log"
    : > "$log"
    shift
    "$host" --closed "$@" "$bundle" > "$log" 2>&1 &
    host_pid=$!
    deadline=$(( $(date +%s) + 30 ))
    until window=$(xdotool search --name 'Tinrack 5 host window' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || { echo "no host window" >&2; exit 1; }
        sleep 0.1
    done
}

stop_host() {
    kill "$host_pid"
    wait "$host_pid" 2>/dev/null || true
    host_pid=""
}

run=1
while [ "$run" -le "$runs" ]; do
    # Every other run takes the bundles in the opposite order, so that none
    # is always measured first.
    order=$(seq 1 $#)
    [ $((run % 2)) -eq 0 ] && order=$(seq $# -1 1)
    for bundle_number in $order; do
        eval "bundle=\${$bundle_number}"
        start_host "$run-$bundle_number-stopped"
        measure "$run" closed
        toggle_editor '^editor '
        measure "$run" open
        xdotool windowminimize --sync "$window"
        measure "$run" minimised
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
        display -size 1600x1800 -geometry +0+0 xc:gray30 &
        cover_pid=$!
        sleep 1
        measure "$run" covered
        kill "$cover_pid"
        wait "$cover_pid" 2>/dev/null || true
        cover_pid=""
        toggle_editor '^closed'
        measure "$run" closed
        stop_host

        start_host "$run-$bundle_number-playing" --play
        measure "$run" closed-playing
        toggle_editor '^editor '
        measure "$run" open-playing
        toggle_editor '^closed'
        measure "$run" closed-playing
        stop_host
    done
    run=$((run + 1))
done

# Per run: each phase minus the mean of the closed phases of its process.
bundle_number=1
for bundle in "$@"; do
    echo
    echo "$bundle: % of one core, median (min..max) over $runs runs of $seconds s"
    awk -v bundle="$bundle_number" '
        function median(list,    n, a, i, j, t) {
            n = split(list, a, " ")
            for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        function spread(list,    n, a, i, lo, hi) {
            n = split(list, a, " "); lo = hi = a[1]
            for (i = 2; i <= n; ++i) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
            return sprintf("%.2f..%.2f", lo, hi)
        }
        $1 == bundle {
            # A phase measured twice in a run (closed) counts with its mean.
            key = $2 SUBSEP $3; n[key]++
            host[key] += $4; xs[key] += $5; ws[key] += $6; os[key] += $7
            runs[$2] = 1
        }
        END {
            split("closed open minimised covered closed-playing open-playing", phases, " ")
            printf "%-15s %-22s %-22s %-20s %-18s %s\n", "phase", "host process", "face (over closed)", "X server",
                "host wake-ups/s", "face w/o poll"
            for (p = 1; p <= 6; ++p) {
                k = phases[p]; base = k ~ /playing/ ? "closed-playing" : "closed"
                h = f = x = w = o = ""
                for (r in runs) {
                    a = r SUBSEP k; c = r SUBSEP base
                    h = h " " host[a] / n[a]; x = x " " xs[a] / n[a]; w = w " " ws[a] / n[a]
                    f = f " " (host[a] / n[a] - host[c] / n[c]); o = o " " (os[a] / n[a] - os[c] / n[c])
                }
                printf "%-15s %6.2f (%-12s) %6.2f (%-12s) %5.2f (%-11s) %5.0f (%-9s) %6.2f (%s)\n", k, median(h),
                    spread(h), median(f), spread(f), median(x), spread(x), median(w), spread(w), median(o), spread(o)
            }
        }' "$results"
    # How long opening took, as the host window reports it.
    cat "$work"/host-*-"$bundle_number"-*.log | awk '
        function median(list,    n, a, i, j, t) {
            n = split(list, a, " ")
            for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        /^opened / { opened = opened " " $2; ++n }
        /^first paint / { painted = painted " " $3 }
        END { printf "opening: made in %.1f ms, first painted %.1f ms after, medians of %d\n", median(opened), median(painted), n }'
    bundle_number=$((bundle_number + 1))
done
