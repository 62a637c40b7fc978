"""vitrolan-cli export forms and import: CSV round trips through the tool, a Tellico
collection, and inputs that must add nothing."""

import csv
import io
import json
import os
import sqlite3
import subprocess
import tempfile
import unittest

import fixtury
import soubory
from vzory import spust

DATA = os.path.join(os.path.dirname(__file__), "..", "exchange", "data")
NEIMPORTOVANE = {"ID", "IDZaznamu", "Odeslano", "Pujceno", "IDPujcky"}


class Vymena(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def cesta(self, nazev):
        return os.path.join(self.tmp.name, nazev)

    def export_json(self, db):
        rc, out, err = spust("export", db, "--format", "json")
        self.assertEqual((rc, err), (0, ""))
        return json.loads(out)

    def test_csv_round_trip_with_every_separator(self):
        zdroj = self.cesta("zdroj.dtb")
        self.assertEqual(spust("generate", zdroj, "--records", 60, "--seed", 7)[0], 0)
        puvodni = self.export_json(zdroj)
        for i, oddelovac in enumerate([",", ";", "tab"]):
            with self.subTest(oddelovac=oddelovac):
                soubor, cil = self.cesta(f"e{i}.csv"), self.cesta(f"cil{i}.dtb")
                rc, out, err = spust("export", zdroj, "--format", "csv", "--separator",
                                     oddelovac, "--bom", "--output", soubor)
                self.assertEqual((rc, out, err), (0, "", ""))
                with open(soubor, "rb") as f:
                    self.assertTrue(f.read().startswith(b"\xef\xbb\xbf" + b"ID"))
                rc, out, err = spust("import", soubor, cil)
                self.assertEqual((rc, err), (0, ""))
                self.assertTrue(out.startswith("Druhy záznamů: "), out)
                self.assertTrue(out.endswith("\nPřidáno: 60 záznamů.\n"), out)
                nove = self.export_json(cil)
                self.assertEqual(len(nove), len(puvodni))
                for a, b in zip(puvodni, nove):
                    for pole in a:
                        if pole not in NEIMPORTOVANE:
                            self.assertEqual(a[pole], b[pole], pole)

    def test_sqlite_export_holds_records_parts_names_and_loans(self):
        zdroj, cil = self.cesta("zdroj.dtb"), self.cesta("sbirka.sqlite")
        self.assertEqual(spust("generate", zdroj, "--records", 80, "--seed", 11)[0], 0)
        zaznamy = self.export_json(zdroj)
        rc, out, err = spust("dump", zdroj)
        self.assertEqual(rc, 0, err)
        dump = json.loads(out)
        # Twice: the second export replaces the first file instead of adding to it.
        for _ in range(2):
            self.assertEqual(spust("export", zdroj, "--format", "sqlite", cil), (0, "", ""))
        with sqlite3.connect(cil) as db:
            def jeden(sql, *arg):
                return db.execute(sql, arg).fetchone()[0]
            self.assertEqual(jeden("SELECT count(*) FROM zaznamy"), 80)
            for tabulka, typ in [("audio", 1), ("video", 2), ("kniha", 3)]:
                self.assertEqual(jeden(f"SELECT count(*) FROM {tabulka}"),
                                 sum(z["Typ"] == typ for z in zaznamy), tabulka)
            for i, z in enumerate(zaznamy):
                radek = db.execute("SELECT * FROM zaznamy WHERE poradi = ?", (i,))
                hodnoty = dict(zip([d[0] for d in radek.description], radek.fetchone()))
                for pole in ["ID", "Nazev", "Interpret", "Popis", "PorizovaciCena", "Smazano"]:
                    self.assertEqual(hodnoty[pole], z[pole], pole)
                self.assertEqual(hodnoty["DatumVydani"], z["DatumVydani"] or None)
                for tabulka, klic in [("kategorie", "Kategorie"), ("klicova_slova", "Keywords")]:
                    nazvy = [r[0] for r in db.execute(
                        f"SELECT nazev FROM {tabulka} WHERE poradi = ? ORDER BY rowid", (i,))]
                    self.assertEqual(nazvy, z[klic], klic)
            # Czech texts come back as the same UTF-8.
            ceske = jeden("SELECT count(*) FROM zaznamy WHERE Nazev GLOB '*[ěščřžýáíéůú]*'")
            self.assertGreater(ceske, 0)
            prvni = next(i for i, z in enumerate(zaznamy) if z["Typ"] == 1)
            self.assertEqual(jeden("SELECT Vydavatel FROM audio WHERE poradi = ?", prvni),
                             dump["Polozky"][prvni]["AudioInfo"]["Vydavatel"])
            pujcky = dump["Pujcky"]["Polozky"]
            self.assertGreater(len(pujcky), 0)
            self.assertEqual(jeden("SELECT count(*) FROM pujcky"), len(pujcky))
            self.assertEqual(db.execute("SELECT ID, CeleJmeno FROM pujcky WHERE poradi = 0")
                             .fetchone(), (pujcky[0]["ID"], pujcky[0]["CeleJmeno"]))

    def test_sqlite_export_that_cannot_be_written_keeps_the_old_file(self):
        zdroj, cil = self.cesta("zdroj.dtb"), self.cesta("stary.sqlite")
        self.assertEqual(spust("generate", zdroj, "--records", 5)[0], 0)
        with open(cil, "wb") as f:
            f.write(b"puvodni")
        # A folder where the export writes its new file before the rename makes it fail.
        os.makedirs(cil + ".novy/x")
        rc, out, err = spust("export", zdroj, "--format", "sqlite", cil)
        self.assertEqual((rc, out, err), (1, "", f"Soubor {cil} nelze zapsat.\n"))
        with open(cil, "rb") as f:
            self.assertEqual(f.read(), b"puvodni")
        rc, out, err = spust("export", zdroj, "--format", "sqlite")
        self.assertEqual(rc, 2)

    def test_tellico_files_add_to_an_existing_database(self):
        db = self.cesta("sbirka.dtb")
        rc, out, err = spust("import", os.path.join(DATA, "knihy.xml"), db)
        self.assertEqual((rc, err, out.splitlines()[-1]), (0, "", "Přidáno: 2 záznamy."))
        rc, out, err = spust("import", os.path.join(DATA, "hudba.xml"), db)
        self.assertEqual((rc, err, out.splitlines()[-1]), (0, "", "Přidáno: 1 záznam."))
        zaznamy = self.export_json(db)
        self.assertEqual([(z["Typ"], z["Nazev"]) for z in zaznamy],
                         [(3, "Babička"), (3, "Krakatit"), (1, "Kytice")])
        self.assertEqual(zaznamy[0]["Kategorie"], ["Próza", "Klasika"])
        self.assertTrue(os.listdir(self.cesta("obaly_sbirka.dtb")))

    def test_tellico_export_per_kind_imports_back(self):
        zdroj = self.cesta("zdroj.dtb")
        self.assertEqual(spust("generate", zdroj, "--records", 40, "--seed", 3)[0], 0)
        puvodni = self.export_json(zdroj)
        rc, out, err = spust("export", zdroj, "--format", "tellico", self.cesta("t.tc"))
        self.assertEqual((rc, err), (0, ""))
        for druh, typ in [("audio", 1), ("video", 2), ("kniha", 3)]:
            with self.subTest(druh=druh):
                pocet = sum(1 for z in puvodni if z["Typ"] == typ)
                self.assertIn(f"Soubor t-{druh}.tc: {pocet} záznamů", out)
                cil = self.cesta(f"{druh}.dtb")
                rc, out_importu, err = spust("import", self.cesta(f"t-{druh}.tc"), cil)
                self.assertEqual((rc, err), (0, ""))
                self.assertIn(f"\nPřidáno: {pocet} záznamů.\n", out_importu)
                self.assertEqual([z["Nazev"] for z in self.export_json(cil)],
                                 [z["Nazev"] for z in puvodni if z["Typ"] == typ])
        self.assertIn("\nTellico nemá místo pro tyto údaje, v exportu chybějí:\nOznačení (40 záznamů)\n",
                      out)
        # One chosen kind to the name as given; a kind with no records writes nothing.
        jen = self.cesta("jen.dtb")
        self.assertEqual(spust("import", self.cesta("t-kniha.tc"), jen)[0], 0)
        rc, out, err = spust("export", jen, "--format", "tellico", self.cesta("v.tc"),
                             "--type", "video")
        self.assertEqual((rc, out, err),
                         (0, "Druh video nemá žádné záznamy, jeho soubor nebyl zapsán.\n", ""))
        self.assertFalse(os.path.exists(self.cesta("v.tc")))

    def test_csv_per_item_gives_each_track_a_row(self):
        zdroj = self.cesta("zdroj.dtb")
        self.assertEqual(spust("generate", zdroj, "--records", 30, "--seed", 5)[0], 0)
        alba = [z for z in self.export_json(zdroj) if z["Typ"] == 1]
        rc, out, err = spust("export", zdroj, "--format", "csv", "--type", "audio", "--per-item")
        self.assertEqual((rc, err), (0, ""))
        tabulka = list(csv.reader(io.StringIO(out, newline="")))
        self.assertEqual(tabulka[0][-5:], ["Medium", "Stopa", "NazevStopy", "InterpretStopy",
                                           "DelkaStopy"])
        self.assertGreater(len(tabulka) - 1, len(alba))
        self.assertEqual(sorted({r[0] for r in tabulka[1:]}), sorted(str(z["ID"]) for z in alba))
        self.assertTrue(all(r[-3] for r in tabulka[1:]))  # every row names its track

    def test_mapping_file_and_type_option(self):
        soubor, mapovani, db = self.cesta("t.csv"), self.cesta("m.txt"), self.cesta("m.dtb")
        with open(soubor, "w", encoding="utf-8", newline="") as f:
            f.write("Titul;Autor;Žánr\r\nR.U.R.;Karel Čapek;Drama; Sci-fi\r\n")
        with open(mapovani, "w", encoding="utf-8") as f:
            f.write("Titul = Nazev\nAutor = Interpret\n")
        rc, out, err = spust("import", soubor, db, "--mapping", mapovani, "--type", "kniha")
        self.assertEqual((rc, err), (1, "Řádek 2: má 4 pole, záhlaví má 3.\n"))
        with open(soubor, "w", encoding="utf-8", newline="") as f:
            f.write("Titul;Autor;Žánr\r\nR.U.R.;Karel Čapek;\"Drama; Sci-fi\"\r\n")
        with open(mapovani, "a", encoding="utf-8") as f:
            f.write("Žánr = Kategorie\n")
        rc, out, err = spust("import", soubor, db, "--mapping", mapovani, "--type", "kniha")
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(out, "Druhy záznamů: audio 0, video 0, kniha 1.\nPrvní záznamy:\n"
                              "  R.U.R., Karel Čapek, kniha\nPřidáno: 1 záznam.\n")
        z = self.export_json(db)[0]
        self.assertEqual((z["Typ"], z["Nazev"], z["Interpret"], z["Kategorie"]),
                         (3, "R.U.R.", "Karel Čapek", ["Drama", "Sci-Fi"]))  # a built-in one

    def test_bad_input_writes_nothing(self):
        vadna = self.cesta("v2.dtb")
        with open(vadna, "wb") as f:
            f.write(soubory.databaze(fixtury.databaze_v2()))
        soubor, db = self.cesta("v2.csv"), self.cesta("nova.dtb")
        self.assertEqual(spust("export", vadna, "--format", "csv", "--output", soubor)[0], 0)
        # The fixture keeps a date that does not exist; the import refuses it whole.
        rc, out, err = spust("import", soubor, db)
        self.assertEqual((rc, out), (1, ""))
        self.assertEqual(err, "Řádek 2: hodnota „2001-02-31“ nepatří do položky DatumPorizeni "
                              "(sloupec 12).\n")
        self.assertFalse(os.path.exists(db))
        with open(os.path.join(DATA, "knihy.xml"), "rb") as f:
            xml = f.read()
        poskozeny = self.cesta("poskozeny.xml")
        with open(poskozeny, "wb") as f:
            f.write(xml[:len(xml) // 2])
        rc, out, err = spust("import", poskozeny, db)
        self.assertEqual(rc, 1)
        self.assertRegex(err, r"^Soubor je neúplný: končí na řádku \d+ uprostřed sbírky Tellico\.\n$")
        self.assertFalse(os.path.exists(db))

    def test_report_pages_and_text(self):
        db, pdf = self.cesta("r.dtb"), self.cesta("r.pdf")
        self.assertEqual(spust("generate", db, "--records", 60, "--seed", 3, "--covers")[0], 0)
        self.assertEqual(spust("report", db, pdf), (0, "Stran: 4, záznamů: 60.\n", ""))
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True)
        self.assertIn("Pages:           4", info.stdout)
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn("Strana 4 z 4", text)
        prvni = self.export_json(db)[0]["Nazev"]
        self.assertIn(prvni.split()[0], text)
        rc, out, err = spust("report", db, pdf, "--columns", "Nazev,Cena")
        self.assertEqual(rc, 2)
        self.assertTrue(err.startswith('Neznámý sloupec sestavy "Cena".'), err)
        rc, out, _ = spust("report", db, pdf, "--tab", 0, "--no-covers",
                           "--columns", "Nazev,PorizovaciCena")
        self.assertEqual(rc, 0)
        self.assertIn("Kč", subprocess.run(["pdftotext", pdf, "-"], capture_output=True,
                                           text=True, check=True).stdout)


if __name__ == "__main__":
    unittest.main()
