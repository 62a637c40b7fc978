#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on a free port of 127.0.0.1, for the server's tests and
# its load test. Nothing needs to run beforehand.
#
#   pg-cluster.sh start STATE [--durable]   start; prints the connection URI
#   pg-cluster.sh stop STATE                stop and delete everything it made
#
# STATE is a folder of our own: it keeps the URI ("uri") and where the cluster lives.
# The cluster itself goes to a temporary folder that the server's user can enter, and
# runs as the "postgres" user when this is run as root (PostgreSQL refuses root).
# Without --durable the cluster skips every flush to disk, which is what tests want.
set -euo pipefail

cmd="${1:-}"
state="${2:-}"
[ -n "$cmd" ] && [ -n "$state" ] || { echo "usage: $0 start|stop STATE [--durable]" >&2; exit 2; }
durable=0
[ "${3:-}" = "--durable" ] && durable=1

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server binaries not found (package postgresql)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_cluster() {
  [ -f "$state/data" ] || return 0
  local data
  data="$(cat "$state/data")"
  if [ -d "$data/pgdata" ]; then
    as_owner "$bindir/pg_ctl" -D "$data/pgdata" -m fast -w -t 30 stop >/dev/null 2>&1 || true
  fi
  rm -rf "$data"
  rm -f "$state/data" "$state/uri"
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

case "$cmd" in
  stop)
    stop_cluster
    ;;
  start)
    mkdir -p "$state"
    stop_cluster  # what an interrupted run left behind
    data="$(mktemp -d /tmp/vtln-pg.XXXXXX)"
    echo "$data" >"$state/data"
    chmod 755 "$data"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$data"
    as_owner "$bindir/initdb" -D "$data/pgdata" -U vtln --auth=trust -E UTF8 --locale=C.UTF-8 \
      --no-sync >"$data/initdb.log" 2>&1 || { cat "$data/initdb.log" >&2; exit 1; }
    settings="-c listen_addresses=127.0.0.1 -c unix_socket_directories='' -c max_connections=300"
    if [ "$durable" -eq 0 ]; then
      settings="$settings -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    fi
    for attempt in 1 2 3 4 5; do
      port="$(free_port)"
      if as_owner "$bindir/pg_ctl" -D "$data/pgdata" -l "$data/server.log" -w -t 60 \
        -o "$settings -c port=$port" start >/dev/null 2>&1; then
        echo "postgresql://vtln@127.0.0.1:$port/postgres" | tee "$state/uri"
        exit 0
      fi
    done
    cat "$data/server.log" >&2 || true
    exit 1
    ;;
  *)
    echo "usage: $0 start|stop STATE [--durable]" >&2
    exit 2
    ;;
esac
