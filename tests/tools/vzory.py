"""What the dumps of the test fixtures must show: the default tables a reader supplies
itself, records with their defaults, the fixtures of every file kind, a checker that
compares JSON values key order included, and a runner of vitrolan-cli."""

import atexit
import copy
import json
import os
import shutil
import subprocess
import tempfile

from soubory import dekoduj

CLI = os.environ.get("VTLN_CLI", "vitrolan-cli")

# A home of this test process's own: what the tool writes into the user's folders (an
# import's new contacts, for one) is not shared with tests running beside it.
_DOMOV = tempfile.mkdtemp(prefix="vtln-cli-")
atexit.register(shutil.rmtree, _DOMOV, True)
_PROSTREDI = dict(os.environ, HOME=_DOMOV, XDG_CONFIG_HOME=os.path.join(_DOMOV, ".config"),
                  XDG_DATA_HOME=os.path.join(_DOMOV, ".local", "share"))


def spust(*args, env=None):
    """Runs the tool (with `env` the process's environment, else one with a home of this
    test process's own); returns (exit code, stdout text, stderr text)."""
    p = subprocess.run([CLI, *map(str, args)], capture_output=True, timeout=120,
                       env=_PROSTREDI if env is None else env)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def dump(cesta, *volby):
    rc, out, err = spust("dump", cesta, *volby)
    if rc != 0:
        raise AssertionError(f"dump {cesta}: exit {rc}: {err}")
    return json.loads(out)


def rozdil(a, e, cesta="$"):
    """The first difference of two JSON values (key order and bool/int kept apart)."""
    if isinstance(e, dict):
        if not isinstance(a, dict):
            return f"{cesta}: {a!r} is not an object"
        if list(a) != list(e):
            return f"{cesta}: keys {list(a)} != {list(e)}"
        for k in e:
            r = rozdil(a[k], e[k], f"{cesta}.{k}")
            if r:
                return r
        return None
    if isinstance(e, list):
        if not isinstance(a, list) or len(a) != len(e):
            return f"{cesta}: {a!r} != {e!r}"
        for i, (x, y) in enumerate(zip(a, e)):
            r = rozdil(x, y, f"{cesta}[{i}]")
            if r:
                return r
        return None
    if type(a) is not type(e) or a != e:
        return f"{cesta}: {a!r} != {e!r}"
    return None


def verejne(hodnota):
    """The dump form of a fixture: keys starting with "_" only steer the writers."""
    if isinstance(hodnota, dict):
        return {k: verejne(v) for k, v in hodnota.items() if not k.startswith("_")}
    if isinstance(hodnota, list):
        return [verejne(v) for v in hodnota]
    if isinstance(hodnota, bytes):
        return dekoduj(hodnota)  # a text given as its Windows-1250 bytes
    return hodnota


def zmen(zaklad, **zmeny):
    """A copy of a dict with some values replaced, the key order kept."""
    d = copy.deepcopy(zaklad)
    for k, v in zmeny.items():
        d[k] = v
    return d


# --- default tables -------------------------------------------------------------------

# Jmeno, Titulek, Popis, Sirka, Viditelny, MenitelnaSirka, ZarovnatVlevo, MinVyskaRadku,
# PocetRadku, Tridici
MEDIA = [
    ("slID", "ID", "ID záznamu v databázi", 60, False, True, False, 0, 1, True),
    ("slTyp", "", "Typ záznamu", 22, True, False, True, 22, 1, True),
    ("slNahled", "Náhled", "Náhled obalu nebo fotografie", 44, True, False, True, 44, 0, False),
    ("slKod", "Kód", "Označení záznamu", 50, False, True, True, 0, 1, True),
    ("slNazev", "Název/Původní", "", 160, True, True, True, 0, 2, True),
    ("slNazev2", "Název", "", 160, False, True, True, 0, 1, True),
    ("slPuvodniNazev", "Originální název", "", 160, False, True, True, 0, 1, True),
    ("slInterpret", "Interpret", "", 100, True, True, True, 0, 1, True),
    ("slDatumPorizeni", "Pořízeno", "Datum pořízení předmětu záznamu", 72, False, True, False,
     0, 1, True),
    ("slPorizovaciCena", "Cena", "Pořizovací cena", 60, False, True, False, 0, 1, True),
    ("slDatumVydani", "Vydáno dne", "Datum vydání", 72, False, True, False, 0, 1, True),
    ("slRokVydani", "Rok", "Rok vydání", 40, True, True, False, 0, 1, True),
    ("slJazyk", "Jazyk", "", 80, False, True, True, 0, 1, True),
    ("slZeme", "Země", "Země původu", 80, False, True, True, 0, 1, True),
    ("slOriginal", "Orig.", "Originální médium nebo kopie", 50, True, True, True, 0, 1, True),
    ("slHodnoceni", "Hodnocení", "", 70, True, True, False, 0, 1, True),
    ("slPujceno", "Půjčeno", "Půjčeno od - do", 95, True, True, False, 0, 2, False),
    ("slPujceno2", "Půjčeno", "Půjčeno od", 95, False, True, False, 0, 1, False),
    ("slPujcovne", "Půjčovné", "", 60, False, True, False, 0, 1, True),
    ("slPujcujici", "Půjčující", "Jméno osoby, která má půjčeno dané médium", 120, False, True,
     True, 0, 1, False),
    ("slHomepage", "Www", "Domovská www stránka", 120, False, True, True, 0, 1, True),
    ("slFanClubHomepage", "Fanklub", "Domovská www stránka fanklubu", 120, False, True, True, 0,
     1, True),
    ("slEAN", "EAN", "Čárový kód EAN", 80, False, True, False, 0, 1, True),
    ("slMamShlednuto", "Shlédnuto",
     "Informace, zda máte médium poslechnuté, shlédnuté nebo přečtené", 50, False, True, False,
     0, 1, True),
    ("slUmisteni", "Umístění", "Místo, kde je médium fyzicky umístěno", 80, False, True, False,
     0, 1, True),
    ("slVytvoreno", "Přidáno", "Datum přidání záznamu do databáze", 105, False, True, False, 0,
     1, True),
    ("slZmeneno", "Změněno", "Datum poslední změny záznamu", 105, False, True, False, 0, 1, True),
]

PUJCKY = [
    ("slID", "ID", "ID záznamu v databázi", 60, False, True, False, 0, 1, True),
    ("slTyp", "", "Typ média", 22, True, False, True, 22, 1, True),
    ("slKod", "Kód", "Označení záznamu", 50, False, True, True, 0, 1, True),
    ("slNazev", "Název", "", 185, True, True, True, 0, 1, True),
    ("slPuvodniNazev", "Originální název", "", 160, False, True, True, 0, 1, True),
    ("slInterpret", "Interpret", "", 100, False, True, True, 0, 1, True),
    ("slDatumVydani", "Vydáno dne", "Datum vydání", 72, False, True, False, 0, 1, True),
    ("slRokVydani", "Rok", "Rok vydání", 40, False, True, False, 0, 1, True),
    ("slPujcenoDne", "Půjčeno dne", "", 75, True, True, False, 0, 1, True),
    ("slMaVratitDne", "Má vrátit", "", 75, True, True, False, 0, 1, True),
    ("slVracenoDne", "Vráceno dne", "", 75, True, True, False, 0, 1, True),
    ("slCenaPujcky", "Půjčovné", "", 60, True, True, False, 0, 1, True),
    ("slCenaPujckyZaplacena", "Splaceno", "Splacená částka z půjčovného", 60, False, True, False,
     0, 1, True),
    ("slCeleJmeno", "Celé jméno", "", 145, True, True, True, 0, 1, True),
    ("slCisloPrukazu", "Průkaz č.", "Číslo průkazu", 80, True, True, False, 0, 1, True),
    ("slUlice", "Ulice", "", 70, False, True, True, 0, 1, True),
    ("slPSC", "PSČ", "", 28, False, True, True, 0, 1, True),
    ("slObec", "Obec", "", 70, False, True, False, 0, 1, True),
    ("slOkres", "Okres", "", 70, False, True, False, 0, 2, False),
    ("slKraj", "Kraj", "", 70, False, True, False, 0, 2, False),
    ("slStat", "Stát", "", 70, False, True, False, 0, 2, False),
    ("slTelefon", "Telefon", "", 70, False, True, False, 0, 2, False),
    ("slPevnaLinka", "Pevná linka", "", 70, False, True, False, 0, 2, False),
    ("slEmail", "E-mail", "", 70, False, True, False, 0, 2, False),
    ("slVytvoreno", "Přidáno", "Datum přidání záznamu do databáze", 105, False, True, False, 0,
     1, True),
    ("slZmeneno", "Změněno", "Datum poslední změny záznamu", 105, False, True, False, 0, 1, True),
]


def sloupec(jmeno, titulek, popis, sirka, viditelny, menitelna, vlevo, min_vyska, radky,
            tridici, id_=None, tridit_podle=None, vzestupne=True):
    return {"ID": id_, "Jmeno": jmeno, "Titulek": titulek, "Popis": popis, "Sirka": sirka,
            "Viditelny": viditelny, "MenitelnaSirka": menitelna, "ZarovnatVlevo": vlevo,
            "MinVyskaRadku": min_vyska, "PocetRadku": radky, "Tridici": tridici,
            "TriditPodle": jmeno == "slNazev" if tridit_podle is None else tridit_podle,
            "Vzestupne": vzestupne}


def vychozi_sada(tabulka, uprav=None):
    """A set the reader builds from a default table: no version, no ids."""
    polozky = [sloupec(*r) for r in tabulka]
    for c in polozky:
        (uprav or (lambda _: None))(c)
    return {"Verze": None, "DalsiID": None, "Polozky": polozky}


def _rezim1(c):
    zmeny = {"slNazev": ("Název", None, 1), "slNazev2": ("Název/Původní", None, 2),
             "slPujceno": (None, "Půjčeno od", 1), "slPujceno2": (None, "Půjčeno od - do", 2)}
    if c["Jmeno"] in zmeny:
        titulek, popis, radky = zmeny[c["Jmeno"]]
        c["Titulek"] = titulek or c["Titulek"]
        c["Popis"] = popis or c["Popis"]
        c["PocetRadku"] = radky


def _rezim2(c):
    if c["Jmeno"] in ("slOriginal", "slHodnoceni"):
        c["Viditelny"] = False
    if c["Jmeno"] in ("slPujcovne", "slPujcujici"):
        c["Viditelny"] = True


def vychozi_sady_media():
    return [vychozi_sada(MEDIA), vychozi_sada(MEDIA, _rezim1), vychozi_sada(MEDIA, _rezim2),
            vychozi_sada(MEDIA), {"Verze": None, "DalsiID": None, "Polozky": []}]


def vychozi_sada_pujcek():
    return vychozi_sada(PUJCKY)


REGIONY = ["0. Všechny", "1. USA, Kanada", "2. Západní Evropa, Japonsko, jižní Afrika",
           "3. Jihovýchodní Asie", "4. Austrálie, Jižní Amerika",
           "5. Východní Evropa, Rusko, Afrika", "6. Čína", "Bez regionů"]
ZVUKY = ["DTS česky", "5.1 česky", "2ch česky", "DTS anglicky", "5.1 anglicky", "2ch anglicky",
         "DTS slovensky", "5.1 slovensky", "2ch slovensky", "DTS francouzsky", "5.1 francouzsky",
         "2ch francouzsky", "DTS německy", "5.1 německy", "2ch německy", "DTS polsky",
         "5.1 polsky", "2ch polsky"]
TITULKY = ["anglické", "bulharské", "české", "francouzské", "italské", "německé", "polské",
           "slovenské"]


def vestaveny(nazvy):
    return {"DalsiID": None, "Polozky": [{"ID": None, "Nazev": n} for n in nazvy]}


def ciselnik(dalsi, *polozky):
    return {"DalsiID": dalsi, "Polozky": [{"ID": i, "Nazev": n} for i, n in polozky]}


# --- records ----------------------------------------------------------------------------

AUDIO = {"Vydavatel": "", "WwwStrankyVydavatele": "", "OSA": "", "OchranaProtiKopirovani": False,
         "Rezerva1": "", "Rezerva2": "", "Media": []}
VIDEO = {"Distributor": "", "WwwStrankyDistributora": "", "Producent": "", "Namet": "",
         "Scenar": "", "Kamera": "", "Hudba": "", "Zvuk": "", "OSA": "", "WwwStrankyIMDB": "",
         "OchranaProtiKopirovani": False, "Delka": 0, "Barevny": True, "ObsahujeMenu": True,
         "NormaObrazu": 0, "FormatObrazu": 0, "KvalitaObrazu": 0, "Regiony": [], "Zvuky": [],
         "Titulky": [], "Postavy": [], "Media": []}
KNIHA = {"TypKnihy": 0, "WwwStrankyAutora": "", "NarodnostAutora": "",
         "DatumNarozeniAutora": "1980-01-01", "MistoNarozeniAutora": "", "UdajeOAutorovi": "",
         "JmenoPrekladatele": "", "JmenoIlustratora": "", "Nakladatelstvi": "",
         "WwwStrankyNakladatelstvi": "", "ISBN": "", "CisloVydani": 1,
         "DatumVydaniOriginalu": "1980-01-01", "FormatKnihy": "", "PocetStran": 0, "Desky": 0,
         "Vazba": 0, "Papir": 0, "PapirovaObalka": False, "Zalozka": False,
         "ViceSvazkovaKniha": False, "PocetSvazku": 1, "ObsahujeObrazky": 0,
         "KnihaJeBarevna": False, "StavKnihy": 0, "Kapitoly": []}

ZAZNAM = {"ID": 0, "Smazano": False, "NaSeznamuPrani": False,
          "Vytvoreno": "1980-01-01 12:00:00", "Zmeneno": "1980-01-01 12:00:00", "Typ": 0,
          "MamShlednuto": False, "Kod": "", "Barva": {"R": 255, "G": 255, "B": 255}, "Nazev": "",
          "PuvodniNazev": "", "Interpret": "", "DatumPorizeni": "1980-01-01",
          "PorizovaciCena": 0, "DatumVydani": "1980-01-01", "Jazyk": "", "ZemePuvodu": "",
          "Poznamka": "", "Popis": "", "EAN": "", "Original": 0, "Rezerva1": False,
          "PovolitOdeslani": True, "Hodnoceni": 0, "Rezerva2": 0, "IDZaznamu": -1,
          "Odeslano": 1, "Rezerva3": 0, "Kategorie": [], "Keywords": [], "Pujceno": False,
          "IDPujcky": -1, "Pujcovne": 0, "Obaly": [], "Homepage": "", "FanClubHomepage": "",
          "Umisteni": "", "AudioInfo": None, "VideoInfo": None, "KnihaInfo": None}


def zaznam(**zmeny):
    """A record: the defaults of a record created in the list, with its part for Typ."""
    z = zmen(ZAZNAM, **{k: v for k, v in zmeny.items() if k not in ("cast",)})
    cast = zmeny.get("cast", {})
    klic, zaklad = {1: ("AudioInfo", AUDIO), 2: ("VideoInfo", VIDEO),
                    3: ("KnihaInfo", KNIHA)}.get(z["Typ"], (None, None))
    if klic:
        z[klic] = zmen(zaklad, **cast)
    return z


def pujcka(**zmeny):
    p = {"ID": 1, "Typ": 1, "Kod": "", "Nazev": "", "PuvodniNazev": "", "Interpret": "",
         "DatumVydani": "1980-01-01 12:00:00", "PujcenoDne": "1980-01-01 12:00:00",
         "MaVratitDne": "1980-01-01 12:00:00", "Vraceno": False,
         "VracenoDne": "1980-01-01 12:00:00", "Pujcovne": 0, "Splaceno": 0, "CeleJmeno": ""}
    for k in ("Ulice", "PSC", "Obec", "Okres", "Kraj", "Stat", "PevnaLinka", "CisloPrukazu",
              "Telefon", "Email", "Poznamka"):
        p[k] = ""
    return zmen(p, **zmeny)
