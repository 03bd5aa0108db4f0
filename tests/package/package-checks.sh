#!/bin/sh
# Checks of the Debian package.
#   package-checks.sh lintian DEB          lintian reports neither errors nor warnings
#   package-checks.sh contents DEB ROOT    unpacks DEB into ROOT (dpkg -x); it holds what it must and nothing else
#   package-checks.sh lv2 ROOT URI         lilv, on ROOT's LV2 folder only, finds the plug-in and every factory preset
#   package-checks.sh render ROOT          ROOT's renderer runs the demo programme
set -eu

check="$1"
shift

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

case "$check" in
lintian)
    deb="$1"
    lintian --fail-on error,warning --tag-display-limit 0 "$deb"
    ;;
contents)
    deb="$1"
    root="$2"
    rm -rf "$root"
    dpkg -x "$deb" "$root"
    (cd "$root" && find . ! -type d | sed 's/^\.//' | sort) > "$scratch/files"
    cat "$scratch/files"
    # Every file in one of the places the package installs to...
    grep -v \
        -e '^/usr/lib/lv2/Tinrack 5\.lv2/' \
        -e '^/usr/lib/vst3/Tinrack 5\.vst3/' \
        -e '^/usr/share/vst3/presets/Fernbrake Audio/Tinrack 5/[^/]*\.vstpreset$' \
        -e '^/usr/bin/tinrack5$' -e '^/usr/bin/tinrack5-render$' \
        -e '^/usr/share/man/man1/tinrack5\.1\.gz$' -e '^/usr/share/man/man1/tinrack5-render\.1\.gz$' \
        -e '^/usr/share/applications/tinrack5\.desktop$' \
        -e '^/usr/share/icons/hicolor/\([0-9]*\)x\1/apps/tinrack5\.png$' \
        -e '^/usr/share/doc/tinrack5/copyright$' -e '^/usr/share/doc/tinrack5/changelog\.gz$' \
        "$scratch/files" > "$scratch/stray" || true
    if [ -s "$scratch/stray" ]; then
        echo "installed where the package should not install:"
        cat "$scratch/stray"
        exit 1
    fi
    # ...and each of those places filled.
    status=0
    for required in '/usr/lib/lv2/Tinrack 5.lv2/manifest.ttl' '/usr/lib/lv2/Tinrack 5.lv2/.*\.so' \
        '/usr/lib/vst3/Tinrack 5.vst3/Contents/[^/]*-linux/Tinrack 5\.so' '/usr/share/vst3/presets/.*\.vstpreset' \
        /usr/bin/tinrack5 /usr/bin/tinrack5-render '/usr/share/man/man1/tinrack5\.1\.gz' \
        '/usr/share/man/man1/tinrack5-render\.1\.gz' '/usr/share/applications/tinrack5\.desktop' \
        '/usr/share/icons/hicolor/.*\.png' /usr/share/doc/tinrack5/copyright '/usr/share/doc/tinrack5/changelog\.gz'; do
        if ! grep -q "^$required\$" "$scratch/files"; then
            echo "missing: $required"
            status=1
        fi
    done
    exit "$status"
    ;;
lv2)
    root="$1"
    uri="$2"
    export LV2_PATH="$root/usr/lib/lv2"
    lv2ls > "$scratch/plugins"
    cat "$scratch/plugins"
    grep -qx "$uri" "$scratch/plugins"
    lv2info "$uri" > "$scratch/info"
    cat "$scratch/info"
    # Every factory preset the renderer lists, each once, and no other named
    # one (JUCE's LV2 wrapper adds its single program as a preset without a name).
    "$root/usr/bin/tinrack5-render" --list-presets | sed 's/  .*//' | sort > "$scratch/expected"
    awk '/^\tPresets:/ { listing = 1; next } listing && /^\t +/ { sub(/^\t +/, ""); print; next } { listing = 0 }' \
        "$scratch/info" | grep -v '^$' | sort > "$scratch/presets"
    echo "LV2 presets found: $(wc -l < "$scratch/presets") of $(wc -l < "$scratch/expected")"
    [ -s "$scratch/expected" ]
    diff "$scratch/expected" "$scratch/presets"
    ;;
render)
    root="$1"
    "$root/usr/bin/tinrack5-render" --demo "$scratch/demo.wav" --set comp_in=on --set eq_in=on
    [ -s "$scratch/demo.wav" ]
    ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
