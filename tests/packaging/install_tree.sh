#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: every file at its place, the desktop entry,
# the metainfo and the file type valid, and the installed programs working from there
# without writing into the prefix.
#   install_tree.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
first=""
cleanup() {
  [ -n "$first" ] && { kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; }
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# Each file at its place, and nothing of the build's tests and tools among the programs.
expected=(
  bin/vitrolan bin/vitrolan-cli bin/vitrolan-server bin/vitrolan-load
  share/vitrolan/znaky.dat share/vitrolan/aktualizace.pub
  share/applications/cz.halvorsk.vitrolan.desktop
  share/metainfo/cz.halvorsk.vitrolan.metainfo.xml
  share/mime/packages/halvorsk-vitrolan.xml
  share/icons/hicolor/scalable/apps/vitrolan.svg
  share/icons/hicolor/scalable/mimetypes/application-x-vitrolan-database.svg
  share/man/man1/vitrolan.1.gz share/man/man1/vitrolan-cli.1.gz
  share/man/man1/vitrolan-server.1.gz share/man/man1/vitrolan-load.1.gz
  share/doc/vitrolan/copyright share/doc/vitrolan/changelog.gz share/doc/vitrolan/README.md.gz
  share/doc/vitrolan-server/README.md.gz
  lib/systemd/system/vitrolan-server@.service etc/vitrolan-server/default.conf
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/vitrolan.png"
             "share/icons/hicolor/${size}x${size}/mimetypes/application-x-vitrolan-database.png")
done
for f in "${expected[@]}"; do [ -s "$prefix/$f" ] || fail "missing $f"; done
[ "$(ls "$prefix/bin" | tr '\n' ' ')" = "vitrolan vitrolan-cli vitrolan-load vitrolan-server " ] ||
  fail "unexpected programs: $(ls "$prefix/bin")"
for f in bin/vitrolan bin/vitrolan-cli bin/vitrolan-server bin/vitrolan-load; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done
file -b "$prefix/share/icons/hicolor/48x48/apps/vitrolan.png" | grep -q 'PNG image data, 48 x 48' ||
  fail "the 48x48 icon is no 48x48 PNG"
file -b "$prefix/share/icons/hicolor/256x256/mimetypes/application-x-vitrolan-database.png" |
  grep -q 'PNG image data, 256 x 256' || fail "the 256x256 file icon is no 256x256 PNG"
for page in vitrolan vitrolan-cli vitrolan-server vitrolan-load; do
  out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$out" ] || fail "man page $page: $out"
done

desktop-file-validate "$prefix/share/applications/cz.halvorsk.vitrolan.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/cz.halvorsk.vitrolan.metainfo.xml" \
  >/dev/null || fail "appstreamcli validate"
# Each screenshot the metainfo names is a picture of packaging/screenshots/ of its size.
src="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)<.*|\1 \2 \3|p' \
  "$prefix/share/metainfo/cz.halvorsk.vitrolan.metainfo.xml")"
[ "$(wc -l <<<"$shots")" -ge 2 ] || fail "the metainfo names fewer than two screenshots"
while read -r w h url; do
  png="$src/packaging/screenshots/${url##*/}"
  [[ "$url" == https://* ]] || fail "screenshot address $url"
  file -b "$png" | grep -q "PNG image data, $w x $h," || fail "screenshot $png is no $w x $h PNG"
done <<<"$shots"

# The file type and its program in a desktop's own data folder.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config"
export XDG_CURRENT_DESKTOP=GNOME PATH="$prefix/bin:$PATH"
mkdir -p "$XDG_DATA_HOME/applications"
"$prefix/bin/vitrolan-cli" generate "$tmp/sbirka.dtb" --records 40 --seed 7 >/dev/null
cp "$tmp/sbirka.dtb" "$tmp/bez-pripony"
echo "text" > "$tmp/text.txt"
xdg-mime install --mode user "$prefix/share/mime/packages/halvorsk-vitrolan.xml"
cp "$prefix/share/applications/cz.halvorsk.vitrolan.desktop" "$XDG_DATA_HOME/applications/"
update-desktop-database "$XDG_DATA_HOME/applications"
[ "$(xdg-mime query filetype "$tmp/sbirka.dtb")" = application/x-vitrolan-database ] ||
  fail "sbirka.dtb is $(xdg-mime query filetype "$tmp/sbirka.dtb")"
[ "$(xdg-mime query filetype "$tmp/bez-pripony")" = application/x-vitrolan-database ] ||
  fail "the header alone does not give the type"
[ "$(xdg-mime query filetype "$tmp/text.txt")" != application/x-vitrolan-database ] ||
  fail "a text file has the database type"
[ "$(xdg-mime query default application/x-vitrolan-database)" = cz.halvorsk.vitrolan.desktop ] ||
  fail "the database does not open with the program"

# The installed tool reads the delivered collation order from share/vitrolan: its
# sorted list differs from that of the same tool without the file.
"$prefix/bin/vitrolan-cli" info "$tmp/sbirka.dtb" >"$tmp/info.txt" || fail "vitrolan-cli info"
grep -q '^Počet záznamů: 40$' "$tmp/info.txt" || fail "info: $(cat "$tmp/info.txt")"
mkdir "$tmp/samotny"
cp "$prefix/bin/vitrolan-cli" "$tmp/samotny/"
"$prefix/bin/vitrolan-cli" list "$tmp/sbirka.dtb" --sort slNazev >"$tmp/s.txt"
"$tmp/samotny/vitrolan-cli" list "$tmp/sbirka.dtb" --sort slNazev >"$tmp/bez.txt"
"$build/bin/vitrolan-cli" list "$tmp/sbirka.dtb" --sort slNazev >"$tmp/build.txt"
[ -s "$tmp/s.txt" ] && cmp -s "$tmp/s.txt" "$tmp/build.txt" ||
  fail "the installed tool sorts otherwise than the build's own"
! cmp -s "$tmp/s.txt" "$tmp/bez.txt" || fail "the installed tool sorts as without znaky.dat"

# The installed program runs from the prefix and writes only below the user's folders.
before="$(find "$prefix" -printf '%p %s %T@\n' | sort)"
export QT_QPA_PLATFORM=offscreen USER="vitrolan-install-test-$$"
"$prefix/bin/vitrolan" "$tmp/sbirka.dtb" >/dev/null 2>&1 &
first=$!
data="$XDG_DATA_HOME/Halvorsk/Vitrolan 1/Users/vtln1_admin"
for _ in $(seq 1 100); do [ -d "$data" ] && break; sleep 0.1; done
[ -d "$data" ] || fail "the installed program did not create its data folder"
sleep 0.5
set +e
timeout 10 "$prefix/bin/vitrolan" "$tmp/bez-pripony" >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 0 ] || fail "the second start ended with $rc"
kill -0 "$first" || fail "the first instance is gone"
after="$(find "$prefix" -printf '%p %s %T@\n' | sort)"
[ "$before" = "$after" ] || fail "the program wrote into the prefix"
[ "$("$prefix/bin/vitrolan" --version)" = "Vitrolan 1.11" ] || fail "--version"
echo "installed tree complete and valid"
