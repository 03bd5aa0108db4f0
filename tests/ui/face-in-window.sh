#!/bin/sh
# The face as a user meets it: the built VST3 in a small host window, driven
# by real X input (xdotool). Runs on an X display with a window manager
# (tests/face/in-window-manager.sh gives it one).
#   face-in-window.sh HOST_WINDOW VST3_BUNDLE OUTPUT_FOLDER
# Checks that dragging the Drive plate's grip below the Gate plate sets the
# order the host sees, and that a double-click on a knob returns it to its
# default; writes screenshots of the running editor at its first size and in a
# window twice the design size into OUTPUT_FOLDER.
set -eu

host=$1
bundle=$2
out=$3
mkdir -p "$out"
log="$out/host-window.log"
: > "$log"

cleanup() {
    [ -n "${host_pid:-}" ] && kill "$host_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

"$host" "$bundle" >> "$log" 2>&1 &
host_pid=$!

. "$(dirname "$0")/host-log.sh"

# The editor's last reported place, and the design canvas fitted into it.
place() {
    grep '^editor ' "$log" | tail -n 1 | awk '{
        x = $2; y = $3; w = $4; h = $5
        f = w / 634; if (h / 840 < f) f = h / 840
        fw = int (f * 634 + 0.5); fh = int (f * 840 + 0.5)
        printf "%d %d %.6f\n", x + int (w / 2) - int (fw / 2), y + int (h / 2) - int (fh / 2), fw / 634
    }'
}

# The screen point of a design point.
at() {
    place | awk -v dx="$1" -v dy="$2" '{ printf "%d %d\n", $1 + dx * $3 + 0.5, $2 + dy * $3 + 0.5 }'
}

wait_for '^editor ' 60
window=$(xdotool search --sync --name 'Tinrack 5 host window' | head -n 1)

# Drag the Drive plate by its grip 120 design pixels down: it lands after Gate.
set -- $(at 41 249)
xdotool mousemove "$1" "$2" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    set -- $(at 41 $(( 249 + step * 15 )))
    xdotool mousemove "$1" "$2"
done
xdotool mouseup 1
wait_for '^param Order .* Filters > Gate > Drive > EQ > Comp$' 20
echo "order after the drag: $(grep '^param Order' "$log" | tail -n 1)"

# Turn the input knob up, then double-click it: back to 0 dB.
set -- $(at 568 119)
xdotool mousemove "$1" "$2" mousedown 1
xdotool mousemove "$1" $(( $2 - 40 ))
xdotool mouseup 1
wait_for '^param Input_Gain .* +[0-9.]* dB$' 20
xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
wait_for '^param Input_Gain .* 0.0 dB$' 20
echo "input after the double-click: $(grep '^param Input_Gain' "$log" | tail -n 1)"

# Screenshots of the editor at its first size, at the design size and at twice it.
# Once the picture has settled: two screenshots in a row alike but for the
# swaying feelers (under 1 % of the pixels).
shot() {
    name=$1
    set -- $(grep '^editor ' "$log" | tail -n 1 | cut -d ' ' -f 2-5)
    deadline=$(( $(date +%s) + 20 ))
    import -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/previous.png"
    while :; do
        import -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/$name"
        differing=$(compare -metric AE "$out/$name" "$out/previous.png" null: 2>&1 || true)
        [ "${differing%.*}" -lt $(( $3 * $4 / 100 )) ] 2>/dev/null && break
        [ "$(date +%s)" -lt "$deadline" ] || { echo "the picture did not settle"; exit 1; }
        mv "$out/$name" "$out/previous.png"
        sleep 0.2
    done
    rm -f "$out/previous.png"
}
shot first-size.png
for size in "634 840 1x" "1268 1680 2x"; do
    set -- $size
    xdotool windowsize "$window" "$1" "$2"
    wait_for "^editor [0-9]* [0-9]* $1 $2\$" 20
    shot "$3.png"
done
echo "screenshots in $out"
