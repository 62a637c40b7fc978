"""vitrolan-cli sync against the real server on loopback: a database that does not exist
is made from the account's collection, the password comes from a file (never from the
command line) and only until the device has its token, and the first sync of a database
with records needs the choice between merging and replacing; cover pictures reach the
covers folder of the database they come to."""

import hashlib
import os
import re
import subprocess
import tempfile
import unittest

from vzory import CLI, dump, spust

SERVER = os.environ.get("VTLN_SERVER", os.path.join(os.path.dirname(CLI), "vitrolan-server"))


class Server:
    def __init__(self, slozka):
        self.data = os.path.join(slozka, "data")
        os.makedirs(self.data)
        self.log = open(os.path.join(slozka, "server.log"), "wb")
        self.p = subprocess.Popen([SERVER, "0", "--data", self.data], stdout=subprocess.PIPE,
                                  stderr=self.log)
        self.adresa = None
        for radek in self.p.stdout:
            m = re.match(rb"listening on (127\.0\.0\.1:\d+)", radek)
            if m:
                self.adresa = "http://" + m.group(1).decode()
                break

    def ucet(self, jmeno, heslo):
        subprocess.run([SERVER, "user", "add", jmeno, "--data", self.data],
                       input=(heslo + "\n").encode(), check=True, capture_output=True)

    def stop(self):
        self.p.terminate()
        self.p.wait(10)
        self.p.stdout.close()
        self.log.close()


def obrazky(slozka):
    """The SHA-256 of every picture in a covers folder, sorted."""
    if not os.path.isdir(slozka):
        return []
    return sorted(hashlib.sha256(open(os.path.join(slozka, n), "rb").read()).hexdigest()
                  for n in os.listdir(slozka))


def tituly(cesta):
    return sorted(z["Nazev"] for z in dump(cesta)["Polozky"])


class Synchronizace(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.server = Server(self.tmp.name)
        self.assertIsNotNone(self.server.adresa)
        self.server.ucet("eva", "heslo evy")
        self.heslo = self.cesta("heslo.txt")
        with open(self.heslo, "w", encoding="utf-8") as f:
            f.write("heslo evy\n")

    def tearDown(self):
        self.server.stop()
        self.tmp.cleanup()

    def cesta(self, nazev):
        return os.path.join(self.tmp.name, nazev)

    def sync(self, soubor, *volby, vstup=b""):
        p = subprocess.run([CLI, "sync", soubor, "--server", self.server.adresa, "--user", "eva",
                            *volby], input=vstup, capture_output=True, timeout=120)
        return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")

    def test_dve_databaze_drzi_tutez_sbirku(self):
        doma = self.cesta("doma.dtb")
        self.assertEqual(spust("generate", doma, "--records", "25", "--seed", "3")[0], 0)
        kod, _, err = self.sync(doma, "--heslo-soubor", self.heslo)
        self.assertEqual(kod, 1)
        self.assertIn("Zvolte --sloucit nebo --nahradit.", err)
        kod, out, err = self.sync(doma, "--heslo-soubor", self.heslo, "--sloucit")
        self.assertEqual((kod, err), (0, ""))
        # The 25 records, the generated loan and the five lookup lists.
        self.assertIn("odesláno: 31", out)
        # A database that does not exist yet is made from the collection.
        notebook = self.cesta("notebook.dtb")
        kod, out, err = self.sync(notebook, "--heslo-soubor", self.heslo)
        self.assertEqual((kod, err), (0, ""))
        self.assertEqual(tituly(notebook), tituly(doma))
        # The token is remembered: no password is asked for any more.
        kod, out, err = self.sync(notebook)
        self.assertEqual((kod, err), (0, ""))
        self.assertIn("Staženo změn: 0", out)
        # A run with nothing to do does not write the database file again.
        predtim = os.stat(doma)
        kod, out, err = self.sync(doma)
        self.assertEqual((kod, err), (0, ""))
        self.assertIn("Staženo změn: 0, odesláno: 0", out)
        potom = os.stat(doma)
        self.assertEqual((potom.st_ino, potom.st_mtime_ns), (predtim.st_ino, predtim.st_mtime_ns))

    def test_obrazky_obalu_prijdou_do_slozky_databaze(self):
        doma = self.cesta("doma.dtb")
        self.assertEqual(spust("generate", doma, "--records", "12", "--seed", "4", "--covers")[0], 0)
        kod, _, err = self.sync(doma, "--heslo-soubor", self.heslo, "--sloucit")
        self.assertEqual((kod, err), (0, ""))
        notebook = self.cesta("notebook.dtb")
        kod, _, err = self.sync(notebook, "--heslo-soubor", self.heslo)
        self.assertEqual((kod, err), (0, ""))
        # The pictures are in the new database's covers folder, byte for byte.
        doma_obrazky = obrazky(self.cesta("obaly_doma.dtb"))
        self.assertGreater(len(doma_obrazky), 0)
        self.assertEqual(obrazky(self.cesta("obaly_notebook.dtb")), doma_obrazky)

    def test_spatne_heslo_a_heslo_z_vyzvy(self):
        soubor = self.cesta("novy.dtb")
        kod, _, err = self.sync(soubor, vstup=b"spatne\n")
        self.assertEqual(kod, 1)
        self.assertIn("Nesprávný účet nebo heslo.", err)
        self.assertFalse(os.path.exists(soubor))
        self.assertFalse(os.path.exists(soubor + ".sync"))
        kod, _, err = self.sync(soubor, vstup="heslo evy\n".encode())
        self.assertEqual(kod, 0, err)
        self.assertTrue(os.path.exists(soubor))
        with open(soubor + ".sync", "rb") as f:
            self.assertNotIn(b"heslo evy", f.read())
        self.assertEqual(os.stat(soubor + ".sync").st_mode & 0o077, 0)

    def test_bez_serveru(self):
        soubor = self.cesta("novy.dtb")
        p = subprocess.run([CLI, "sync", soubor, "--server", "http://127.0.0.1:9", "--user", "eva",
                            "--heslo-soubor", self.heslo], capture_output=True)
        self.assertEqual(p.returncode, 1)
        self.assertIn("Server synchronizace neodpovídá.", p.stderr.decode("utf-8"))
        self.assertFalse(os.path.exists(soubor))
        self.assertFalse(os.path.exists(soubor + ".sync"))

    def test_heslo_argumentem_neprojde(self):
        kod, _, err = self.sync(self.cesta("x.dtb"), "--heslo", "heslo evy")
        self.assertEqual(kod, 2)


if __name__ == "__main__":
    unittest.main()
