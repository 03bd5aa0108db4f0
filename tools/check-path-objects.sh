#!/bin/sh
# Checks that the objects compiled for one path (processing/engine/CMakeLists.txt)
# define no code that other objects may share: a function the compiler did
# not inline, left weak (an inline function or a template of no path's
# types), could be taken by the linker for every caller, and run the path's
# instructions on a processor without them. Usage: check-path-objects.sh
# PATH_TYPE OBJECT... (PATH_TYPE as in the kernels' template arguments, e.g.
# Avx2Path); the path's own registers are named by their xsimd types.
set -eu
path_type="$1"
registers="$2"
shift 2

shared="$(nm -C "$@" | grep -E '^[0-9a-f]* +W ' | grep -v -e "$path_type" -e "$registers" || true)"

if [ -n "$shared" ]; then
    echo "Code of the $path_type objects that others may share:"
    echo "$shared"
    exit 1
fi

echo "The $path_type objects share no code"
