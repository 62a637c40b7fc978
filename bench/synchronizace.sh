#!/usr/bin/env bash
# Times `vitrolan-cli sync` as whole processes against a vitrolan-server on loopback
# (SQLite store, the server's default limits): the first sync of a computer that sends
# a generated collection, a second computer's first sync that fetches it, an incremental
# sync of 10 edits each way and a run with nothing to do.
#   bench/synchronizace.sh [BUILD_FOLDER] [WORK_FOLDER] [RECORDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="${2:-$(mktemp -d)}"
pocet="${3:-100000}"
cli="$build/bin/vitrolan-cli"
server="$build/bin/vitrolan-server"
upravy="$build/bin/sync_bench_edits"
mkdir -p "$work"
rm -rf "$work/data" "$work"/a.dtb* "$work"/b.dtb*
# Each run of the program keeps its settings and key of secrets here, not in the user's home.
export HOME="$work/home"
mkdir -p "$HOME"

"$cli" generate "$work/a.dtb" --records "$pocet" --seed 42 >/dev/null
echo 'heslo-mereni' >"$work/heslo"
mkdir -p "$work/data"
"$server" user add mereni --data "$work/data" <"$work/heslo" >/dev/null

"$server" 0 --data "$work/data" --log-level warn >"$work/server.out" 2>"$work/server.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "Server se nespustil." >&2; exit 1; }
adresa="http://127.0.0.1:$port"

# Prints the wall time of one sync run in seconds, with its own summary line.
zmer() {
  local popis="$1" db="$2"
  shift 2
  local t0 t1 vystup
  t0="$(date +%s.%N)"
  vystup="$("$cli" sync "$db" --server "$adresa" --user mereni --heslo-soubor "$work/heslo" "$@")"
  t1="$(date +%s.%N)"
  printf '%7.2f s  %s (%s)\n' "$(echo "$t1 - $t0" | bc)" "$popis" "$vystup"
}

echo "== $pocet záznamů, $(du -m "$work/a.dtb" | cut -f1) MB =="
zmer "první synchronizace, odeslání (A)" "$work/a.dtb" --sloucit
zmer "první synchronizace nového počítače (B)" "$work/b.dtb"
"$upravy" "$work/a.dtb" 10
zmer "10 úprav, odeslání (A)" "$work/a.dtb"
zmer "10 úprav, stažení (B)" "$work/b.dtb"
zmer "nic k synchronizaci (A)" "$work/a.dtb"
