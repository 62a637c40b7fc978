"""vitrolan-cli dump: the JSON form of every file kind, compared with what the
hand-made fixtures hold; files the program refuses give its message and exit code 1."""

import os
import struct
import tempfile
import unittest

import fixtury
import soubory
from vzory import dump, rozdil, spust, verejne

DAMAGED = "Soubor {} se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.\n"
WRONG_VERSION = ("Soubor {} je chybné verze.\nSoubor nelze otevřít v této verzi programu.\n"
                 "Soubor může být poškozen nebo používáte zastaralou verzi aplikace.\n")


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def soubor(self, nazev, data):
        cesta = os.path.join(self.tmp.name, nazev)
        with open(cesta, "wb") as f:
            f.write(data)
        return cesta

    def assertDump(self, cesta, ocekavany, *volby):
        r = rozdil(dump(cesta, *volby), verejne(ocekavany))
        self.assertIsNone(r, r)


class DumpDatabaze(Fixture):
    def test_version_2_shows_every_stored_field(self):
        d = fixtury.databaze_v2()
        self.assertDump(self.soubor("v2.dtb", soubory.databaze(d)), d)

    def test_version_1_shows_what_the_reader_supplies(self):
        d = fixtury.databaze_v1()
        self.assertDump(self.soubor("v1.dtb", soubory.databaze(d)), d)

    def test_older_loan_sections_get_the_default_loan_columns(self):
        for verze in (1, 2):
            with self.subTest(verze=verze):
                d = fixtury.s_pujckami(fixtury.databaze_v2(), verze)
                self.assertDump(self.soubor(f"p{verze}.dtb", soubory.databaze(d)), d)

    def test_version_1_file_with_a_version_1_loan_section(self):
        d = fixtury.s_pujckami(fixtury.databaze_v1(), 1)
        self.assertDump(self.soubor("v1p1.dtb", soubory.databaze(d)), d)


class DumpOstatnichSouboru(Fixture):
    def test_contacts_in_file_order_with_attachments_skipped(self):
        d = fixtury.kontakty()
        self.assertDump(self.soubor("k.dat", soubory.kontakty(d, prilohy=b"xyz")), d)

    def test_contacts_without_attachments(self):
        d = dict(fixtury.kontakty(), Prilohy=0, DelkaPrilohy=99)
        self.assertDump(self.soubor("k0.dat", soubory.kontakty(d)), d)

    def test_settings_exactly_as_stored(self):
        d = fixtury.nastaveni()
        self.assertDump(self.soubor("s.dat", soubory.nastaveni(d)), d)

    def test_users_exactly_as_stored(self):
        d = fixtury.uzivatele()
        self.assertDump(self.soubor("u.dat", soubory.uzivatele(d)), d)

    def test_update_state_in_both_versions(self):
        for verze in (1, 2):
            with self.subTest(verze):
                d = fixtury.aktualizace(verze)
                self.assertDump(self.soubor("update.dat", soubory.aktualizace(d)), d)


class OdmitnuteSoubory(Fixture):
    """Every refused file: exit code 1, nothing on stdout, the message on stderr."""

    def odmitnuto(self, nazev, data, zprava, *volby):
        cesta = self.soubor(nazev, data)
        rc, out, err = spust("dump", cesta, *volby)
        self.assertEqual((rc, out, err), (1, "", zprava.format(cesta)))

    def test_database_cut_short_anywhere(self):
        data = soubory.databaze(fixtury.databaze_v2())
        for delka in (19, 23, 40, 200, len(data) // 4, len(data) // 2, len(data) - 1):
            with self.subTest(delka=delka):
                self.odmitnuto("cut.dtb", data[:delka], DAMAGED)

    def test_database_sections_of_unknown_versions_and_impossible_counts(self):
        def s_obaly_verze(verze):
            d = fixtury.databaze_v2()
            d["Polozky"][0]["_verze_obalu"] = verze
            return d

        def zmenena(**zmeny):
            d = fixtury.databaze_v2()
            d.update(zmeny)
            return d

        v2 = fixtury.databaze_v2()
        pripady = {
            "count": zmenena(Pocet=1000),
            "negative count": zmenena(Pocet=-1),
            "lookup list version": zmenena(SeznamZvuku=dict(v2["SeznamZvuku"], _verze=2)),
            "loan section version": zmenena(Pujcky=dict(v2["Pujcky"], Verze=4)),
            "column set version": zmenena(Sloupce=[dict(v2["Sloupce"][0], Verze=3)]
                                          + v2["Sloupce"][1:]),
            "cover list version": s_obaly_verze(2),
        }
        for nazev, d in pripady.items():
            with self.subTest(nazev):
                self.odmitnuto("bad.dtb", soubory.databaze(d), DAMAGED)

    def test_database_of_another_version(self):
        data = bytearray(soubory.databaze(fixtury.databaze_v2()))
        struct.pack_into("<H", data, 15, 3)
        self.odmitnuto("v3.dtb", bytes(data), WRONG_VERSION)

    def test_other_kinds_refused_with_their_messages(self):
        kontakty = soubory.kontakty(fixtury.kontakty(), prilohy=b"xyz")
        nastaveni = soubory.nastaveni(fixtury.nastaveni())
        uzivatele = soubory.uzivatele(fixtury.uzivatele())
        update = soubory.aktualizace(fixtury.aktualizace())
        kontakty_zprava = ('Soubor "{}" není platný soubor kontaktů nebo je poškozen.\n'
                           "Kontakty zůstaly beze změny.\n")
        pripady = [
            ("kontakty v2", soubory.kontakty(dict(fixtury.kontakty(), version=2),
                                             prilohy=b"xyz"), kontakty_zprava),
            ("kontakty cut", kontakty[:-2], kontakty_zprava),
            ("kontakty attachments", kontakty[:-3], kontakty_zprava),
            ("setup v2", soubory.nastaveni(dict(fixtury.nastaveni(), version=2)),
             'Soubor "{}" není platný soubor nastavení nebo je poškozen.\n'),
            ("setup cut", nastaveni[:-1],
             'Soubor "{}" není platný soubor nastavení nebo je poškozen.\n'),
            ("users cut", uzivatele[:-1],
             'Soubor "{}" není platný soubor uživatelů nebo je poškozen.\n'),
            ("update cut", update[:-1],
             'Soubor "{}" není platný soubor automatické aktualizace nebo je poškozen.\n'),
            ("update v3", soubory.aktualizace(dict(fixtury.aktualizace(), version=3)),
             'Soubor "{}" není platný soubor automatické aktualizace nebo je poškozen.\n'),
            ("unknown header", soubory.Bajty().hlavicka("QalxNeco", 1).bytes(),
             'Soubor "{}" není datovým souborem programu Orbenta Vitrolan.\n'),
            ("empty", b"", 'Soubor "{}" není datovým souborem programu Orbenta Vitrolan.\n'),
        ]
        for nazev, data, zprava in pripady:
            with self.subTest(nazev):
                self.odmitnuto("soubor.dat", data, zprava)

    def test_missing_file(self):
        cesta = os.path.join(self.tmp.name, "neni.dtb")
        self.assertEqual(spust("dump", cesta), (1, "", f'Soubor "{cesta}" neexistuje.\n'))


if __name__ == "__main__":
    unittest.main()
