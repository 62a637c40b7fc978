#!/usr/bin/python3
"""The web view in a real browser: starts vitrolan-server on loopback, pushes a small
collection through the sync routes, and drives headless Chromium with Selenium: signs
in, searches as one types and with the form (with and without accents), opens a
record, looks at the loans, makes a shared link and follows it, checks the texts, and
saves screenshots at phone (360 px) and desktop (1280 px) width.

usage: web_browser_test.py SERVER_EXE [SHOTS_DIR]
Exits with 77 (skipped) when Chromium, its driver or Selenium is missing."""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import zlib
import hashlib

SKIP = 77


def skip(why):
    print("skipped: " + why)
    sys.exit(SKIP)


try:
    from selenium import webdriver
    from selenium.common.exceptions import NoAlertPresentException, WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    skip("python3-selenium is not installed")

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
DRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
if not (os.path.exists(CHROMIUM) and os.path.exists(DRIVER)):
    skip("chromium or chromium-driver is not installed")


def png(width, height, rgb):
    """A plain PNG picture of one colour with a darker frame."""
    dark = tuple(c // 2 for c in rgb)
    rows = b""
    for y in range(height):
        row = b"\x00"
        for x in range(width):
            edge = x < 3 or y < 3 or x >= width - 3 or y >= height - 3
            row += bytes(dark if edge else rgb)
        rows += row

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Server:
    def __init__(self, exe, data):
        self.exe, self.data = exe, data
        self.proc = subprocess.Popen([exe, "0", "--data", data], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        self.port = None
        for line in self.proc.stdout:
            if line.startswith("listening on 127.0.0.1:"):
                self.port = int(line.rsplit(":", 1)[1])
                break
        if self.port is None:
            raise SystemExit("the server did not start")
        self.base = "http://127.0.0.1:%d" % self.port

    def call(self, method, path, body=None, token=None, kind="application/json"):
        data = body if isinstance(body, bytes) or body is None else json.dumps(body).encode()
        req = urllib.request.Request(self.base + path, data=data, method=method)
        req.add_header("Content-Type", kind)
        if token:
            req.add_header("Authorization", "Bearer " + token)
        with urllib.request.urlopen(req) as r:
            return json.loads(r.read() or b"{}")

    def stop(self):
        self.proc.terminate()
        self.proc.wait(10)


def record(typ, nazev, puvodni, interpret, rok, extra=None):
    r = {"Typ": typ, "Nazev": nazev, "PuvodniNazev": puvodni, "Interpret": interpret,
         "DatumVydani": "%04d-01-01" % rok, "Vytvoreno": "2024-02-%02d 10:00:00" % (1 + rok % 27),
         "Smazano": False, "Pujceno": False, "Kategorie": [], "Obaly": [], "Popis": ""}
    r.update(extra or {})
    return r


def collection(thumb, cover):
    films = [
        ("Pelíšky", "Cosy Dens", "Jan Hřebejk", 1999),
        ("Kolja", "Kolya", "Jan Svěrák", 1996),
        ("Obecná škola", "The Elementary School", "Jan Svěrák", 1991),
        ("Limonádový Joe aneb Koňská opera", "Lemonade Joe", "Oldřich Lipský", 1964),
        ("Marketa Lazarová", "", "František Vláčil", 1967),
    ]
    music = [
        ("Žluté kvítí", "", "Olympic", 1993),
        ("Dej mi víc své lásky", "", "Olympic", 1968),
        ("Kůň bílý", "", "Hana Hegerová", 1974),
        ("<script>alert('x')</script>", "", "Zkouška & spol.", 2001),
    ]
    books = [
        ("Babička", "", "Božena Němcová", 1855),
        ("Osudy dobrého vojáka Švejka", "", "Jaroslav Hašek", 1923),
        ("Saturnin", "", "Zdeněk Jirotka", 1942),
    ]
    docs = []
    n = 0
    for typ, group in ((2, films), (1, music), (3, books)):
        for nazev, puvodni, interpret, rok in group:
            n += 1
            extra = {"Kategorie": ["Komedie"] if n in (1, 2, 4, 12) else []}
            if n in (1, 6, 10):
                extra["Obaly"] = [{"Soubor": "obal.png", "Nahled": thumb, "Obrazek": cover,
                                   "Nazev": "Přední strana", "Poznamka": ""}]
            if n == 1:
                extra.update({"Pujceno": True, "PorizovaciCena": 29900, "Poznamka": "dárek od Evy",
                              "Popis": "Komedie o dvou rodinách v jednom domě v roce 1968.",
                              "VideoInfo": {"Delka": 115, "Barevny": True, "Scenar": "Petr Jarchovský",
                                            "Postavy": [{"Herec": "Miroslav Donutil", "Postava": "Šebek",
                                                         "HlavniRole": True, "TypPostavy": 0},
                                                        {"Herec": "Jiří Kodet", "Postava": "Kraus",
                                                         "HlavniRole": True, "TypPostavy": 0}],
                                            "Media": []}})
            if n == 6:
                extra["AudioInfo"] = {"Vydavatel": "Supraphon", "Media": [
                    {"Oznaceni": "CD 1", "Nazev": "", "Stopy": [
                        {"Cislo": 1, "Nazev": "Žluté kvítí", "Interpret": "Olympic",
                         "DelkaMinuty": 3, "DelkaSekundy": 41},
                        {"Cislo": 2, "Nazev": "Jasná zpráva", "Interpret": "Olympic",
                         "DelkaMinuty": 4, "DelkaSekundy": 2}]}]}
            docs.append(("%032x" % n, record(typ, nazev, puvodni, interpret, rok, extra)))
    for i in range(60):
        n += 1
        docs.append(("%032x" % n, record(1, "Deska %02d" % i, "", "Různí interpreti", 1980 + i % 30)))
    return docs


class Check:
    def __init__(self):
        self.failures = []

    def that(self, ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            self.failures.append(what)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    exe = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    data = tempfile.mkdtemp(prefix="vitrolan-web-")
    subprocess.run([exe, "user", "add", "jana", "--data", data], input="heslo jany\n",
                   text=True, check=True, stdout=subprocess.DEVNULL)
    server = Server(exe, data)
    check = Check()
    driver = None
    try:
        token = server.call("POST", "/sync/v1/prihlaseni",
                            {"ucet": "jana", "heslo": "heslo jany", "zarizeni": "test"})["token"]
        thumb_png, cover_png = png(48, 64, (49, 106, 197)), png(300, 400, (197, 58, 49))
        hashes = []
        for pic in (thumb_png, cover_png):
            h = hashlib.sha256(pic).hexdigest()
            server.call("PUT", "/sync/v1/obaly/" + h, pic, token, "application/octet-stream")
            hashes.append(h)
        changes = [{"druh": "zaznam", "id": i, "zaklad": 0, "smazano": False, "data": d}
                   for i, d in collection(*hashes)]
        changes.append({"druh": "vypujcka", "id": "%032x" % 999, "zaklad": 0, "smazano": False,
                        "data": {"Typ": 2, "Nazev": "Pelíšky", "CeleJmeno": "Eva Nováková",
                                 "PujcenoDne": "2024-01-05 00:00:00",
                                 "MaVratitDne": "2024-02-05 00:00:00", "Vraceno": False}})
        server.call("POST", "/sync/v1/zmeny", {"zmeny": changes}, token)

        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    "--lang=cs", "--hide-scrollbars", "--force-device-scale-factor=1"):
            options.add_argument(arg)
        driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        driver.set_page_load_timeout(20)
        wait = WebDriverWait(driver, 10)

        def shot(name, width):
            if not shots:
                return
            driver.set_window_size(width, 900)
            height = driver.execute_script("return document.documentElement.scrollHeight")
            driver.set_window_size(width, min(max(height, 600), 4000))
            driver.save_screenshot(os.path.join(shots, name))
            driver.set_window_size(1280, 900)

        def follow(element):
            """Clicks a link or button and waits for the next page."""
            old = driver.find_element(By.TAG_NAME, "html")
            element.click()

            def gone(_):
                # Chromium answers for a page that went away mid-question either "stale
                # element" or "node does not belong to the document": both mean it is gone.
                try:
                    old.is_enabled()
                    return False
                except WebDriverException:
                    return True

            wait.until(gone)

        def text():
            return driver.find_element(By.TAG_NAME, "body").text

        def count():
            return driver.find_element(By.CSS_SELECTOR, "#vysledky .pocet").text

        driver.set_window_size(1280, 900)
        driver.get(server.base + "/sbirka/")
        check.that(driver.current_url.endswith("/sbirka/prihlaseni"), "without a session: the login page")
        check.that("Přihlášení ke sbírce" in text(), "login page in Czech")
        shot("prihlaseni-360.png", 360)
        driver.find_element(By.ID, "ucet").send_keys("jana")
        driver.find_element(By.ID, "heslo").send_keys("spatne heslo")
        follow(driver.find_element(By.CSS_SELECTOR, "form.prihlaseni button"))
        check.that("Nesprávný účet nebo heslo." in text(), "a wrong password is refused")
        driver.find_element(By.ID, "heslo").send_keys("heslo jany")
        follow(driver.find_element(By.CSS_SELECTOR, "form.prihlaseni button"))
        wait.until(lambda d: d.current_url.endswith("/sbirka/"))
        check.that("Moje sbírka" in text(), "signed in: the collection")
        check.that(count() == "Nalezeno: 72 záznamů", "the count: " + count())
        items = driver.find_elements(By.CSS_SELECTOR, "ul.zaznamy li")
        check.that(len(items) == 50, "one page holds 50 records (%d)" % len(items))
        check.that("<script>alert('x')</script>" in text(), "a title with <script> shows as text")
        try:
            driver.switch_to.alert
            check.that(False, "the title's script ran")
        except NoAlertPresentException:
            check.that(True, "the title's script did not run")
        thumbs = driver.find_elements(By.CSS_SELECTOR, "img.nahled")
        loaded = [t for t in thumbs if driver.execute_script("return arguments[0].naturalWidth", t) > 0]
        check.that(len(thumbs) >= 1 and len(loaded) == len(thumbs), "thumbnails load (%d of %d)" % (len(loaded), len(thumbs)))
        shot("seznam-1280.png", 1280)
        shot("seznam-360.png", 360)

        # Search as one types, without accents and in capitals.
        q = driver.find_element(By.ID, "q")
        q.send_keys("PELISKY")
        wait.until(lambda d: count() == "Nalezeno: 1 záznam")
        check.that(count() == "Nalezeno: 1 záznam", "typing PELISKY finds Pelíšky")
        check.that("Pelíšky" in text() and "Kolja" not in text(), "only Pelíšky listed")
        q.clear()
        q.send_keys("sverak")
        wait.until(lambda d: count() == "Nalezeno: 2 záznamy")
        check.that(True, "typing sverak finds both Svěrák films")
        shot("hledani-360.png", 360)
        # The form without the script: accents typed, the button pressed.
        driver.get(server.base + "/sbirka/?q=" + urllib.parse.quote("kůň"))
        check.that(count() == "Nalezeno: 1 záznam" and "Kůň bílý" in text(), "kůň finds Kůň bílý")
        driver.get(server.base + "/sbirka/?q=" + urllib.parse.quote("joe KOŇSKÁ"))
        check.that(count() == "Nalezeno: 1 záznam" and "Koňská opera" in text(), "two words: " + count())
        driver.get(server.base + "/sbirka/?typ=k&razeni=rok")
        names = [e.text for e in driver.find_elements(By.CSS_SELECTOR, "ul.zaznamy .nazev")]
        check.that(names == ["Babička", "Osudy dobrého vojáka Švejka", "Saturnin"], "books by year: %s" % names)
        driver.get(server.base + "/sbirka/?pujceno=ano")
        check.that(count() == "Nalezeno: 1 záznam", "lent filter")

        # A record with every part.
        driver.get(server.base + "/sbirka/?q=pelisky")
        follow(driver.find_element(By.CSS_SELECTOR, "a.zaznam"))
        body = text()
        for s in ("Cosy Dens", "Jan Hřebejk", "Miroslav Donutil", "Šebek", "115 min", "299,00 Kč",
                  "dárek od Evy", "Komedie o dvou rodinách"):
            check.that(s in body, "record page shows " + s)
        cover = driver.find_element(By.CSS_SELECTOR, ".obaly img")
        check.that(driver.execute_script("return arguments[0].naturalWidth", cover) == 300,
                   "the cover at full size")
        check.that(driver.find_element(By.CSS_SELECTOR, ".obaly a").get_attribute("href") ==
                   cover.get_attribute("src"), "the cover links to the picture alone")
        shot("zaznam-1280.png", 1280)
        shot("zaznam-360.png", 360)
        driver.get(server.base + "/sbirka/zaznam/%032x" % 6)
        check.that("Jasná zpráva" in text() and "4:02" in text(), "tracks of an album")

        driver.get(server.base + "/sbirka/vypujcky")
        check.that("Eva Nováková" in text() and "po termínu" in text(), "loans page, overdue marked")
        shot("vypujcky-360.png", 360)

        # A shared link made in the pages, followed without the session.
        driver.get(server.base + "/sbirka/odkazy")
        driver.find_element(By.ID, "nazev").send_keys("Pro Pavla")
        follow(driver.find_element(By.CSS_SELECTOR, "form.novy-odkaz button"))
        link = driver.find_element(By.CSS_SELECTOR, ".novy a").get_attribute("href")
        check.that("/s/" in link, "a new link: " + link)
        shot("sdileni-1280.png", 1280)
        driver.delete_all_cookies()
        driver.get(link)
        check.that("Sbírka: Pro Pavla" in text(), "the shared list")
        check.that("Půjčeno" not in text() and "Odhlásit" not in text(), "no loans or owner's menu")
        shot("sdileno-360.png", 360)
        driver.get(link + "?q=" + urllib.parse.quote("PELÍŠKY"))
        follow(driver.find_element(By.CSS_SELECTOR, "a.zaznam"))
        body = text()
        check.that("Miroslav Donutil" in body, "shared record page")
        for s in ("299,00", "dárek od Evy", "Půjčeno", "Cena"):
            check.that(s not in body, "shared record hides " + s)
        cover = driver.find_element(By.CSS_SELECTOR, ".obaly img")
        check.that(driver.execute_script("return arguments[0].naturalWidth", cover) == 300,
                   "the shared record's cover at full size")
        shot("sdileny-zaznam-1280.png", 1280)
        driver.get(server.base + "/sbirka/")
        check.that(driver.current_url.endswith("/sbirka/prihlaseni"), "the link is no session")
    finally:
        if driver is not None:
            driver.quit()
        server.stop()
        shutil.rmtree(data, ignore_errors=True)
    if check.failures:
        print("%d failed" % len(check.failures))
        sys.exit(1)
    print("all passed")


if __name__ == "__main__":
    main()
