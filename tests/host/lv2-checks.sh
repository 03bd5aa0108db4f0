#!/bin/sh
# Debian's LV2 tools on the built bundle.
#   lv2-checks.sh validate BUNDLE      the description, presets included, validates against the LV2 specifications
#   lv2-checks.sh info BUNDLE URI      lilv finds and describes the plug-in
#   lv2-checks.sh jalv BUNDLE URI      jalv runs it under a dummy JACK server
set -eu

check="$1"
bundle="$2"
uri="${3:-}"

scratch="$(mktemp -d)"
jack_pid=""
trap '[ -n "$jack_pid" ] && kill "$jack_pid" 2>/dev/null; rm -rf "$scratch"' EXIT

# lv2_validate splits its arguments at spaces, and our bundle's name has one.
mkdir "$scratch/lv2"
cp -r "$bundle" "$scratch/lv2/bundle.lv2"
export LV2_PATH="$scratch/lv2"

case "$check" in
validate)
    cd "$scratch/lv2/bundle.lv2"
    lv2_validate manifest.ttl dsp.ttl ui.ttl presets.ttl > "$scratch/validate.log" 2>&1 || true
    grep -v "^Skipping file" "$scratch/validate.log"
    grep -q "^Found 0 errors" "$scratch/validate.log"
    ;;
info)
    lv2info "$uri" > "$scratch/info.log"
    cat "$scratch/info.log"
    grep -q "Name: *Tinrack 5" "$scratch/info.log"
    grep -q "Symbol: *audio_in_1" "$scratch/info.log"
    grep -q "Symbol: *audio_out_2" "$scratch/info.log"
    ;;
jalv)
    export JACK_DEFAULT_SERVER="tinrack5-check-$$"
    jackd --no-realtime -d dummy -r 48000 -p 256 > "$scratch/jackd.log" 2>&1 &
    jack_pid=$!
    # The server takes a moment to start; wait for it, ten seconds at most.
    jack_wait --wait --timeout 10 > /dev/null
    # jalv runs the plug-in in the JACK graph until its input ends.
    sleep 3 | timeout 20 jalv "$uri" > "$scratch/jalv.log" 2>&1 || true
    cat "$scratch/jalv.log"
    grep -q "Plugin:.*$uri" "$scratch/jalv.log"
    ! grep -qi "error\|failed" "$scratch/jalv.log"
    ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
