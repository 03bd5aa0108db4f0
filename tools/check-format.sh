#!/bin/sh
# Checks that every C++ file of the tree follows the house formatting of
# .clang-format, and names the files that do not (`clang-format -i FILE`
# formats one). Exits 77, which CTest reports as skipped, when clang-format is
# not installed (tools/setup/install-deps.sh installs it).
set -eu
cd "$(dirname "$0")/.."

if ! command -v clang-format > /dev/null 2>&1; then
    echo "clang-format is not installed: the formatting is not checked (tools/setup/install-deps.sh installs it)"
    exit 77
fi

# Tracked and new files alike; the build folders are ignored by git. One run
# of clang-format over them all, which names every place it would change.
files="$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')"

# shellcheck disable=SC2086 # the list is meant to split into words
if report="$(clang-format --dry-run --Werror $files 2>&1)"; then
    echo "Every C++ file follows .clang-format ($(clang-format --version))"
    exit 0
fi

echo "Not in the house formatting (clang-format -i FILE to fix):"
echo "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' | sort -u
exit 1
