#!/bin/sh
# Builds everything and runs every test: the release build with the plug-in and
# the host-level tests, then the unit tests again under AddressSanitizer with
# UndefinedBehaviorSanitizer, and under ThreadSanitizer. Exits non-zero on any
# failure.
set -eu
cd "$(dirname "$0")/.."

tools/setup/install-deps.sh

cmake --workflow --preset release
cmake --workflow --preset sanitize
cmake --workflow --preset threads
