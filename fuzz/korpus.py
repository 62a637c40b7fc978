#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/korpus/<target>/.

The seeds are the hand-made fixtures of the tests (tests/tools: every file kind in
every version), small generated databases (ordinary, and with damaged thumbnails and odd
column sets; needs vitrolan-cli, given as the first argument) and their CSV exports,
server answers, JPEG thumbnails, HTTP requests, the complete export of a database, hand-made CSV files, the tests'
Tellico collections, plain and zipped, and their small files of other catalogue programs. The files are kept in the
repository; run this again when a file format gains a version.
"""

import base64
import io
import json
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

KOREN = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(KOREN, "..", "tests", "tools"))
VYMENA = os.path.join(KOREN, "..", "tests", "exchange", "data")

import fixtury  # noqa: E402
import soubory  # noqa: E402


def zapis(cil, nazev, data):
    slozka = os.path.join(KOREN, "korpus", cil)
    os.makedirs(slozka, exist_ok=True)
    with open(os.path.join(slozka, nazev), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp1250"))


def fixtury_souboru():
    zapis("fuzz_databaze", "v2.dtb", soubory.databaze(fixtury.databaze_v2()))
    zapis("fuzz_databaze", "v1.dtb", soubory.databaze(fixtury.databaze_v1()))
    for verze in (1, 2, 3):
        d = fixtury.s_pujckami(fixtury.databaze_v2(), verze)
        zapis("fuzz_databaze", f"v2-pujcky{verze}.dtb", soubory.databaze(d))
    zapis("fuzz_kontakty", "kontakty.dat", soubory.kontakty(fixtury.kontakty(), prilohy=b"xyz"))
    zapis("fuzz_kontakty", "bez-priloh.dat",
          soubory.kontakty(dict(fixtury.kontakty(), Prilohy=0, DelkaPrilohy=0)))
    zapis("fuzz_nastaveni", "setup.dat", soubory.nastaveni(fixtury.nastaveni()))
    zapis("fuzz_uzivatele", "users.dat", soubory.uzivatele(fixtury.uzivatele()))
    zapis("fuzz_aktualizace", "update.dat", soubory.aktualizace(fixtury.aktualizace()))
    zapis("fuzz_aktualizace", "update-v1.dat", soubory.aktualizace(fixtury.aktualizace(1)))


def generovane(cli):
    with tempfile.TemporaryDirectory() as tmp:
        pokusy = {
            "gen-obaly.dtb": ["--records", "6", "--seed", "2", "--covers"],
            # Extreme texts would make a seed of 150 kB: every input would be that long.
            "gen-poskozena.dtb": ["--records", "12", "--seed", "3", "--damaged-covers", "60",
                                  "--odd-columns"],
        }
        for nazev, volby in pokusy.items():
            cesta = os.path.join(tmp, nazev)
            subprocess.run([cli, "generate", cesta] + volby, check=True,
                           env=dict(os.environ, HOME=tmp))
            with open(cesta, "rb") as f:
                data = f.read()
            zapis("fuzz_databaze", nazev, data)
            if nazev == "gen-obaly.dtb":
                exporty(cli, cesta, tmp)
            # Their thumbnails, good and damaged, seed the JPEG target.
            d = json.loads(subprocess.run([cli, "dump", cesta], check=True, capture_output=True,
                                          env=dict(os.environ, HOME=tmp)).stdout)
            videne = set()
            for i, z in enumerate(d["Polozky"]):
                for o in z["Obaly"]:
                    n = base64.b64decode(o["Nahled"])
                    if n and n not in videne:
                        videne.add(n)
                        zapis("fuzz_jpeg", f"{nazev[:-4]}-{i}.jpg", n)


def exporty(cli, db, tmp):
    """The CSV export of a generated database, as the program writes it."""
    volby = {"export.csv": ["--bom"], "export-strednik.csv": ["--separator", ";"]}
    for nazev, dalsi in volby.items():
        cesta = os.path.join(tmp, nazev)
        subprocess.run([cli, "export", db, "--format", "csv", "--output", cesta] + dalsi,
                       check=True, env=dict(os.environ, HOME=tmp))
        with open(cesta, "rb") as f:
            zapis("fuzz_csv", nazev, f.read())
    # The complete export seeds its restore (the pictures beside it are not read).
    cesta = os.path.join(tmp, "uplny.json")
    subprocess.run([cli, "export", db, "--format", "full", cesta], check=True,
                   capture_output=True, env=dict(os.environ, HOME=tmp))
    with open(cesta, "rb") as f:
        zapis("fuzz_uplny_export", "uplny.json", f.read())
    # With the hand-made address book (as the program saves it: no attachments).
    kontakty, ulozene = os.path.join(tmp, "k.dat"), os.path.join(tmp, "k2.dat")
    with open(kontakty, "wb") as f:
        f.write(soubory.kontakty(dict(fixtury.kontakty(), Prilohy=0, DelkaPrilohy=0)))
    subprocess.run([cli, "resave", kontakty, ulozene], check=True, capture_output=True,
                   env=dict(os.environ, HOME=tmp))
    subprocess.run([cli, "generate", os.path.join(tmp, "m.dtb"), "--records", "4", "--seed",
                    "5"], check=True, capture_output=True, env=dict(os.environ, HOME=tmp))
    cesta = os.path.join(tmp, "s-kontakty.json")
    subprocess.run([cli, "export", os.path.join(tmp, "m.dtb"), "--format", "full", cesta,
                    "--contacts", ulozene], check=True, capture_output=True,
                   env=dict(os.environ, HOME=tmp))
    with open(cesta, "rb") as f:
        zapis("fuzz_uplny_export", "s-kontakty.json", f.read())


def csv_soubory():
    zapis("fuzz_csv", "carka.csv", "Nazev,Typ,Interpret,DatumVydani,Kategorie\r\n"
          "Má vlast,1,Bedřich Smetana,1990-01-01,Klasika; Česká hudba\r\n"
          "Babička,3,Božena Němcová,,\r\n".encode("utf-8"))
    zapis("fuzz_csv", "uvozovky-strednik.csv", b"\xef\xbb\xbf" + (
          "Nazev;Typ;Poznamka;PorizovaciCena;Vytvoreno\n"
          "\"Pelíšky; \"\"film\"\"\";2;\"dva\r\nřádky\";+250;1999-12-24 18:00:00\n"
          "\n"
          "Kytice;1;\"\";-1;\r\n").encode("utf-8"))
    zapis("fuzz_csv", "bez-nazvu.csv", "Nazev,Typ,Interpret\r\n"
          ",2,Jan Hřebejk\r\n"
          "Pelíšky,2,\r\n".encode("utf-8"))
    zapis("fuzz_csv", "tabulator.csv", "Titul\tNazev\tTyp\tHodnoceni\tSmazano\n"
          "x\tR.U.R.\t3\t100\t1\n"
          "\tA\rB\t2\t0\t0\t".encode("utf-8"))


def zip_soubor(cleny):
    """A zip of (name, bytes, method) members with fixed times, so that reruns write the
    same seeds."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for nazev, data, metoda in cleny:
            z.writestr(zipfile.ZipInfo(nazev, date_time=(2024, 1, 2, 3, 4, 6)), data, metoda)
    return out.getvalue()


def prepis_hlavicky(data, nazev, pole, hodnota):
    """The zip with one 32-bit field of a member's local and central headers set alike
    (pole: 14 sum, 18 compressed size, 22 size, as offsets in the local header)."""
    data = bytearray(data)
    i = data.find(b"PK\x01\x02")
    while i >= 0:
        delka = struct.unpack_from("<H", data, i + 28)[0]
        if data[i + 46:i + 46 + delka] == nazev.encode():
            struct.pack_into("<I", data, i + pole + 2, hodnota)
            struct.pack_into("<I", data, struct.unpack_from("<I", data, i + 42)[0] + pole, hodnota)
        i = data.find(b"PK\x01\x02", i + 4)
    return bytes(data)


def tellico_a_zip():
    def fixtura(nazev):
        with open(os.path.join(VYMENA, nazev), "rb") as f:
            return f.read()

    for nazev in ("knihy.xml", "filmy.xml", "hudba.xml"):
        zapis("fuzz_tellico", nazev, fixtura(nazev))
    filmy = zip_soubor([("tellico.xml", fixtura("filmy.xml"), zipfile.ZIP_DEFLATED),
                        ("images/pelisky.jpeg", fixtura("obal.jpg"), zipfile.ZIP_STORED)])
    zapis("fuzz_tellico", "filmy.tc", filmy)
    zapis("fuzz_tellico", "knihy.tc",
          zip_soubor([("tellico.xml", fixtura("knihy.xml"), zipfile.ZIP_DEFLATED)]))
    zapis("fuzz_zip", "filmy.tc", filmy)
    zapis("fuzz_zip", "ulozeny.zip",
          zip_soubor([("images/", b"", zipfile.ZIP_STORED),
                      ("images/a.txt", b"abc" * 5, zipfile.ZIP_STORED),
                      ("b.txt", b"", zipfile.ZIP_STORED)]))
    zapis("fuzz_zip", "bzip2.zip", zip_soubor([("tellico.xml", b"<tellico/>" * 20,
                                                zipfile.ZIP_BZIP2)]))
    zapis("fuzz_zip", "prazdny.zip", zip_soubor([]))
    # Members whose bytes disagree with their headers: stored without bytes, and
    # compressed with a smaller size given.
    bez_bajtu = prepis_hlavicky(filmy, "images/pelisky.jpeg", 18, 0)
    zapis("fuzz_zip", "bez-bajtu.tc", bez_bajtu)
    zapis("fuzz_tellico", "obal-bez-bajtu.tc", bez_bajtu)
    zapis("fuzz_zip", "mensi-velikost.zip",
          prepis_hlavicky(zip_soubor([("a.txt", b"abc" * 50, zipfile.ZIP_DEFLATED)]), "a.txt",
                          22, 10))


def katalogy():
    """The tests' small files of other catalogue programs, one target per reader."""
    for cil, pripona in (("fuzz_gcstar", ".gcs"), ("fuzz_datacrow", "datacrow.xml"),
                         ("fuzz_collectorz", "collectorz.xml"), ("fuzz_griffith", "griffith.xml"),
                         ("fuzz_delicious", "delicious.xml")):
        for nazev in sorted(os.listdir(VYMENA)):
            if nazev.endswith(pripona):
                with open(os.path.join(VYMENA, nazev), "rb") as f:
                    zapis(cil, nazev, f.read())


def odpovedi():
    for nazev, text in {
        "login": "[Login:1:][IDInstalace:1234:][Verze:112:][Homepage:http://example.org/:]",
        "novinky": "[Novinky_ID:7:][Novinky_Cas:1700000000:][Novinky_Nadpis:Nová verze:]"
                   "[Novinky_Text:Řádek\\]\\\\ dva:][Novinky_Odkaz:https://example.org/a?b=1:]",
        "navrat": "[ReturnCode:1:][ReturnText:Doporučení bylo odesláno. Děkujeme.:]",
        "chyba": "[ReturnCode:2:][ReturnText:Vaše e-mailová adresa není platná.:]",
        "vyplnit": "[PocetNalezenych:2:][Schvaleno:1:][HledanoPodle:Název:][Nazev:Alb\\]um:]",
        "kraje": "[a:b:c:][x:12a:][x::][:5:][bad [nic] ok",
        "proxy": "[ProxyTest:1:]",
    }.items():
        zapis("fuzz_webova_odpoved", nazev + ".txt", text)


def pozadavky():
    app = "/produkty/software/vitrolan/app/"
    spolecne = "appid=4&appprefix=vtln1&idinst=5&verze=111"
    for nazev, cesta in {
        "login": f"{app}login.php?{spolecne}",
        "novinky": f"{app}novinky.php?appid=4&idinst=5&verze=111&cas=0&id=0",
        "aktualizace": f"{app}aktualizace.php?{spolecne}",
        "download": f"{app}download.php?appid=4&idinst=5&verze=112&soubor=vitrolan.exe"
                    "&odkud=0&maxlength=1000",
        "uloz": f"{app}uloz-mediaitem.php?{spolecne}&IDZaznamu=-1&Typ=2&Nazev=Film+%8Eena"
                "&Interpret=Re%9Eie&Rok=1999",
        "vyplnit": f"{app}automaticky-vyplnit.php?{spolecne}&OdPozice=0&Typ=2&Nazev=Film"
                   "&PuvodniNazev=&Interpret=",
        "doporuceni": f"{app}odeslat-doporuceni.php?idinst=5&email=a%40b.cz"
                      "&email_prijemce=c%40d.cz&zprava=Dobr%FD+program%2C+vyzkou%9Aej+ho+taky.",
        "proxy": "/system/funkce/test-proxy.php",
    }.items():
        zapis("fuzz_server", nazev + ".http",
              f"GET {cesta} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\r\n\r\n")


if __name__ == "__main__":
    fixtury_souboru()
    if len(sys.argv) > 1:
        generovane(sys.argv[1])
    odpovedi()
    pozadavky()
    csv_soubory()
    tellico_a_zip()
    katalogy()
