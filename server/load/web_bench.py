#!/usr/bin/python3
"""The web view's speed at scale: starts vitrolan-server (SQLite, or PostgreSQL with
--database URI), pushes a collection of N records (default 100 000) through the sync
routes, signs in, and asks for list pages (first, middle and last page; every sort;
type, category and lent filters) and searches (one and two words, with and without
accents, rare and common), a few thousand requests in all, from several threads.
The server's own time of each request is read from its log (ms=...), so the figures
are server time; the client's round trip is printed beside them.

usage: web_bench.py SERVER_EXE [--records N] [--requests N] [--database URI]"""

import argparse
import json
import random
import re
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request
import shutil

WORDS = ("kůň žluťoučký píseň láska noc den řeka hora město vesnice zima léto podzim jaro "
         "okno dům cesta hvězda měsíc slunce moře les pole zahrada stín světlo ticho hudba "
         "tanec příběh babička dědeček kočka pes ptáček srdce oheň voda vítr bouře duha").split()
NAMES = ("Jan Svěrák;Božena Němcová;Karel Gott;Hana Hegerová;Olympic;Jiří Menzel;Věra Chytilová;"
         "Jaroslav Hašek;Karel Čapek;Bohumil Hrabal;Marta Kubišová;Waldemar Matuška").split(";")


def record(rnd, n):
    title = " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(1, 4))).capitalize()
    return {"Typ": 1 + n % 3, "Nazev": "%s %d" % (title, n), "PuvodniNazev": "",
            "Interpret": rnd.choice(NAMES), "DatumVydani": "%04d-01-01" % rnd.randint(1950, 2024),
            "Vytvoreno": "2024-%02d-%02d 10:00:00" % (1 + n % 12, 1 + n % 28), "Smazano": False,
            "Pujceno": n % 50 == 0, "Kategorie": [["Komedie", "Drama", "Rock", "Pohádky"][n % 4]],
            "Obaly": [], "Popis": "Popis záznamu číslo %d, aby dokument měl obvyklou délku." % n}


def call(base, method, path, body=None, token=None, headers=None):
    data = None if body is None else json.dumps(body).encode()
    req = urllib.request.Request(base + path, data=data, method=method, headers=headers or {})
    if data is not None:
        req.add_header("Content-Type", "application/json")
    if token:
        req.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(req) as r:
        return r.status, r.headers, r.read()


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))] if s else 0.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("server")
    ap.add_argument("--records", type=int, default=100000)
    ap.add_argument("--requests", type=int, default=3000)
    ap.add_argument("--database", default="")
    ap.add_argument("--keep", default="", help="a data folder kept for the next run (SQLite)")
    a = ap.parse_args()
    data = a.keep or tempfile.mkdtemp(prefix="vitrolan-webbench-")
    db = ["--database", a.database] if a.database else []
    fresh = subprocess.run([a.server, "user", "add", "jana", "--data", data] + db, input="heslo\n",
                           text=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    log = open(data + "/server.log", "w+")
    proc = subprocess.Popen([a.server, "0", "--data", data, "--rate-limit", "0"] + db,
                            stdout=subprocess.PIPE, stderr=log, text=True)
    port = None
    for line in proc.stdout:
        if line.startswith("listening on 127.0.0.1:"):
            port = int(line.rsplit(":", 1)[1])
            break
    base = "http://127.0.0.1:%d" % port
    try:
        _, _, body = call(base, "POST", "/sync/v1/prihlaseni",
                          {"ucet": "jana", "heslo": "heslo", "zarizeni": "bench"})
        token = json.loads(body)["token"]
        rnd = random.Random(7)
        start = time.time()
        for first in range(0, a.records if fresh else 0, 1000):
            changes = [{"druh": "zaznam", "id": "%032x" % n, "zaklad": 0, "smazano": False,
                        "data": record(rnd, n)} for n in range(first, min(a.records, first + 1000))]
            call(base, "POST", "/sync/v1/zmeny", {"zmeny": changes}, token)
        print("pushed %d records in %.1f s" % (a.records, time.time() - start))
        req = urllib.request.Request(base + "/sbirka/prihlaseni", data=b"ucet=jana&heslo=heslo",
                                     method="POST")
        opener = urllib.request.build_opener(NoRedirect)
        try:
            opener.open(req)
        except urllib.error.HTTPError as e:
            cookie = e.headers["Set-Cookie"].split(";")[0]
        pages = a.records // 50
        lists = ["", "?strana=2", "?strana=%d" % (pages // 2), "?strana=%d" % pages,
                 "?razeni=rok", "?razeni=rok-sestupne&strana=100", "?razeni=pridano",
                 "?razeni=nazev-sestupne", "?typ=v", "?typ=k&razeni=rok&strana=50",
                 "?kategorie=Drama", "?pujceno=ano", "?typ=a&kategorie=Rock&strana=20"]
        searches = ["kun", "KŮŇ", "zlutoucky", "píseň láska", "babicka noc", "svěrák",
                    "hrabal ticho", "Karel", "hvězda měsíc slunce", "duha 123", "xyzzy",
                    "les&strana=20", "a", "měs&razeni=rok"]
        work = [("list", "/sbirka/" + l) for l in lists] + \
               [("search", "/sbirka/?q=" + urllib.parse.quote(s, safe="&=")) for s in searches]
        client = {"list": [], "search": []}
        by_path = {}
        lock = threading.Lock()
        todo = [work[i % len(work)] for i in range(a.requests)]
        rnd.shuffle(todo)

        def worker(part):
            for kind, path in part:
                t = time.time()
                call(base, "GET", path, headers={"Cookie": cookie})
                with lock:
                    client[kind].append(1000 * (time.time() - t))
                    by_path.setdefault(path, []).append(1000 * (time.time() - t))

        threads = [threading.Thread(target=worker, args=(todo[i::4],)) for i in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        time.sleep(0.5)
        log.flush()
        log.seek(0)
        server = {"list": [], "search": []}
        for line in log:
            m = re.search(r"path=(\S+) status=200 .* ms=([0-9.]+)", line)
            if m and m.group(1) == "/sbirka/":
                server.setdefault("all", []).append(float(m.group(2)))
        allms = server.get("all", [])
        print("store: %s, records: %d, requests: %d (4 at a time)" %
              ("postgresql" if a.database else "sqlite", a.records, len(allms)))
        print("server time, all list and search pages: p50 %.2f ms, p99 %.2f ms, max %.2f ms" %
              (percentile(allms, 50), percentile(allms, 99), max(allms)))
        for kind in ("list", "search"):
            v = client[kind]
            print("client round trip, %s: p50 %.2f ms, p99 %.2f ms (%d)" %
                  (kind, percentile(v, 50), percentile(v, 99), len(v)))
        slowest = sorted(by_path.items(), key=lambda kv: -percentile(kv[1], 50))[:5]
        for path, v in slowest:
            print("  slowest: %s p50 %.2f ms" % (path, percentile(v, 50)))
        worst = sorted(by_path.items(), key=lambda kv: -max(kv[1]))[:3]
        for path, v in worst:
            print("  longest once: %s %.2f ms" % (path, max(v)))
    finally:
        proc.terminate()
        proc.wait(30)
        if not a.keep:
            shutil.rmtree(data, ignore_errors=True)


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args):
        return None


if __name__ == "__main__":
    main()
