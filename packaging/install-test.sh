#!/usr/bin/env bash
# Installs the two packages into a clean Debian 12 root (debootstrap, no container) as
# a user would, checks what they set up, and removes and purges them again:
#   install-test.sh [DEB_DIR]         the packages of DEB_DIR (default build-deb)
#   install-test.sh --from-source     the README's "Installing" steps verbatim inside
#                                     the root: scripts/package.sh, then apt-get install
# Run it by hand as root; it needs the network to the Debian mirror (VTLN_MIRROR,
# default http://deb.debian.org/debian) and takes some minutes (--from-source: the
# whole build, without ccache). The root is made below /var/tmp and deleted at the
# end; VTLN_KEEP_ROOT=1 keeps it for a look. The server is started once the way its
# unit starts it, on the port of its instance "default" (8091; VTLN_TEST_PORT=N takes
# another when that one is taken on this machine).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
mirror="${VTLN_MIRROR:-http://deb.debian.org/debian}"
from_source=0
debs="$repo/build-deb"
case "${1:-}" in
  --from-source) from_source=1 ;;
  "") ;;
  *) debs="$(cd "$1" && pwd)" ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "install-test.sh: run it as root (debootstrap, chroot)" >&2; exit 2; }
if [ "$from_source" -eq 0 ]; then
  ls "$debs"/vitrolan_*.deb "$debs"/vitrolan-server_*.deb >/dev/null ||
    { echo "install-test.sh: no packages in $debs (bash scripts/package.sh)" >&2; exit 2; }
fi
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap

root="$(mktemp -d /var/tmp/vitrolan-root.XXXXXX)"
chmod 0755 "$root"  # the root's own users (_apt, man, vitrolan) enter it too
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  umount "$root/dev/pts" 2>/dev/null || true
  umount "$root/proc" 2>/dev/null || true
  if [ "${VTLN_KEEP_ROOT:-0}" = 1 ]; then echo "root kept: $root"; else rm -rf "$root"; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== $*"; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive CI=true "$@"; }

step "debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log"; fail "debootstrap"; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount -t devpts devpts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 0755 "$root/usr/sbin/policy-rc.d"
in_root apt-get update -qq

if [ "$from_source" -eq 1 ]; then
  step "the README's steps in the root: bash scripts/package.sh"
  mkdir -p "$root/root/vitrolan"
  (cd "$repo" && git ls-files -co --exclude-standard -z | tar --null -T - -c) |
    tar -x -C "$root/root/vitrolan"
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} bash -c 'cd /root/vitrolan && bash scripts/package.sh' </dev/null || fail "scripts/package.sh"
  dir=/root/vitrolan/build-deb
else
  mkdir -p "$root/root/debs"
  cp "$debs"/vitrolan_*.deb "$debs"/vitrolan-server_*.deb "$root/root/debs/"
  dir=/root/debs
fi

step "apt-get install ./vitrolan_*.deb"
# A desktop's own helpers, which register the file type and the desktop entry through
# their triggers.
in_root apt-get install -y -qq --no-install-recommends shared-mime-info desktop-file-utils >/dev/null
in_root bash -c "cd $dir/.. && apt-get install -y -qq ./$(basename "$dir")/vitrolan_*.deb" >/dev/null ||
  fail "installing vitrolan"
[ -f "$root/usr/share/mime/application/x-vitrolan-database.xml" ] || fail "the file type is not registered"
grep -q '^application/x-vitrolan-database=cz.halvorsk.vitrolan.desktop' \
  "$root/usr/share/applications/mimeinfo.cache" || fail "the desktop entry is not registered"
[ "$(in_root vitrolan --version)" = "Vitrolan 1.11" ] || fail "vitrolan --version"
grep -q '^katalog' <<<"$(in_root dpkg-query -W -f='${Description-cs}' vitrolan)" ||
  fail "dpkg keeps no Czech description"
[ "$(in_root vitrolan-cli --version)" = "vitrolan-cli 1.11" ] || fail "vitrolan-cli --version"
set +e
in_root vitrolan 2>"$root/tmp/err.txt"
rc=$?
set -e
[ "$rc" -eq 2 ] && grep -q 'grafické prostředí' "$root/tmp/err.txt" ||
  fail "vitrolan without a display: $rc $(cat "$root/tmp/err.txt")"
in_root vitrolan-cli generate /tmp/sbirka.dtb --records 30 --seed 1 >/dev/null
grep -q '^Počet záznamů: 30$' <<<"$(in_root vitrolan-cli info /tmp/sbirka.dtb)" || fail "vitrolan-cli info"
# The program with every library and plugin it loads: it shows its window (offscreen)
# and keeps running until stopped.
in_root env QT_QPA_PLATFORM=offscreen HOME=/tmp/home vitrolan /tmp/sbirka.dtb >/dev/null 2>&1 &
app_pid=$!
sleep 5
kill -0 "$app_pid" 2>/dev/null || fail "vitrolan ended by itself"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
[ -d "$root/tmp/home/.local/share/Halvorsk/Vitrolan 1/Users" ] || fail "vitrolan made no data folder"

step "apt-get install ./vitrolan-server_*.deb"
# systemd and man-db only to check the unit as systemd reads it, with its man page.
in_root apt-get install -y -qq --no-install-recommends systemd man-db >/dev/null
in_root bash -c "cd $dir/.. && apt-get install -y -qq ./$(basename "$dir")/vitrolan-server_*.deb" \
  >/dev/null || fail "installing vitrolan-server"
grep -q ':/var/lib/vitrolan-server:/usr/sbin/nologin$' <<<"$(in_root getent passwd vitrolan)" ||
  fail "system user: $(in_root getent passwd vitrolan)"
owner="$(in_root stat -c '%U:%G %a' /var/lib/vitrolan-server)"
[ "$owner" = "vitrolan:vitrolan 700" ] || fail "data folder: $owner"
in_root systemd-analyze verify vitrolan-server@default.service >"$root/tmp/verify.txt" 2>&1 &&
  [ ! -s "$root/tmp/verify.txt" ] || fail "systemd-analyze verify: $(cat "$root/tmp/verify.txt")"
[ "$(in_root systemctl is-enabled vitrolan-server@default.service || true)" = disabled ] ||
  fail "the unit is enabled after installing"
in_root systemctl enable vitrolan-server@default.service 2>/dev/null
[ -L "$root/etc/systemd/system/multi-user.target.wants/vitrolan-server@default.service" ] ||
  fail "systemctl enable vitrolan-server@default"
# The server as the unit starts it: its user, its port from default.conf, its folder.
# shellcheck disable=SC1091
port="$(. "$root/etc/vitrolan-server/default.conf" && echo "$VITROLAN_PORT")"
# The root shares this machine's network: another server on the port would answer.
port="${VTLN_TEST_PORT:-$port}"
! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null ||
  fail "port $port is taken on this machine: VTLN_TEST_PORT=N picks another"
in_root runuser -u vitrolan -- /usr/bin/vitrolan-server "$port" --data /var/lib/vitrolan-server \
  >"$root/tmp/server.txt" 2>&1 &
server_pid=$!
ok=0
for _ in $(seq 50); do
  if in_root bash -c "exec 3<>/dev/tcp/127.0.0.1/$port && printf 'GET /health HTTP/1.0\r\n\r\n' >&3 &&
      head -n 1 <&3" 2>/dev/null | grep -q ' 200 '; then ok=1; break; fi
  sleep 0.2
done
[ "$ok" -eq 1 ] && grep -q "^listening on 127.0.0.1:$port" "$root/tmp/server.txt" ||
  fail "the server does not answer on $port: $(cat "$root/tmp/server.txt")"
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
owner="$(in_root stat -c '%U %a' /var/lib/vitrolan-server/signing.key)"
[ "$owner" = "vitrolan 600" ] || fail "signing key: $owner"

step "apt-get remove, then purge"
in_root apt-get remove -y -qq vitrolan vitrolan-server >/dev/null
for f in usr/bin/vitrolan usr/bin/vitrolan-server usr/share/mime/application/x-vitrolan-database.xml \
         lib/systemd/system/vitrolan-server@.service; do
  [ ! -e "$root/$f" ] || fail "$f is left after removing"
done
! grep -q vitrolan "$root/usr/share/applications/mimeinfo.cache" || fail "the desktop entry is left"
[ -f "$root/etc/vitrolan-server/default.conf" ] || fail "removing took the settings"
# vitrolan has no files of its own left to purge; dpkg forgot it when removing.
in_root apt-get purge -y -qq vitrolan-server >/dev/null
[ ! -e "$root/etc/vitrolan-server" ] && [ ! -e "$root/var/lib/vitrolan-server" ] ||
  fail "purging left /etc/vitrolan-server or /var/lib/vitrolan-server"
[ ! -L "$root/etc/systemd/system/multi-user.target.wants/vitrolan-server@default.service" ] ||
  fail "purging left the enabled instance"
! in_root dpkg -l vitrolan vitrolan-server 2>/dev/null | grep -q '^[ir]' || fail "dpkg still lists them"
echo "clean root: installed, registered, started, removed and purged"
