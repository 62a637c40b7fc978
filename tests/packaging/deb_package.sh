#!/usr/bin/env bash
# The Debian package: built by CPack, its dependencies found by dpkg-shlibdeps, and the
# command-line tool working from the unpacked paths.
#   deb_package.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack"; }
deb="$(ls "$tmp"/out/vitrolan_*.deb)"
[ "$(basename "$deb")" = "vitrolan_1.11_$(dpkg --print-architecture).deb" ] || fail "name $deb"

depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libqt6svg6 libqt6widgets6 libqt6gui6 libqt6core6 libcurl4 libsodium23 \
           libjpeg62-turbo libsqlite3-0 libc6; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = vitrolan ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.11 ] || fail "version"

dpkg-deb -c "$deb" >"$tmp/list.txt"
for f in ./usr/bin/vitrolan ./usr/share/vitrolan/znaky.dat \
         ./usr/share/applications/cz.halvorsk.vitrolan.desktop \
         ./usr/share/mime/packages/halvorsk-vitrolan.xml \
         ./usr/share/icons/hicolor/scalable/apps/vitrolan.svg; do
  grep -q " $f\$" "$tmp/list.txt" || fail "the package lacks $f"
done
! grep -q '/usr/local\|_test$\|_bench$' "$tmp/list.txt" || fail "the package holds stray files"

dpkg -x "$deb" "$tmp/root"
cli="$tmp/root/usr/bin/vitrolan-cli"
HOME="$tmp/home" "$cli" generate "$tmp/sbirka.dtb" --records 25 --seed 3 >/dev/null
HOME="$tmp/home" "$cli" info "$tmp/sbirka.dtb" >"$tmp/info.txt" || fail "vitrolan-cli info"
grep -q '^Počet záznamů: 25$' "$tmp/info.txt" || fail "info does not count 25 records: $(cat "$tmp/info.txt")"
echo "package $(basename "$deb"): Depends: $depends"
