#!/usr/bin/env bash
# The server's load test on this machine: starts vitrolan-server on SQLite and then on
# PostgreSQL, runs vitrolan-load against each (logins alone, the mixed load, then the
# mixed load beside slow clients and idle connections, then the sync of --accounts
# computers) and stops everything again.
# Loopback only; bounded by request count and time.
#
#   run.sh [--bin DIR] [--connections N] [--seconds S] [--requests N] [--threads N]
#          [--db-connections N] [--slow N] [--idle N] [--postgres URI_FILE]
#          [--accounts N] [--sqlite-only] [--smoke]
#
# Without --postgres it starts a throwaway PostgreSQL cluster that flushes every commit
# to disk, as a real one does (scripts/pg-cluster.sh --durable). --smoke is a run of
# seconds that only proves the whole chain works (the tests run it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/build/bin"
connections=64
seconds=20
requests=2000000
threads=16
db_connections=16
slow=40
idle=2000
accounts=1000
sqlite_only=0
cluster_file=""
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --connections) connections="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --requests) requests="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    --db-connections) db_connections="$2"; shift 2 ;;
    --slow) slow="$2"; shift 2 ;;
    --idle) idle="$2"; shift 2 ;;
    --postgres) cluster_file="$2"; shift 2 ;;
    --accounts) accounts="$2"; shift 2 ;;
    --sqlite-only) sqlite_only=1; shift ;;
    --smoke) connections=4; seconds=2; requests=1500; threads=4; db_connections=4; slow=4; idle=100; accounts=20; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

work="$(mktemp -d)"
pid=""
uri=""
database=""
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$database" ]; then psql "$uri" -qc "DROP DATABASE IF EXISTS $database WITH (FORCE)" >/dev/null 2>&1 || true; fi
  if [ -z "$cluster_file" ] && [ -d "$work/pgstate" ]; then bash "$root/scripts/pg-cluster.sh" stop "$work/pgstate" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the server with the given name and options; sets pid and port.
start_server() {
  local name="$1"
  shift
  # The normal load comes from one address: no cap on its connections.
  "$bin/vitrolan-server" 0 --data "$work/$name" --rate-limit 0 --connections-per-address 0 \
    --threads "$threads" "$@" \
    >"$work/$name.out" 2>"$work/$name.log" &
  pid=$!
  for _ in $(seq 1 300); do
    port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/$name.out")"
    [ -n "$port" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the server did not start:" >&2
  cat "$work/$name.log" >&2
  exit 1
}

stop_server() {
  kill -TERM "$pid"
  wait "$pid"
  pid=""
}

status=0
phase() {
  echo "-- $*"
  # A seed of its own: titles of one phase never meet those of an earlier one.
  "$bin/vitrolan-load" --port "$port" --connections "$connections" --seconds "$seconds" \
    --requests "$requests" --seed "$(date +%N | sed 's/^0*//;s/^$/1/')" --mix "$@" || status=1
}

phases() {
  phase login
  phase mixed
  phase mixed --slow "$slow" --idle "$idle"
  phase sync --accounts "$accounts"
}

# The sync phase's accounts zatez1..N (password "zatez"), made as an operator does, four
# at a time; the first alone, as it makes the tables.
make_accounts() {
  local name="$1"
  shift
  echo "-- $accounts accounts"
  echo zatez | "$bin/vitrolan-server" user add zatez1 --data "$work/$name" "$@" >/dev/null
  seq 2 "$accounts" | xargs -P 4 -I{} sh -c 'n="$1"; shift; echo zatez | "$0" user add "zatez$n" "$@" >/dev/null' \
    "$bin/vitrolan-server" {} --data "$work/$name" "$@"
}

echo "== SQLite"
make_accounts sqlite
start_server sqlite
phases
stop_server
[ "$sqlite_only" -eq 1 ] && exit "$status"

echo "== PostgreSQL"
if [ -n "$cluster_file" ]; then
  uri="$(cat "$cluster_file")"
else
  uri="$(bash "$root/scripts/pg-cluster.sh" start "$work/pgstate" --durable)"
fi
database="vtln_load_$$"
psql "$uri" -qc "CREATE DATABASE $database ENCODING 'UTF8' TEMPLATE template0" >/dev/null
make_accounts postgresql --database "${uri%/*}/$database"
start_server postgresql --database "${uri%/*}/$database" --db-connections "$db_connections"
phases
stop_server
exit "$status"
