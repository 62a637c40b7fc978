#!/usr/bin/env bash
# The two Debian packages as packaging/deb.sh builds them from this build: their
# parts, their dependencies, lintian (no tag at any level but the overrides), the
# hardening of every executable, the server's systemd unit, and the command-line tool
# working from the unpacked paths.
#   deb_package.sh BUILD_DIR
set -euo pipefail
build="$1"
src="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

arch="$(dpkg --print-architecture)"
bash "$src/packaging/deb.sh" "$build" "$tmp/out" >"$tmp/debs.txt" 2>"$tmp/deb.log" ||
  { cat "$tmp/deb.log"; fail "deb.sh"; }
app="$tmp/out/vitrolan_1.11_$arch.deb"
server="$tmp/out/vitrolan-server_1.11_$arch.deb"
[ "$(cat "$tmp/debs.txt")" = "$app"$'\n'"$server" ] || fail "packages: $(cat "$tmp/debs.txt")"

field() { dpkg-deb -f "$1" "$2"; }
has_dep() { grep -Eq "(^|, )$2( |,|$)" <<<"$(field "$1" Depends)"; }
for deb in "$app" "$server"; do
  [ "$(field "$deb" Version)" = 1.11 ] || fail "version of $deb"
  [ "$(field "$deb" Homepage)" = https://www.halvorsk.cz/produkty/software/vitrolan ] ||
    fail "homepage of $deb"
  # English first; the Czech text as its translation.
  grep -q '^Description: [a-z]' <<<"$(dpkg-deb -I "$deb" control)" || fail "description of $deb"
  # Here-strings, not pipes into grep -q: with pipefail an early exit of grep would
  # fail the writer.
  czech="$(field "$deb" Description-cs)"
  [[ "${czech%%$'\n'*}" == *katalog* ]] || fail "Czech description of $deb: ${czech%%$'\n'*}"
done
[ "$(field "$app" Section)" = misc ] && [ "$(field "$server" Section)" = net ] || fail "sections"
for dep in libqt6svg6 qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libcurl4 libsodium23 \
           libjpeg62-turbo libsqlite3-0 libicu72 libc6; do
  has_dep "$app" "$dep" || fail "vitrolan's Depends lack $dep: $(field "$app" Depends)"
done
for dep in libpq5 libsqlite3-0 libsodium23 libc6 adduser; do
  has_dep "$server" "$dep" || fail "vitrolan-server's Depends lack $dep: $(field "$server" Depends)"
done
# Each program's dependencies are what it loads: the server loads no window system.
for dep in libqt6widgets6 libqt6gui6 libcurl4 libqt6svg6; do
  ! has_dep "$server" "$dep" || fail "vitrolan-server depends on $dep"
done
for relation in Depends Pre-Depends Recommends Suggests Enhances; do
  ! grep -q 'vitrolan-server' <<<"$(field "$app" "$relation")" ||
    fail "vitrolan's $relation name the server"
done

dpkg-deb -c "$app" | awk '{print $6}' >"$tmp/app.txt"
dpkg-deb -c "$server" | awk '{print $6}' >"$tmp/server.txt"
for f in ./usr/bin/vitrolan ./usr/bin/vitrolan-cli ./usr/share/vitrolan/znaky.dat \
         ./usr/share/applications/cz.halvorsk.vitrolan.desktop \
         ./usr/share/mime/packages/halvorsk-vitrolan.xml \
         ./usr/share/icons/hicolor/scalable/apps/vitrolan.svg \
         ./usr/share/man/man1/vitrolan.1.gz ./usr/share/man/man1/vitrolan-cli.1.gz \
         ./usr/share/doc/vitrolan/copyright ./usr/share/doc/vitrolan/changelog.gz \
         ./usr/share/doc/vitrolan/README.md.gz; do
  grep -qx "$f" "$tmp/app.txt" || fail "vitrolan lacks $f"
done
for f in ./usr/bin/vitrolan-server ./usr/bin/vitrolan-load \
         ./usr/share/man/man1/vitrolan-server.1.gz ./usr/share/man/man1/vitrolan-load.1.gz \
         ./usr/share/doc/vitrolan-server/copyright ./usr/share/doc/vitrolan-server/changelog.gz \
         ./usr/share/doc/vitrolan-server/README.md.gz \
         ./lib/systemd/system/vitrolan-server@.service ./etc/vitrolan-server/default.conf; do
  grep -qx "$f" "$tmp/server.txt" || fail "vitrolan-server lacks $f"
done
! grep -q 'server\|load' <<<"$(grep '/usr/bin/\|man1' "$tmp/app.txt")" ||
  fail "vitrolan holds the server's files"
! grep -q '/usr/local\|_test$\|_bench$\|render-icons' "$tmp/app.txt" "$tmp/server.txt" ||
  fail "a package holds stray files"
[ "$(dpkg-deb -I "$server" conffiles)" = /etc/vitrolan-server/default.conf ] || fail "conffiles"

if ! command -v lintian >/dev/null || ! command -v hardening-check >/dev/null; then
  fail "lintian and hardening-check are missing (bash scripts/setup.sh test)"
fi
lintian --fail-on error,warning -E -I --pedantic "$app" "$server" \
  >"$tmp/lintian.txt" 2>&1 || { cat "$tmp/lintian.txt"; fail "lintian"; }
! grep -q '^[EWX]:' "$tmp/lintian.txt" || { cat "$tmp/lintian.txt"; fail "lintian tags"; }
# Info and pedantic tags are shown to be reviewed (a new Czech word in a text may be
# taken for an English misspelling), not a failure.
! grep -q '^[IP]:' "$tmp/lintian.txt" || grep '^[IP]:' "$tmp/lintian.txt"

dpkg -x "$app" "$tmp/root"
dpkg -x "$server" "$tmp/root"
# Debian 12's own start files (crt1.o, crti.o) carry no CET marking, so no program
# linked on it is marked for control-flow protection: that check is left out.
for exe in "$tmp"/root/usr/bin/*; do
  hardening-check --nocfprotection "$exe" >"$tmp/hardening.txt" ||
    { cat "$tmp/hardening.txt"; fail "hardening of $(basename "$exe")"; }
done

# The unit as systemd reads it, for the instance the package brings; the server's path
# is that of the unpacked file.
unit="$tmp/root/lib/systemd/system/vitrolan-server@.service"
mkdir "$tmp/units"
sed "s|/usr/bin/vitrolan-server|$tmp/root/usr/bin/vitrolan-server|" "$unit" \
  >"$tmp/units/vitrolan-server@default.service"
systemd-analyze verify --man=no "$tmp/units/vitrolan-server@default.service" \
  >"$tmp/verify.txt" 2>&1 && [ ! -s "$tmp/verify.txt" ] ||
  { cat "$tmp/verify.txt"; fail "systemd-analyze verify"; }
grep -qx 'EnvironmentFile=-/etc/vitrolan-server/%i.conf' "$unit" || fail "instance settings"
grep -qx 'VITROLAN_PORT=8091' "$tmp/root/etc/vitrolan-server/default.conf" ||
  fail "the default instance's port"
# WantedBy only: the package enables nothing, `systemctl enable` does.
! grep -q '^Alias=\|^DefaultInstance=' "$unit" || fail "the unit enables an instance by itself"

cli="$tmp/root/usr/bin/vitrolan-cli"
HOME="$tmp/home" "$cli" generate "$tmp/sbirka.dtb" --records 25 --seed 3 >/dev/null
HOME="$tmp/home" "$cli" info "$tmp/sbirka.dtb" >"$tmp/info.txt" || fail "vitrolan-cli info"
grep -q '^Počet záznamů: 25$' "$tmp/info.txt" || fail "info does not count 25 records: $(cat "$tmp/info.txt")"
[ "$("$cli" --version)" = "vitrolan-cli 1.11" ] || fail "vitrolan-cli --version"
echo "packages $(basename "$app") and $(basename "$server"): lintian and hardening-check clean"
