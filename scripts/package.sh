#!/usr/bin/env bash
# Installs what is missing and builds the two Debian packages in a release build
# folder with Debian's build flags (dpkg-buildflags, hardening on; the packages' programs
# are stripped of the debugging information):
#   package.sh [FOLDER]   (default build-deb)
# and prints their paths: vitrolan (the program) and vitrolan-server (the server).
# Install with `apt-get install ./FOLDER/vitrolan_*.deb` as root, remove with
# `apt-get remove vitrolan` (README, "Installing").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"  # dpkg-buildflags maps this folder out of the debug paths
dir="${1:-$root/build-deb}"
bash "$root/scripts/setup.sh" package
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
# -O2 as Debian builds, and as the tests' own build (GCC 12 warns falsely at -O3).
bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DVTLN_BUILD_TESTS=OFF -DVTLN_BUILD_BENCH=OFF
bash "$root/packaging/deb.sh" "$dir"
