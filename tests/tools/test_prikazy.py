"""vitrolan-cli export, list, search, generate, resave, info, the database password and
wrong usage. Lists and searches are checked against an order and a search computed here
from the dump, with the collation table the tool itself uses."""

import base64
import csv
import functools
import io
import json
import os
import tempfile
import unittest

import fixtury
import soubory
from vzory import CLI, MEDIA, REGIONY, TITULKY, ZVUKY, dump, rozdil, spust, verejne

ZNAKY = os.environ.get("VTLN_ZNAKY", os.path.join(os.path.dirname(CLI), "znaky.dat"))
POLE_EXPORTU = ["ID", "Smazano", "NaSeznamuPrani", "Vytvoreno", "Zmeneno", "Typ", "MamShlednuto",
                "Kod", "Nazev", "PuvodniNazev", "Interpret", "DatumPorizeni", "PorizovaciCena",
                "DatumVydani", "Jazyk", "ZemePuvodu", "Poznamka", "Popis", "EAN", "Original",
                "PovolitOdeslani", "Hodnoceni", "IDZaznamu", "Odeslano", "Kategorie", "Keywords",
                "Pujceno", "IDPujcky", "Pujcovne", "Homepage", "FanClubHomepage", "Umisteni"]
POLE_HLEDANI = ["Nazev", "PuvodniNazev", "Interpret", "Popis", "Poznamka", "Jazyk", "ZemePuvodu"]
BEZ_HESLA = ("Přístup do tohoto databázového souboru je chráněn heslem.\nPro otevření souboru "
             "zadejte heslo.\nHeslo se zadává volbou --heslo.\n")
SPATNE_HESLO = "Zadali jste nesprávné heslo!\n"


def vahy():
    with open(ZNAKY, "rb") as f:
        tabulka = f.read()[:327].ljust(327, b"\0")
    v = [-1] * 256
    for i in range(267, -1, -1):
        v[tabulka[i]] = i
    return v


VAHY = vahy()


def porovnej(a, b):
    """The collation compare of two texts: the terminating zero of the shorter one
    takes part, the first differing weight decides."""
    a, b = soubory.cp1250(a), soubory.cp1250(b)
    n = len(a) if len(a) == len(b) else min(len(a), len(b)) + 1
    wa = wb = 0
    for i in range(n):
        wa = VAHY[a[i] if i < len(a) else 0]
        wb = VAHY[b[i] if i < len(b) else 0]
        if wa != wb:
            break
    return wa - wb


def v_zalozce(z, zalozka):
    return {0: not z["NaSeznamuPrani"] and not z["Smazano"],
            1: z["NaSeznamuPrani"] and not z["Smazano"], 2: z["Smazano"]}[zalozka]


def v_seznamu(z, zalozka):
    """A tab's visible list holds only records of the three kinds."""
    return v_zalozce(z, zalozka) and z["Typ"] in (1, 2, 3)


def obsahuje(z, text, pole):
    """Only A-Z fold to a-z; every other character must be equal."""
    def fold(s):
        return "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in s)
    pole_ = POLE_HLEDANI if pole == 0 else [POLE_HLEDANI[pole - 1]]
    return any(fold(text) in fold(z[p]) for p in pole_)


def radky(out):
    return [r.split("\t") for r in out.splitlines()]


class Fixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def cesta(cls, nazev):
        return os.path.join(cls.tmp.name, nazev)

    @classmethod
    def soubor(cls, nazev, data):
        with open(cls.cesta(nazev), "wb") as f:
            f.write(data)
        return cls.cesta(nazev)

    @classmethod
    def generuj(cls, nazev, *volby):
        cesta = cls.cesta(nazev)
        rc, out, err = spust("generate", cesta, *volby)
        assert (rc, out, err) == (0, "", ""), err
        return cesta


class Generovani(Fixture):
    def test_same_seed_same_file_and_realistic_content(self):
        a = self.generuj("a.dtb", "--records", 400, "--seed", 5)
        b = self.generuj("b.dtb", "--records", 400, "--seed", 5)
        c = self.generuj("c.dtb", "--records", 400, "--seed", 6)
        obsah = [open(x, "rb").read() for x in (a, b, c)]
        self.assertEqual(obsah[0], obsah[1])
        self.assertNotEqual(obsah[0], obsah[2])

        d = dump(a)
        zaznamy = d["Polozky"]
        self.assertEqual((d["version"], d["Pocet"], len(zaznamy)), (2, 400, 400))
        self.assertEqual({z["Typ"] for z in zaznamy}, {1, 2, 3})
        self.assertTrue(any(z["AudioInfo"] and z["AudioInfo"]["Media"] for z in zaznamy))
        self.assertTrue(any(z["VideoInfo"] and z["VideoInfo"]["Postavy"] for z in zaznamy))
        self.assertTrue(any(z["Smazano"] for z in zaznamy))
        self.assertTrue(any(z["NaSeznamuPrani"] for z in zaznamy))
        self.assertTrue(any(c in z["Nazev"] for z in zaznamy for c in "áčěířšůýž"))
        ids_kategorii = {p["ID"] for p in d["SeznamKategorii"]["Polozky"]}
        self.assertTrue(all(k in ids_kategorii for z in zaznamy for k in z["Kategorie"]))
        self.assertTrue(d["SeznamKlicovychSlov"]["Polozky"])
        # Every lent record names a loan of the database.
        pujcky = {p["ID"] for p in d["Pujcky"]["Polozky"]}
        pujcene = [z["IDPujcky"] for z in zaznamy if z["Pujceno"]]
        self.assertTrue(pujcene)
        self.assertEqual(sorted(pujcene), sorted(pujcky))

    def test_text_factor_makes_texts_about_twice_as_long(self):
        jedna = self.generuj("t1.dtb", "--records", 300, "--seed", 5)
        dve = self.generuj("t2.dtb", "--records", 300, "--seed", 5, "--text-factor", 2)

        def delka(cesta, pole):
            return sum(len(z[pole]) for z in dump(cesta)["Polozky"])
        for pole in ["Nazev", "Popis"]:
            pomer = delka(dve, pole) / delka(jedna, pole)
            self.assertTrue(1.7 < pomer < 2.3, f"{pole}: {pomer}")
        self.assertGreater(os.path.getsize(dve), 1.3 * os.path.getsize(jedna))
        rc, _, err = spust("generate", self.cesta("t5.dtb"), "--records", 1, "--text-factor", 5)
        self.assertEqual(rc, 2, err)

    def test_covers_with_pictures_beside_the_database(self):
        cesta = self.generuj("obaly.dtb", "--records", 40, "--seed", 3, "--covers")
        obaly = [o for z in dump(cesta)["Polozky"] for o in z["Obaly"]]
        self.assertTrue(obaly)
        for o in obaly:
            self.assertTrue(base64.b64decode(o["Nahled"]).startswith(b"\xff\xd8"))
            obrazek = os.path.join(self.cesta("obaly_obaly.dtb"), o["Soubor"])
            with open(obrazek, "rb") as f:
                self.assertEqual(f.read(2), b"\xff\xd8")

    def test_damaged_and_unusual_data(self):
        zaklad = dump(self.generuj("zaklad.dtb", "--records", 200, "--seed", 4))
        cesta = self.generuj("vadna.dtb", "--records", 200, "--seed", 4, "--damaged-covers", 50,
                             "--extreme-texts", "--odd-columns", "--lookup-entries", 1500)
        d = dump(cesta)
        nahledy = [base64.b64decode(z["Obaly"][0]["Nahled"]) for z in d["Polozky"] if z["Obaly"]]
        # Every kind of damage: cut short, random bytes, a PNG, zeros, a giant header.
        self.assertTrue(any(n.startswith(b"\x89PNG") for n in nahledy))
        self.assertTrue(any(n and set(n) == {0} for n in nahledy))
        self.assertTrue(any(n.startswith(b"\xff\xd8") and len(n) < 200 for n in nahledy))
        self.assertTrue(any(b"\xfd\xe8\xfd\xe8" in n for n in nahledy))
        self.assertGreaterEqual(len(nahledy), 60)
        delky = [len(z["Popis"]) for z in d["Polozky"]]
        self.assertIn(65535, delky)
        self.assertTrue(any(z["Nazev"] == "" for z in d["Polozky"]))
        self.assertTrue(any("<img" in z["Nazev"] for z in d["Polozky"]))
        sirky = {c["Sirka"] for sada in d["Sloupce"] for c in sada["Polozky"]}
        self.assertTrue({0, 1, 3000} <= sirky)
        for seznam in ("SeznamKategorii", "SeznamKlicovychSlov", "SeznamRegionu"):
            self.assertEqual(len(d[seznam]["Polozky"]), len(zaklad[seznam]["Polozky"]) + 1500)
        # The ordinary records stay those of the same seed without the options.
        self.assertEqual([z["Kod"] for z in d["Polozky"][:3]],
                         [z["Kod"] for z in zaklad["Polozky"][:3]])


class Resave(Fixture):
    def resave(self, zdroj, nazev, *volby):
        cil = self.cesta(nazev)
        rc, out, err = spust("resave", zdroj, cil, *volby)
        self.assertEqual((rc, out), (0, ""), err)
        return cil, err

    def test_version_1_database_is_written_as_version_2_with_repaired_ids(self):
        vstup = self.soubor("v1.dtb", soubory.databaze(fixtury.databaze_v1()))
        cil, _ = self.resave(vstup, "v1-resaved.dtb")
        pred, po = dump(vstup), dump(cil)
        self.assertEqual((po["version"], po["IDAplikace"], po["Pujcky"]["Verze"]), (2, 4, 3))
        # The record without an id got the next one.
        self.assertEqual([z["ID"] for z in po["Polozky"]], [1, 10, 2])
        self.assertEqual(po["DalsiID"], 11)
        for a, b in zip(pred["Polozky"], po["Polozky"]):
            self.assertIsNone(rozdil(dict(b, ID=a["ID"]), a))
        jmena = [c[0] for c in MEDIA]
        for i, s in enumerate(po["Sloupce"]):
            self.assertEqual(s["Verze"], 2)
            self.assertEqual([c["Jmeno"] for c in s["Polozky"]], jmena if i < 4 else [])
        for klic, nazvy in (("SeznamRegionu", REGIONY), ("SeznamZvuku", ZVUKY),
                            ("SeznamTitulku", TITULKY)):
            self.assertEqual([p["Nazev"] for p in po[klic]["Polozky"]], nazvy)
            self.assertTrue(all(isinstance(p["ID"], int) for p in po[klic]["Polozky"]))

    def test_version_2_database_keeps_every_field(self):
        d = fixtury.databaze_v2()
        vstup = self.soubor("v2.dtb", soubory.databaze(d))
        cil, err = self.resave(vstup, "v2-resaved.dtb")
        self.assertEqual(err, "")
        po = dump(cil)
        ocekavany = verejne(d)
        ocekavany.update(IDAplikace=4, DalsiID=51, Ulozeno=po["Ulozeno"])
        for s in ocekavany["Sloupce"] + [ocekavany["Pujcky"]["Sloupce"]]:
            s["Verze"] = 2
        ocekavany["Polozky"][6]["ID"] = 50  # the record stored with id -1
        r = rozdil(po, ocekavany)
        self.assertIsNone(r, r)

    def test_contacts_come_back_sorted_by_name(self):
        d = fixtury.kontakty()
        vstup = self.soubor("k.dat", soubory.kontakty(d, prilohy=b"xyz"))
        cil, _ = self.resave(vstup, "k-resaved.dat")
        ocekavany = verejne(d)
        ocekavany.update(IDAplikace=4, Prilohy=0, DelkaPrilohy=0, Sloupce=dict(
            ocekavany["Sloupce"], Verze=2))
        ocekavany["Kontakty"].reverse()
        r = rozdil(dump(cil), ocekavany)
        self.assertIsNone(r, r)

    def test_settings_merge_into_the_predefined_store(self):
        vstup = self.soubor("s.dat", soubory.nastaveni(fixtury.nastaveni()))
        cil, err = self.resave(vstup, "s-resaved.dat")
        polozky = dump(cil)["Polozky"]
        klice = [p["Klic"] for p in polozky]
        self.assertEqual(klice[0], "PocetSpusteni")
        self.assertEqual(klice[-1], "KlicKterySeNepouziva")
        self.assertEqual(klice.count("OknoX"), 1)
        polozka = {p["Klic"]: p for p in polozky}
        self.assertEqual(polozka["OknoX"]["Cislo"], 100)
        self.assertEqual(polozka["NeznamyTyp"], {"Typ": 77, "Klic": "NeznamyTyp"})
        # No key protects the remembered password here: it is left out, and said so.
        self.assertEqual(polozka["ZapamatovaneHesloDB"]["Text"], "")
        self.assertIn("ZapamatovaneHesloDB", err)

    def test_users_get_hashed_passwords_and_a_valid_current_account(self):
        vstup = self.soubor("u.dat", soubory.uzivatele(fixtury.uzivatele()))
        cil, _ = self.resave(vstup, "u-resaved.dat")
        d = dump(cil)
        self.assertEqual(d["Aktualni"], 0)
        self.assertEqual(d["Uzivatele"][0]["Heslo"], "")
        self.assertTrue(d["Uzivatele"][1]["Heslo"].startswith("$argon2id$"))
        self.assertEqual((d["IDInstalace"], d["Rezerva"]), (12345, [True, "rez", -1, False, 7]))

    def test_update_state_is_written_back_unchanged(self):
        data = soubory.aktualizace(fixtury.aktualizace())
        cil, _ = self.resave(self.soubor("update.dat", data), "update2.dat")
        with open(cil, "rb") as f:
            self.assertEqual(f.read(), data)

    def test_an_update_state_of_version_1_is_written_as_version_2(self):
        stary = soubory.aktualizace(fixtury.aktualizace(1))
        cil, _ = self.resave(self.soubor("update1.dat", stary), "update2.dat")
        # Its files have no signatures yet: written as empty, so they are never installed.
        novy = fixtury.aktualizace(2)
        for e in novy["Soubory"]:
            e.update(Podpis="", Spustitelny=False)
        self.assertEqual(dump(cil), novy)


class GenerovanaDatabaze(Fixture):
    """A generated database of ZAZNAMU records and its dump, shared by a class's tests."""
    ZAZNAMU, SEMINKO = 600, 11

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.db = cls.generuj("s.dtb", "--records", cls.ZAZNAMU, "--seed", cls.SEMINKO)
        cls.zaznamy = dump(cls.db)["Polozky"]


class SeznamAHledani(GenerovanaDatabaze):

    def assertList(self, ocekavane, *volby):
        rc, out, err = spust("list", self.db, *volby)
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual([int(r[0]) for r in radky(out)], [z["ID"] for z in ocekavane])

    def test_tab_sorted_by_title_in_collation_order(self):
        tab = [z for z in self.zaznamy if v_seznamu(z, 0)]
        klic = functools.cmp_to_key(porovnej)
        self.assertList(sorted(tab, key=lambda z: klic(z["Nazev"])))

    def test_filters_sort_column_and_direction(self):
        klic = functools.cmp_to_key(porovnej)
        pripady = [
            (["--tab", 2, "--sort", "slRokVydani", "--desc"],
             sorted([z for z in self.zaznamy if v_seznamu(z, 2)],
                    key=lambda z: int(z["DatumVydani"][:4]), reverse=True)),
            (["--tab", 1, "--type", "video"],
             sorted([z for z in self.zaznamy if v_seznamu(z, 1) and z["Typ"] == 2],
                    key=lambda z: klic(z["Nazev"]))),
            (["--pujcene", 2, "--sort", "slInterpret"],
             sorted([z for z in self.zaznamy if v_seznamu(z, 0) and z["Pujceno"]],
                    key=lambda z: klic(z["Interpret"]))),
            (["--pujcene", 1, "--type", "kniha", "--sort", "slID", "--desc"],
             sorted([z for z in self.zaznamy if v_seznamu(z, 0) and not z["Pujceno"]
                     and z["Typ"] == 3], key=lambda z: z["ID"], reverse=True)),
        ]
        for volby, ocekavane in pripady:
            with self.subTest(volby=volby):
                self.assertTrue(ocekavane)
                self.assertList(ocekavane, *volby)

    def test_stored_sort_column_of_the_file_and_line_form(self):
        # The fixture's first column set sorts by title, descending; ids 0 or less get
        # the next id on opening, and records of a type outside 1..3 pass no type
        # filter, as in the program.
        cesta = self.soubor("v2.dtb", soubory.databaze(fixtury.databaze_v2()))
        rc, out, _ = spust("list", cesta)
        self.assertEqual(rc, 0)
        self.assertEqual([r[0] for r in radky(out)], ["1", "4", "50"])
        self.assertEqual(radky(out)[0], ["1", 'Řeka, "most"', "River Bridge  End"])

    def test_search_marks_as_the_program_does(self):
        for text, pole in (("zahrada", 0), ("ZAHRADA", 1), ("Bílá", 1), ("BÍLÁ", 1),
                           ("novák", 3), ("česky", 6)):
            with self.subTest(text=text, pole=pole):
                rc, out, err = spust("search", self.db, text, "--pole", pole)
                self.assertEqual((rc, err), (0, ""))
                ocekavane = [z["ID"] for z in self.zaznamy
                             if not z["Smazano"] and obsahuje(z, text, pole)]
                self.assertEqual([int(r[0]) for r in radky(out)], ocekavane)
        self.assertEqual(spust("search", self.db, "BÍLÁ", "--pole", 1)[1], "")
        self.assertNotEqual(spust("search", self.db, "Bílá", "--pole", 1)[1], "")


class VelkySeznam(GenerovanaDatabaze):
    """Long outputs are put together in two halves at once: every line once, in order."""
    ZAZNAMU, SEMINKO = 12000, 3

    def test_list_and_search_of_thousands_of_records(self):
        def jeden_radek(s):
            return "".join(" " if c in "\t\r\n" else c for c in s)

        rc, out, err = spust("list", self.db, "--sort", "slID")
        self.assertEqual((rc, err), (0, ""))
        tab = sorted((z for z in self.zaznamy if v_seznamu(z, 0)), key=lambda z: z["ID"])
        self.assertGreater(len(tab), 10000)
        self.assertEqual(radky(out), [[str(z["ID"]), jeden_radek(z["Nazev"]),
                                       jeden_radek(z["PuvodniNazev"])] for z in tab])
        rc, out, err = spust("list", self.db)
        self.assertEqual((rc, err), (0, ""))
        klic = functools.cmp_to_key(porovnej)
        self.assertEqual([int(r[0]) for r in radky(out)],
                         [z["ID"] for z in sorted((z for z in self.zaznamy if v_seznamu(z, 0)),
                                                  key=lambda z: klic(z["Nazev"]))])
        rc, out, err = spust("search", self.db, "zahrada")
        self.assertEqual((rc, err), (0, ""))
        ocekavane = [z["ID"] for z in self.zaznamy if not z["Smazano"] and obsahuje(z, "zahrada", 0)]
        self.assertGreater(len(ocekavane), 1000)
        self.assertEqual([int(r[0]) for r in radky(out)], ocekavane)


class StaraVerze(Fixture):
    def test_version_1_fixture_through_every_command(self):
        cesta = self.soubor("v1.dtb", soubory.databaze(fixtury.databaze_v1()))
        self.assertEqual(spust("list", cesta), (0, "1\tStaré album\t\n", ""))
        # The deleted book stored without an id is numbered on opening.
        self.assertEqual(spust("list", cesta, "--tab", 2), (0, "10\tKniha bez čísla\t\n", ""))
        self.assertEqual(spust("search", cesta, "STARÉ", "--pole", 1), (0, "", ""))
        self.assertEqual(spust("search", cesta, "poznámka", "--pole", 5),
                         (0, "1\tStaré album\t\n", ""))
        rc, out, _ = spust("export", cesta, "--format", "csv")
        tabulka = list(csv.reader(io.StringIO(out, newline="")))
        self.assertEqual([r[0] for r in tabulka[1:]], ["1", "10", "2"])
        self.assertEqual(dict(zip(POLE_EXPORTU, tabulka[1]))["Kategorie"], "Pop")
        rc, out, _ = spust("info", cesta)
        self.assertEqual(rc, 0)
        self.assertIn("Verze souboru: 1\n", out)
        self.assertIn("Výpůjčky: 1 (nevráceno 1, vráceno 0)\n", out)


class Export(Fixture):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.fixture = cls.soubor("v2.dtb", soubory.databaze(fixtury.databaze_v2()))

    def test_csv_reads_back_with_a_csv_parser(self):
        rc, out, err = spust("export", self.fixture, "--format", "csv")
        self.assertEqual((rc, err), (0, ""))
        self.assertTrue(out.endswith("\r\n"))
        tabulka = list(csv.reader(io.StringIO(out, newline="")))
        self.assertEqual(tabulka[0], POLE_EXPORTU)
        self.assertEqual([r[0] for r in tabulka[1:]], ["1", "2", "3", "4", "5", "6", "50"])
        prvni = dict(zip(POLE_EXPORTU, tabulka[1]))
        self.assertEqual(prvni["Nazev"], 'Řeka, "most"')
        self.assertEqual(prvni["PuvodniNazev"], "River\nBridge\r\nEnd")
        self.assertEqual(prvni["Vytvoreno"], "2021-03-04 05:06:07")
        self.assertEqual(prvni["DatumPorizeni"], "2001-02-31")
        self.assertEqual(prvni["DatumVydani"], "")  # year 0: no release date
        self.assertEqual(prvni["Kategorie"], "Rock; Jazz")
        self.assertEqual(prvni["Keywords"], "léto")  # id 99 names no keyword
        self.assertEqual((prvni["MamShlednuto"], prvni["Smazano"]), ("1", "0"))
        self.assertEqual((prvni["PorizovaciCena"], prvni["IDZaznamu"]), ("65535", "-2"))
        sesty = dict(zip(POLE_EXPORTU, tabulka[6]))
        self.assertEqual(sesty["Nazev"], soubory.dekoduj(fixtury.VSECHNY_VYSOKE))
        self.assertEqual(sesty["PuvodniNazev"], "ab")  # a zero byte has no place in CSV

    def test_json_and_filters(self):
        rc, out, _ = spust("export", self.fixture, "--format", "json")
        self.assertEqual(rc, 0)
        zaznamy = json.loads(out)
        self.assertEqual([list(z) for z in zaznamy], [POLE_EXPORTU] * 7)
        self.assertEqual((zaznamy[0]["DatumVydani"], zaznamy[0]["Kategorie"],
                          zaznamy[0]["Pujceno"]), (None, ["Rock", "Jazz"], True))
        for volby, ids in ((["--tab", 0], [1, 4, 5, 6, 50]), (["--tab", 1], [2]),
                           (["--tab", 2], [3]), (["--tab", 3], []),
                           (["--type", "video"], [2, 4]), (["--tab", 0, "--type", "audio"],
                                                           [1, 50])):
            with self.subTest(volby=volby):
                rc, out, _ = spust("export", self.fixture, "--format", "json", *volby)
                self.assertEqual([z["ID"] for z in json.loads(out)], ids)


class Heslo(Fixture):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        d = dict(fixtury.databaze_v2(), ChranitHeslem=True, HesloDatabaze="Tajne123")
        cls.chranena = cls.soubor("chranena.dtb", soubory.databaze(d))

    def test_every_command_opens_only_with_the_right_password(self):
        for prikaz in (["list"], ["info"], ["export", "--format", "csv"], ["dump"],
                       ["search", "--pole", 0]):
            argumenty = [prikaz[0], self.chranena] + prikaz[1:]
            if prikaz[0] == "search":
                argumenty.insert(2, "Film")
            with self.subTest(prikaz=prikaz[0]):
                self.assertEqual(spust(*argumenty), (1, "", BEZ_HESLA))
                self.assertEqual(spust(*argumenty, "--heslo", "tajne123"), (1, "", SPATNE_HESLO))
                rc, out, err = spust(*argumenty, "--heslo", "Tajne123")
                self.assertEqual((rc, err), (0, ""))
                self.assertTrue(out)

    def test_resave_stores_the_hash_and_it_still_guards_the_file(self):
        cil = self.cesta("chranena2.dtb")
        self.assertEqual(spust("resave", self.chranena, cil)[0], 1)
        self.assertFalse(os.path.exists(cil))
        self.assertEqual(spust("resave", self.chranena, cil, "--heslo", "Tajne123")[0], 0)
        self.assertTrue(dump(cil, "--heslo", "Tajne123")["HesloDatabaze"].startswith("$argon2id$"))
        self.assertEqual(spust("list", cil, "--heslo", "$argon2id$"), (1, "", SPATNE_HESLO))
        self.assertEqual(spust("list", cil, "--heslo", "Tajne123")[0], 0)

    def test_protection_with_an_empty_password_asks_for_none(self):
        d = dict(fixtury.databaze_v2(), ChranitHeslem=True, HesloDatabaze="")
        self.assertEqual(spust("list", self.soubor("prazdne.dtb", soubory.databaze(d)))[0], 0)


class InfoAChyby(Fixture):
    def test_info_counts_tabs_kinds_and_loans(self):
        cesta = self.generuj("i.dtb", "--records", 300, "--seed", 2)
        d = dump(cesta)
        rc, out, _ = spust("info", cesta)
        self.assertEqual(rc, 0)
        self.assertIn("Počet záznamů: 300\n", out)
        self.assertIn("Verze souboru: 2\n", out)
        self.assertIn(f"Velikost souboru: {os.path.getsize(cesta)} B\n", out)
        for zalozka, nazev in enumerate(("Databáze", "Seznam přání", "Smazané")):
            v = [z for z in d["Polozky"] if v_zalozce(z, zalozka)]
            pocty = [sum(z["Typ"] == t for z in v) for t in (1, 2, 3)] + [len(v)]
            radek = next(r for r in out.splitlines() if r.strip().startswith(nazev))
            self.assertEqual([int(x) for x in radek.split()[-4:]], pocty)
        self.assertIn(f"Výpůjčky: {len(d['Pujcky']['Polozky'])} ", out)

    def test_damaged_and_foreign_files_give_the_programs_message(self):
        data = soubory.databaze(fixtury.databaze_v2())
        poskozena = self.soubor("cut.dtb", data[: len(data) // 2])
        kontakty = self.soubor("k.dat", soubory.kontakty(fixtury.kontakty(), prilohy=b"xyz"))
        poskozeno = f"Soubor {poskozena} se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.\n"
        cizi = (f"Soubor {kontakty} je chybné verze.\nSoubor nelze otevřít v této verzi programu."
                "\nSoubor může být poškozen nebo používáte zastaralou verzi aplikace.\n")
        for prikaz in (["list"], ["info"], ["export", "--format", "json"],
                       ["search", "--pole", 1]):
            for cesta, zprava in ((poskozena, poskozeno), (kontakty, cizi)):
                argumenty = [prikaz[0], cesta, *(["text"] if prikaz[0] == "search" else []),
                             *prikaz[1:]]
                with self.subTest(argumenty=argumenty):
                    self.assertEqual(spust(*argumenty), (1, "", zprava))
        cil = self.cesta("nikdy.dtb")
        self.assertEqual(spust("resave", poskozena, cil), (1, "", poskozeno))
        self.assertFalse(os.path.exists(cil))

    def test_a_database_another_program_has_open_is_read_but_never_written(self):
        db = self.generuj("otevrena.dtb", "--records", 5)
        self.assertEqual(os.listdir(os.path.dirname(db)).count(".~lock.otevrena.dtb#"), 0)
        with open(db, "rb") as f:
            bajty = f.read()
        zamek = os.path.join(os.path.dirname(db), ".~lock.otevrena.dtb#")
        obsah = (b"Vitrolan\nuser=eva\nhost=jiny-pocitac\npid=4321\nprogram=vitrolan\n"
                 b"time=2025-03-12T14:05:33\n")
        with open(zamek, "wb") as f:
            f.write(obsah)
        # Reading takes no lock: every save replaces the file whole.
        self.assertEqual(spust("list", db)[0], 0)
        kopie = self.cesta("kopie-otevrene.dtb")
        self.assertEqual(spust("resave", db, kopie)[0], 0)
        self.assertFalse(os.path.exists(kopie.replace("kopie-", ".~lock.kopie-") + "#"))
        odmitnuti = (f"Soubor {db} má právě otevřený uživatel eva na počítači jiny-pocitac "
                     "(od 12.3.2025 14:05).\nDatabázi uložte do jiného souboru.\n")
        csv_soubor = self.soubor("otevrena.csv", "Titul\r\nR.U.R.\r\n".encode("utf-8"))
        mapovani = self.soubor("otevrena.txt", b"Titul = Nazev\n")
        for argumenty in (["resave", kopie, db], ["generate", db, "--records", 3],
                          ["import", csv_soubor, db, "--mapping", mapovani, "--type", "kniha"]):
            with self.subTest(argumenty=argumenty):
                self.assertEqual(spust(*argumenty), (1, "", odmitnuti))
        with open(db, "rb") as f:
            self.assertEqual(f.read(), bajty)
        with open(zamek, "rb") as f:
            self.assertEqual(f.read(), obsah)

    def test_wrong_usage_exits_with_2(self):
        db = self.generuj("u.dtb", "--records", 5)
        pripady = [
            ([], ""),
            (["neznamy"], "Neznámý příkaz \"neznamy\"."),
            (["dump"], "Chybí povinný argument."),
            (["dump", db, db], "Nadbytečný argument"),
            (["export", db], "Chybí volba --format csv|json|sqlite|full."),
            (["export", db, "--format", "xml"], "Volba --format přijímá jen hodnoty: csv, json, sqlite, full."),
            (["list", db, "--tab", 4], "Volba --tab vyžaduje celé číslo od 0 do 3."),
            (["list", db, "--sort", "slNeni"], "Sloupec \"slNeni\" neexistuje"),
            (["list", db, "--bogus"], "Neznámá volba --bogus."),
            (["list", db, "--tab"], "Volba --tab vyžaduje hodnotu."),
            (["search", db, "a"], "Pro hledání zadejte nejméně dva znaky!"),
            (["search", db, "ab", "--pole", 8], "Volba --pole vyžaduje celé číslo od 0 do 7."),
            (["generate", self.cesta("g.dtb")], "Chybí volba --records N."),
            (["generate", self.cesta("g.dtb"), "--records", 100001],
             "Volba --records vyžaduje celé číslo od 0 do 100000."),
        ]
        for argumenty, zprava in pripady:
            with self.subTest(argumenty=argumenty):
                rc, out, err = spust(*argumenty)
                self.assertEqual((rc, out), (2, ""))
                self.assertIn(zprava, err)
                self.assertIn("Použití: vitrolan-cli", err)
        rc, out, _ = spust("--help")
        self.assertEqual(rc, 0)
        self.assertIn("Použití: vitrolan-cli PŘÍKAZ", out)


if __name__ == "__main__":
    unittest.main()
