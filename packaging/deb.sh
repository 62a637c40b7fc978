#!/usr/bin/env bash
# Builds the two Debian packages from a build folder and prints their paths:
#   deb.sh BUILD_DIR [OUT_DIR]      (OUT_DIR defaults to BUILD_DIR)
# vitrolan: the program, vitrolan-cli, their data and the desktop integration;
# vitrolan-server: the server, vitrolan-load and the systemd unit. Each is the build's
# `cmake --install` of its part below /usr, its executables stripped as dh_strip does,
# its dependencies from dpkg-shlibdeps plus what the programs load at run time, and its
# control files from packaging/debian/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
out="$(mkdir -p "${2:-$build}" && cd "${2:-$build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || { echo "deb.sh: $build is no configured build folder" >&2; exit 2; }
arch="$(dpkg --print-architecture)"
# Every file carries the time of the release's changelog entry: the same build gives
# the same package.
stamp="$(dpkg-parsechangelog -l "$here/changelog" -S Timestamp)"
[ "$(dpkg-parsechangelog -l "$here/changelog" -S Version)" = "$version" ] ||
  { echo "deb.sh: packaging/changelog has no entry for $version" >&2; exit 1; }

# What the programs load themselves, which no library names: Qt's SVG icon engine
# (the icons) and Qt's Czech catalogue (its own dialogs), adduser for the server's maintainer scripts.
declare -A extra=([vitrolan]="libqt6svg6, qt6-translations-l10n" [vitrolan-server]="adduser")

# dpkg-shlibdeps wants to be in a source tree.
mkdir -p "$work/src/debian"
: >"$work/src/debian/control"

for pkg in vitrolan vitrolan-server; do
  root="$work/$pkg"
  DESTDIR="$root" cmake --install "$build" --prefix /usr --component "$pkg" >/dev/null
  find "$root" -type d -exec chmod 0755 {} +
  find "$root" -type f -exec chmod 0644 {} +
  chmod 0755 "$root"/usr/bin/*
  strip --remove-section=.comment --remove-section=.note "$root"/usr/bin/*

  shlibs="$(cd "$work/src" && dpkg-shlibdeps -O "$root"/usr/bin/* 2>"$work/shlibdeps.log")" ||
    { cat "$work/shlibdeps.log" >&2; exit 1; }
  depends="${shlibs#shlibs:Depends=}, ${extra[$pkg]}"

  mkdir "$root/DEBIAN"
  size="$(du -sk --apparent-size --exclude=DEBIAN "$root" | cut -f1)"
  sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" \
      -e "s/@DEPENDS@/$depends/" "$here/debian/$pkg.control" >"$root/DEBIAN/control"
  for script in postinst prerm postrm; do
    if [ -f "$here/debian/$pkg.$script" ]; then
      install -m 0755 "$here/debian/$pkg.$script" "$root/DEBIAN/$script"
    fi
  done
  if [ -f "$here/debian/$pkg.conffiles" ]; then
    install -m 0644 "$here/debian/$pkg.conffiles" "$root/DEBIAN/conffiles"
  fi
  (cd "$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z |
    xargs -0 md5sum) >"$root/DEBIAN/md5sums"
  chmod 0644 "$root/DEBIAN/md5sums"

  find "$root" -exec touch -h -d "@$stamp" {} +
  deb="$out/${pkg}_${version}_${arch}.deb"
  SOURCE_DATE_EPOCH="$stamp" dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
  echo "$deb"
done
