#!/usr/bin/env bash
# Times vitrolan-cli list and search as whole processes against sqlite3 doing the same
# sort by title and the same LIKE search over the seven searched fields, on the SQLite
# export of the same database. For the generator's 100 000 records and for texts twice
# as long (--text-factor 2). Needs hyperfine and sqlite3.
#   bench/cli_proti_sqlite.sh [BUILD_FOLDER] [WORK_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="${2:-$(mktemp -d)}"
cli="$build/bin/vitrolan-cli"
hledany="zahrada"
pole="Nazev PuvodniNazev Interpret Popis Poznamka Jazyk ZemePuvodu"
like=""
for p in $pole; do
  like+="${like:+ OR }$p LIKE '%$hledany%'"
done
seznam="SELECT ID, Nazev, PuvodniNazev FROM zaznamy WHERE Smazano = 0 AND NaSeznamuPrani = 0 ORDER BY Nazev;"
hledani="SELECT ID, Nazev, PuvodniNazev FROM zaznamy WHERE Smazano = 0 AND ($like);"

for k in 1 2; do
  db="$work/bench$k.dtb"
  sq="$work/bench$k.sqlite"
  [ -f "$db" ] || "$cli" generate "$db" --records 100000 --seed 42 --text-factor "$k"
  [ -f "$sq" ] || "$cli" export "$db" --format sqlite "$sq"
  echo "== texty ×$k: $(du -m "$db" | cut -f1) MB =="
  hyperfine -N -w 1 -r 5 --export-json "$work/vysledky$k.json" \
    -n "cat (čtení souboru)" "cat $db" \
    -n "vitrolan-cli list" "$cli list $db" \
    -n "sqlite3 ORDER BY Nazev" "sqlite3 $sq \"$seznam\"" \
    -n "vitrolan-cli search" "$cli search $db $hledany" \
    -n "sqlite3 LIKE" "sqlite3 $sq \"$hledani\""
  # The ratios the targets speak of (at most 2).
  python3 - "$work/vysledky$k.json" <<'PY'
import json, sys
t = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print("list / sqlite3 ORDER BY: %.1f" % (t["vitrolan-cli list"] / t["sqlite3 ORDER BY Nazev"]))
print("search / sqlite3 LIKE:   %.1f" % (t["vitrolan-cli search"] / t["sqlite3 LIKE"]))
PY
done
