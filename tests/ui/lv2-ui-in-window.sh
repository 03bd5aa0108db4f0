#!/bin/sh
# The face as an LV2 host embeds it: the built bundle's X11 UI in our own
# small host (tinrack5-lv2-ui-host), driven by real X input (xdotool). Runs on
# an X display with a window manager (tests/face/in-window-manager.sh).
#   lv2-ui-in-window.sh UI_HOST LV2_BUNDLE PLUGIN_URI INPUT_PORT OUTPUT_FOLDER
# Checks that turning the input knob in the face grabs the control, writes its
# port and lets go; that the host's value of the port moves the knob, without
# the face writing that value back; and writes a screenshot into OUTPUT_FOLDER.
set -eu

ui_host=$1
bundle=$2
uri=$3
port=$4
out=$5
mkdir -p "$out"
log="$out/lv2-ui-host.log"
commands="$out/lv2-ui-host.commands"
: > "$log"
rm -f "$commands"
mkfifo "$commands"

cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "${host_pid:-}" ] && kill "$host_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$commands"
}
trap cleanup EXIT

"$ui_host" "$bundle" "$uri" < "$commands" >> "$log" 2>&1 &
host_pid=$!
exec 3> "$commands"

. "$(dirname "$0")/host-log.sh"

# The screen point of a design point of the face, fitted into the editor's place.
at() {
    grep '^editor ' "$log" | tail -n 1 | awk -v dx="$1" -v dy="$2" '{
        x = $2; y = $3; w = $4; h = $5
        f = w / 634; if (h / 840 < f) f = h / 840
        fw = int (f * 634 + 0.5); fh = int (f * 840 + 0.5)
        printf "%d %d\n", x + int (w / 2) - int (fw / 2) + dx * fw / 634 + 0.5, y + int (h / 2) - int (fh / 2) + dy * fw / 634 + 0.5
    }'
}

# Drags the input knob up by 40 pixels.
turn_input_up() {
    set -- $(at 568 119)
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4; do
        xdotool mousemove "$1" $(( $2 - step * 10 ))
    done
    xdotool mouseup 1
}

# The value of the last write to the input port.
last_write() {
    grep "^write $port " "$log" | tail -n 1 | cut -d ' ' -f 3
}

# Waits until the log has at least COUNT lines matching the pattern.
wait_for_count() {
    deadline=$(( $(date +%s) + 20 ))
    until [ "$(grep -c -- "$1" "$log" || true)" -ge "$2" ]; do
        kill -0 "$host_pid" 2>/dev/null || { echo "the host quit:"; cat "$log"; exit 1; }
        [ "$(date +%s)" -lt "$deadline" ] || { echo "timed out waiting for $2 of: $1"; cat "$log"; exit 1; }
        sleep 0.1
    done
}

wait_for '^editor ' 60

turn_input_up
wait_for_count "^touch $port 0\$" 1
grep -q "^touch $port 1\$" "$log" || { echo "no touch before the edit"; cat "$log"; exit 1; }
first=$(last_write)
echo "the face wrote the input port: $first"
awk -v v="$first" 'BEGIN { exit !(v > 0.5) }' || { echo "expected a positive gain"; cat "$log"; exit 1; }

# The host sets -15 dB; the host reports when the UI has had the port event.
# The face writes nothing back, and its knob's next turn starts from -15 dB.
echo "port $port -15" >&3
wait_for "^port $port -15\$" 20
writes=$(grep -c "^write " "$log" || true)
turn_input_up
wait_for_count "^touch $port 0\$" 2
echo "after the host's -15 dB, the same turn wrote: $(last_write)"
grep "^write " "$log" | tail -n +$(( writes + 1 )) | grep -q "^write $port -15\$" && { echo "the host's value was written back"; cat "$log"; exit 1; }
awk -v v="$(last_write)" 'BEGIN { exit !(v < -5) }' || { echo "the knob did not follow the host's value"; cat "$log"; exit 1; }

set -- $(grep '^editor ' "$log" | tail -n 1 | cut -d ' ' -f 2-5)
import -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/lv2-ui.png"
echo "screenshot in $out/lv2-ui.png"
