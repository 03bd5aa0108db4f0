#!/bin/sh
# Makes the Debian package tinrack5_<version>_<arch>.deb from an up-to-date
# release build, with CPack (cmake/Packaging.cmake), and prints its path.
#
#   tools/package-deb.sh                   amd64, from build/release
#   tools/package-deb.sh --arch arm64      arm64, from the aarch64 cross build in build/release-aarch64
#                                          (tools/cross-build-arm64.sh --package)
#   tools/package-deb.sh --build-dir DIR   from another release build of the same architecture
#
# It does not build: it refuses, in one line, a build that is missing, stale,
# not a release build or one with sanitizers.
set -eu
caller="$PWD"
cd "$(dirname "$0")/.."

refuse() {
    echo "package-deb: $*" >&2
    exit 1
}

arch=amd64
build=""
while [ $# -gt 0 ]; do
    case "$1" in
    --arch)
        [ $# -ge 2 ] || refuse "--arch needs amd64 or arm64"
        arch="$2"
        shift 2
        ;;
    --build-dir)
        [ $# -ge 2 ] || refuse "--build-dir needs a folder"
        case "$2" in
        /*) build="$2" ;;
        *) build="$caller/$2" ;;
        esac
        shift 2
        ;;
    *) refuse "unknown option '$1' (options: --arch amd64|arm64, --build-dir DIR)" ;;
    esac
done

case "$arch" in
amd64)
    build="${build:-build/release}"
    making="run 'cmake --workflow --preset release' (or tools/main-job.sh) first"
    ;;
# dpkg-shlibdeps reads arm64 binaries' dependencies from the arm64 libraries
# the cross build linked, which are arm64 Debian packages (multiarch).
arm64)
    build="${build:-build/release-aarch64}"
    making="run 'tools/cross-build-arm64.sh --package' first"
    export DEB_HOST_ARCH=arm64
    ;;
*) refuse "unknown architecture '$arch' (amd64 or arm64)" ;;
esac

cache="$build/CMakeCache.txt"
[ -f "$cache" ] || refuse "no release build in $build: $making"

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$cache"
}

build_type="$(cache_value CMAKE_BUILD_TYPE)"
[ "$build_type" = Release ] || refuse "$build is a ${build_type:-no-type} build; only a release build is packaged"
[ -z "$(cache_value TINRACK5_SANITIZERS)" ] || refuse "$build has sanitizers ($(cache_value TINRACK5_SANITIZERS)); only a release build without them is packaged"
case "$(cache_value CMAKE_CXX_FLAGS) $(cache_value CMAKE_CXX_FLAGS_RELEASE)" in
*-fsanitize*) refuse "$build is compiled with -fsanitize; only a release build without sanitizers is packaged" ;;
esac
[ -f "$build/CPackConfig.cmake" ] || refuse "$build has no package configuration (cmake/Packaging.cmake needs the plug-in, its art and a known processor)"

packaged_arch="$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
[ "$packaged_arch" = "$arch" ] || refuse "$build builds for $packaged_arch, not $arch"

# Up to date when building everything the package holds has nothing to do,
# asked of ninja without building. Ninja's dry run stops at the build's own
# check of CMake's file globs, which is always due: the globs are checked here
# as that step does, and the dry run reads a copy of the build's manifest
# without it, which ninja does not try to regenerate either.
[ "$(cache_value CMAKE_GENERATOR)" = Ninja ] || refuse "$build is not a Ninja build (configure it with 'cmake --preset release')"
manifest="$(mktemp)"
trap 'rm -f "$manifest"' EXIT
globs="$build/CMakeFiles/VerifyGlobs.cmake"
if [ -f "$globs" ]; then
    cmake -P "$globs" > /dev/null 2>&1 || refuse "cannot check the file globs of $build: run 'cmake --build $build'"
fi
sed 's#^\(build [^ ]*/cmake\.verify_globs: VERIFY_GLOBS\) | [^ ]*/VerifyGlobs\.cmake_force$#\1#' \
    "$build/build.ninja" > "$manifest"
case "$(cd "$build" && ninja -f "$manifest" -n build.ninja tinrack5_package_contents 2>&1)" in
"ninja: no work to do.") ;;
*) refuse "$build is stale (sources changed since it was built, or it was never built): run 'cmake --build $build' first" ;;
esac

# The changelog's latest entry names the version being packaged.
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
changelog_version="$(dpkg-parsechangelog -l packaging/changelog -S Version)"
[ "$changelog_version" = "$version" ] ||
    refuse "packaging/changelog's latest entry is $changelog_version, the project is $version: add an entry for $version"

rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" > "$build/package.log" 2>&1 ||
    refuse "CPack failed, see $build/package.log: $(grep -m1 -i 'error' "$build/package.log" || tail -n1 "$build/package.log")"

deb="$build/package/tinrack5_${version}_${arch}.deb"
[ -f "$deb" ] || refuse "CPack made no $deb, see $build/package.log"

# A checked build's runtime must never reach a package, however it was configured.
depends="$(dpkg-deb --field "$deb" Depends)"
case "$depends" in
*libasan* | *libtsan* | *libubsan*)
    rm -f "$deb"
    refuse "the binaries link a sanitizer's runtime ($depends); only a release build without sanitizers is packaged"
    ;;
esac

echo "$deb"
