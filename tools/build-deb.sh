#!/usr/bin/env bash
# build-deb.sh: builds the Debian package in a tree of its own, with Debian's hardening flags
# and its games layout, and prints the package's path.
#   tools/build-deb.sh [BUILD_DIR [OUT_DIR]]   (default build/deb for both)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/deb}
out=${2:-$build}

for tool in dpkg-buildflags dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "build-deb: $tool is missing; install the test tools with: $here/tools/install-deps.sh test" >&2
    exit 1
  }
done

# All of Debian's hardening (bind now, fortify, relro, PIE, stack protector). CMake takes no
# CPPFLAGS, where _FORTIFY_SOURCE is, so they go in front of the compiler flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# The flags name the source folder for the debug paths; build from there.
cd "$here"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DZUBI_NEVER_CALLED_PLAYERS=OFF \
  -DZUBI_INSTALL_LAYOUT=debian -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# A package left from an earlier version would be taken for this one.
mkdir -p "$out"
rm -f "$out"/zubi-tataki_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
debs=("$out"/zubi-tataki_*.deb)
[ -f "${debs[0]}" ] || { echo "build-deb: cpack made no package in $out" >&2; exit 1; }
printf '%s\n' "${debs[0]}"
