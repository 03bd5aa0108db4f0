# Builds the plug-in for 64-bit ARM Linux with Debian's cross compiler, against
# the arm64 Debian packages of its libraries, installed beside this machine's
# own (multiarch: `dpkg --add-architecture arm64`, then the packages as
# tools/cross-build-arm64.sh installs them). Nothing built for ARM runs while
# building: the build's own programs come from a build for this machine
# (TINRACK5_HOST_TOOLS, cmake/BuildTools.cmake), JUCE is this machine's
# package (its CMake functions, its module sources, which are the same for
# every processor, and its juceaide), and Python draws the art.
include("${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake")

# A program built for ARM is never run here, so none runs under the emulator
# by mistake: a build step naming one fails.
unset(CMAKE_CROSSCOMPILING_EMULATOR)

# Libraries and headers in the arm64 multiarch folders (/usr/lib/aarch64-linux-gnu,
# /usr/include/aarch64-linux-gnu), found from the root as well as from the
# cross compiler's own folder.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
list(APPEND CMAKE_FIND_ROOT_PATH /)

# pkg-config reads only the arm64 packages' descriptions and the
# architecture-independent ones.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# This machine's JUCE package, in the multiarch folder of this machine's architecture.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CMAKE_PREFIX_PATH "/usr/lib/${build_multiarch}/cmake")
