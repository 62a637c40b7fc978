"""vitrolan-cli import: the summary it prints before adding (the program's summary
window as text), its dry run, and the borrowers of the loans in the user's own contacts
file, found as the program finds it. Each test has a home folder of its own."""

import os
import tempfile
import unittest

from vzory import dump, spust

DATA = os.path.join(os.path.dirname(__file__), "..", "exchange", "data")
PEERS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "shared", "peers")


class ImportDoKontaktu(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        domov = self.cesta("domov")
        self.env = dict(os.environ, HOME=domov, XDG_DATA_HOME=os.path.join(domov, "data"),
                        XDG_CONFIG_HOME=os.path.join(domov, "config"))
        # The program's contacts file of its default account, as a first start makes it.
        self.kontakty = os.path.join(domov, "data", "Halvorsk", "Vitrolan 1", "Users",
                                     "vtln1_admin", "vtln1.kontakty.dat")

    def tearDown(self):
        self.tmp.cleanup()

    def cesta(self, nazev):
        return os.path.join(self.tmp.name, nazev)

    def importuj(self, *args):
        return spust("import", *args, env=self.env)

    def jmena(self, soubor):
        return [k["CeleJmeno"] for k in dump(soubor).get("Kontakty", [])]

    def test_summary_then_borrower_into_the_users_contacts(self):
        rc, out, err = self.importuj(os.path.join(DATA, "filmy.gcs"), self.cesta("a.dtb"))
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(out.splitlines(), [
            "Druhy záznamů: audio 0, video 2, kniha 0.",
            "Dále: 1 výpůjčka, 1 nový kontakt.",
            "Některé části souboru nelze převzít:",
            "  Řádek 10, záznam „Pelíšky“: obal filmy_pictures/pelisky.jpg soubor neobsahuje "
            "a vedle souboru není.",
            "První záznamy:",
            "  Pelíšky (Cosy Dens), Jan Hřebejk, 1999, video",
            "  Vesničko má středisková, 1985, video",
            "Přidáno: 2 záznamy.",
            f"Nové kontakty jsou uloženy v souboru {self.kontakty}.",
        ])
        self.assertEqual(self.jmena(self.kontakty), ["Jana Nováková"])
        # The same borrower again is the contact already there.
        rc, out, err = self.importuj(os.path.join(DATA, "filmy.gcs"), self.cesta("b.dtb"))
        self.assertEqual((rc, err), (0, ""))
        self.assertIn("Dále: 1 výpůjčka.\n", out)
        self.assertTrue(out.endswith("Přidáno: 2 záznamy.\n"), out)
        self.assertEqual(self.jmena(self.kontakty), ["Jana Nováková"])

    def test_borrowers_matched_by_full_name_or_added(self):
        self.assertEqual(self.importuj(os.path.join(DATA, "filmy.gcs"), self.cesta("a.dtb"))[0], 0)
        rc, out, err = self.importuj(os.path.join(DATA, "pujcky.xml"), self.cesta("b.dtb"))
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(out.splitlines()[:4], [
            "Druhy záznamů: audio 0, video 0, kniha 2.",
            "Dále: 3 výpůjčky, 1 nový kontakt.",
            "První záznamy:",
            "  Saturnin, Zdeněk Jirotka, kniha",
        ])
        self.assertEqual(self.jmena(self.kontakty), ["Jana Nováková", "Petr Černý"])
        pujcky = [(p["CeleJmeno"], p["Nazev"], p["Poznamka"])
                  for p in dump(self.cesta("b.dtb"))["Pujcky"]["Polozky"]]
        self.assertEqual(pujcky, [("Jana Nováková", "Saturnin", ""),
                                  ("Jana Nováková", "Bylo nás pět", ""),
                                  ("Petr Černý", "Bylo nás pět", "vrátí v létě")])

    def test_summary_only_adds_nothing(self):
        db = self.cesta("a.dtb")
        rc, out, err = self.importuj(os.path.join(DATA, "filmy.gcs"), db, "--jen-souhrn")
        self.assertEqual((rc, err), (0, ""))
        self.assertTrue(out.startswith("Druhy záznamů: audio 0, video 2, kniha 0.\n"
                                       "Dále: 1 výpůjčka, 1 nový kontakt.\n"), out)
        self.assertNotIn("Přidáno", out)
        self.assertFalse(os.path.exists(db))
        self.assertFalse(os.path.exists(self.kontakty))

    def test_contacts_file_of_the_location_record_or_the_option(self):
        jinde = self.cesta("jinde.dat")
        rc, out, err = self.importuj(os.path.join(DATA, "filmy.gcs"), self.cesta("a.dtb"),
                                     "--kontakty", jinde)
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(self.jmena(jinde), ["Jana Nováková"])
        self.assertFalse(os.path.exists(self.kontakty))
        # The program keeps the file it uses in its record of file locations.
        zaznam = os.path.join(self.env["XDG_CONFIG_HOME"], "Halvorsk", "Vitrolan 1 [admin].conf")
        os.makedirs(os.path.dirname(zaznam))
        with open(zaznam, "w", encoding="utf-8") as f:
            f.write(f"[General]\nContactsFile={jinde}\nMediaListFile=\nSavingType=0\n")
        rc, out, err = self.importuj(os.path.join(DATA, "filmy.gcs"), self.cesta("b.dtb"))
        self.assertEqual((rc, err), (0, ""))
        self.assertIn("Dále: 1 výpůjčka.\n", out)
        self.assertFalse(os.path.exists(self.kontakty))

    def test_damaged_contacts_file_refuses_the_import(self):
        vadny, db = self.cesta("vadny.dat"), self.cesta("a.dtb")
        with open(vadny, "wb") as f:
            f.write(b"nic")
        rc, out, err = self.importuj(os.path.join(DATA, "filmy.gcs"), db, "--kontakty", vadny)
        self.assertEqual((rc, out, err), (1, "", f"Soubor kontaktů {vadny} nelze přečíst.\n"))
        self.assertFalse(os.path.exists(db))

    @unittest.skipUnless(os.path.isdir(PEERS), "Soubory jiných programů nejsou k dispozici")
    def test_tellico_borrowers_and_fields_left_out(self):
        rc, out, err = self.importuj(os.path.join(PEERS, "duplicate_loan.xml"),
                                     self.cesta("a.dtb"))
        self.assertEqual((rc, err), (0, ""))
        self.assertTrue(out.startswith("Druhy záznamů: audio 0, video 0, kniha 4.\n"
                                       "Dále: 1 výpůjčka, 1 nový kontakt.\n"), out)
        self.assertEqual(self.jmena(self.kontakty), ["Ashley Stephenson"])
        rc, out, err = self.importuj(os.path.join(PEERS, "movies-many.tc"), self.cesta("b.dtb"),
                                     "--jen-souhrn")
        self.assertEqual((rc, err), (0, ""))
        self.assertIn("Druhy záznamů: audio 0, video 82, kniha 0.\n", out)
        self.assertIn("Tyto položky souboru nemají v záznamech místo a nebudou převzaty: "
                      "Certification, Gift, Widescreen, Amazon Link.\n", out)
        self.assertIn("  Kate & Leopold, James Mangold, 2001, video\n", out)


if __name__ == "__main__":
    unittest.main()
