#!/bin/sh
# Builds everything and runs every test, each once: the release build with the
# plug-in, its art and tools, the art checks, the host-level tests and the
# format check; the unit tests under AddressSanitizer with
# UndefinedBehaviorSanitizer; the threaded test under ThreadSanitizer; the
# engine and its tests cross-built for 64-bit ARM and run under qemu-user. JUCE
# is compiled once per build, and CTest runs independent tests in parallel.
# Runs all four and exits non-zero if any failed.
set -eu
cd "$(dirname "$0")/.."

tools/setup/install-deps.sh

CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL

failed=""

for preset in release sanitize threads aarch64; do
    if ! cmake --workflow --preset "$preset"; then
        failed="$failed $preset"
    fi
done

if [ -n "$failed" ]; then
    echo "Failed:$failed" >&2
    exit 1
fi
