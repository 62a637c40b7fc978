"""vitrolan-cli export --format full and its import: a generated database with every
sub-list, damaged covers, extreme texts, odd columns and long lookup lists goes out and
comes back with the same dump and pictures; the export is valid against the published
schema; damaged documents are refused with the place named and write nothing."""

import json
import os
import tempfile
import unittest

import jsonschema

from vzory import dump, rozdil, spust

SCHEMA = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "export-json.schema.json")


class UplnyExport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.zdroj = cls.cesta("zdroj.dtb")
        rc, _, err = spust("generate", cls.zdroj, "--records", 400, "--seed", 31, "--covers",
                           "--damaged-covers", 10, "--extreme-texts", "--odd-columns",
                           "--lookup-entries", 40)
        assert rc == 0, err
        cls.json = cls.cesta("kolekce.json")
        cls.export = spust("export", cls.zdroj, "--format", "full", cls.json)
        with open(cls.json, encoding="utf-8") as f:
            cls.dokument = json.load(f)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def cesta(cls, nazev):
        return os.path.join(cls.tmp.name, nazev)

    def obrazky(self, slozka):
        obsah = {}
        for n in os.listdir(slozka):
            with open(os.path.join(slozka, n), "rb") as f:
                obsah[n] = f.read()
        return obsah

    def test_export_names_what_it_wrote_and_loses_nothing(self):
        pocet = len(self.obrazky(self.cesta("obaly_zdroj.dtb")))
        self.assertGreater(pocet, 100)
        self.assertEqual(self.export, (0, "", f"Exportováno: 400 záznamů, {pocet} obrázků obalů.\n"
                                              "Export nese všechny položky databáze, nic se "
                                              "neztratilo.\n"))

    def test_import_gives_back_the_same_dump_and_pictures(self):
        cil = self.cesta("obnovena.dtb")
        self.assertEqual(spust("import", self.json, cil), (0, "Obnoveno: 400 záznamů.\n", ""))
        puvodni, obnovena = dump(self.zdroj), dump(cil)
        self.assertIsNone(rozdil(obnovena, puvodni))
        self.assertEqual(self.obrazky(self.cesta("obaly_obnovena.dtb")),
                         self.obrazky(self.cesta("kolekce_obaly")))
        self.assertEqual(self.obrazky(self.cesta("kolekce_obaly")),
                         self.obrazky(self.cesta("obaly_zdroj.dtb")))
        # Every kind of sub-list took part.
        zaznamy = puvodni["Polozky"]
        for cast, seznam in [("AudioInfo", "Media"), ("VideoInfo", "Postavy"),
                             ("VideoInfo", "Media"), ("KnihaInfo", "Kapitoly")]:
            self.assertTrue(any(z[cast] and z[cast][seznam] for z in zaznamy), (cast, seznam))
        self.assertTrue(any(m["Stopy"] for z in zaznamy if z["AudioInfo"]
                            for m in z["AudioInfo"]["Media"]))
        self.assertTrue(any(z["VideoInfo"] and z["VideoInfo"]["Regiony"] for z in zaznamy))
        self.assertTrue(puvodni["Pujcky"]["Polozky"])

    def test_export_is_valid_against_the_schema(self):
        with open(SCHEMA, encoding="utf-8") as f:
            schema = json.load(f)
        jsonschema.Draft202012Validator.check_schema(schema)
        jsonschema.Draft202012Validator(schema).validate(self.dokument)
        # The schema is no formality: a byte field past 255 fails it.
        spatny = json.loads(json.dumps(self.dokument))
        spatny["Polozky"][0]["Hodnoceni"] = 256
        with self.assertRaises(jsonschema.ValidationError):
            jsonschema.Draft202012Validator(schema).validate(spatny)

    def test_damaged_documents_are_refused_with_the_place(self):
        def herec(d):
            z = next(z for z in d["Polozky"] if z["VideoInfo"] and z["VideoInfo"]["Postavy"])
            z["VideoInfo"]["Postavy"][0]["Herec"] = 5
            return d["Polozky"].index(z)

        def stopa(d):
            z = next(z for z in d["Polozky"] if z["AudioInfo"] and z["AudioInfo"]["Media"]
                     and z["AudioInfo"]["Media"][0]["Stopy"])
            z["AudioInfo"]["Media"][0]["Stopy"][0]["DelkaSekundy"] = 300
            return d["Polozky"].index(z)

        def kategorie(d):
            z = next(z for z in d["Polozky"] if z["Kategorie"])
            z["Kategorie"][0] = "Kategorie, kterou seznam nemá"
            return d["Polozky"].index(z)

        pripady = [
            (herec, "Polozky[{}].VideoInfo.Postavy[0].Herec: má být text"),
            (stopa, "Polozky[{}].AudioInfo.Media[0].Stopy[0].DelkaSekundy: má být celé číslo "
                    "od 0 do 255"),
            (kategorie, "Polozky[{}].Kategorie[0]: takovou položku seznam nemá"),
            (lambda d: d["Sloupce"].pop(), "Sloupce: má mít 5 sad sloupců"),
            (lambda d: d["Pujcky"]["Polozky"][0].pop("PujcenoDne"),
             "Pujcky.Polozky[0].PujcenoDne: chybí"),
            (lambda d: d["SeznamZvuku"].update(DalsiID="7"), "SeznamZvuku.DalsiID: má být celé "
                                                             "číslo od -2147483648 do 2147483647"),
        ]
        for i, (poskod, zprava) in enumerate(pripady):
            with self.subTest(zprava=zprava):
                d = json.loads(json.dumps(self.dokument))
                index = poskod(d)
                soubor, cil = self.cesta(f"vadny{i}.json"), self.cesta(f"vadny{i}.dtb")
                with open(soubor, "w", encoding="utf-8") as f:
                    json.dump(d, f, ensure_ascii=False)
                self.assertEqual(spust("import", soubor, cil),
                                 (1, "", "Úplný export je poškozený v " + zprava.format(index)
                                  + ".\n"))
                self.assertFalse(os.path.exists(cil))

    def test_broken_json_and_an_existing_target_are_refused(self):
        with open(self.json, "rb") as f:
            data = f.read()
        useknuty = self.cesta("useknuty.json")
        with open(useknuty, "wb") as f:
            f.write(data[:data.index(b'"SeznamKategorii"') + 30])
        radek = data[:data.index(b'"SeznamKategorii"')].count(b"\n") + 1
        rc, out, err = spust("import", useknuty, self.cesta("u.dtb"))
        self.assertEqual((rc, out), (1, ""))
        self.assertRegex(err, rf"^Úplný export je poškozený na řádku {radek}, sloupci \d+: "
                              r"[^.]+\.\n$")
        self.assertFalse(os.path.exists(self.cesta("u.dtb")))
        self.assertEqual(spust("import", self.json, self.zdroj),
                         (1, "", f"Úplný export se obnovuje do nové databáze, ale soubor "
                                 f"{self.zdroj} už existuje.\n"))


if __name__ == "__main__":
    unittest.main()
