"""The hand-made fixtures of every file kind, in the form their dumps must show."""

import base64

from soubory import KONTAKT_TEXTY
from vzory import (REGIONY, TITULKY, ZVUKY, ciselnik, pujcka, sloupec, vestaveny,
                   vychozi_sada_pujcek, vychozi_sady_media, zaznam)

VSECHNY_VYSOKE = bytes(range(0x80, 0x100))


def obal(soubor, nahled, nazev, poznamka=""):
    return {"Soubor": soubor, "Nahled": base64.b64encode(nahled).decode("ascii"),
            "Nazev": nazev, "Poznamka": poznamka, "_nahled": nahled}


def v1_sloupec(id_, jmeno, titulek, sirka):
    """A column stored in the version-1 form: the five later fields show their defaults."""
    return sloupec(jmeno, titulek, "", sirka, True, False, False, 0, 0, True, id_=id_,
                   tridit_podle=False)


def audio_stopa(cislo, nazev, **zmeny):
    s = {"TypStopy": 2, "Cislo": cislo, "Rezerva1": 0, "DelkaMinuty": 3, "DelkaSekundy": 59,
         "Nazev": nazev, "Interpret": "", "Text": "", "Hudba": "", "Popis": "",
         "DatovyTok": 320, "VelikostSouboru": 7, "Komprese": "MP3"}
    s.update(zmeny)
    return s


def databaze_v2():
    zaznamy = [
        zaznam(ID=1, Vytvoreno="2021-03-04 05:06:07", Zmeneno="2022-12-31 23:59:58", Typ=1,
               MamShlednuto=True, Kod="A-1", Barva={"R": 10, "G": 20, "B": 30},
               Nazev='Řeka, "most"', PuvodniNazev="River\nBridge\r\nEnd",
               Interpret="Žluťoučký kůň", DatumPorizeni="2001-02-31", PorizovaciCena=65535,
               DatumVydani="0000-00-00", Jazyk="Česky", ZemePuvodu="Česká republika",
               Poznamka="Poznámka", Popis="Dlouhý popis " * 40, EAN="8590000000001",
               Original=2, Rezerva1=True, PovolitOdeslani=False, Hodnoceni=100, Rezerva2=255,
               IDZaznamu=-2, Odeslano=1600000000, Rezerva3=-1, Kategorie=[120, 3],
               Keywords=[1, 99], Pujceno=True, IDPujcky=1, Pujcovne=1234,
               Obaly=[obal("img1.jpg", b"\x00\xff\xd8\x00JPEG\x00", "Přední strana", "pozn."),
                      obal("", b"", "Název obalu")],
               Homepage="http://example.cz", FanClubHomepage="http://fan.cz",
               Umisteni="Police 3",
               cast={"Vydavatel": "Supraphon", "WwwStrankyVydavatele": "www.supraphon.cz",
                     "OSA": "OSA-1", "OchranaProtiKopirovani": True, "Rezerva1": "r1",
                     "Rezerva2": "r2",
                     "Media": [{"Typ": 1, "Rezerva1": 1, "Rezerva2": 2, "Rezerva3": 255,
                                "Oznaceni": "CD 1", "Nazev": "První", "Obsah": "Písně",
                                "RezervaText": "rez",
                                "Stopy": [audio_stopa(1, "Úvod", Popis="Popis stopy",
                                                      VelikostSouboru=-1),
                                          audio_stopa(65535, "Závěr", Interpret="Já",
                                                      Text="Text", Hudba="Hudba")]}]}),
        zaznam(ID=2, NaSeznamuPrani=True, Typ=2, Nazev="Film", Kategorie=[3],
               cast={"Distributor": "Bonton", "WwwStrankyDistributora": "www.bonton.cz",
                     "Producent": "P", "Namet": "N", "Scenar": "S", "Kamera": "K", "Hudba": "H",
                     "Zvuk": "Z", "OSA": "O", "WwwStrankyIMDB": "imdb",
                     "OchranaProtiKopirovani": True, "Delka": -1, "Barevny": False,
                     "ObsahujeMenu": False, "NormaObrazu": 1, "FormatObrazu": 2,
                     "KvalitaObrazu": 10, "Regiony": [1, 2], "Zvuky": [], "Titulky": [4],
                     "Postavy": [{"HlavniRole": True, "Herec": "Jan Werich",
                                  "Postava": "Císař", "TypPostavy": 1},
                                 {"HlavniRole": False, "Herec": "Martin Frič",
                                  "Postava": "", "TypPostavy": 8}],
                     "Media": [{"Typ": 4, "Rezerva1": 0, "Rezerva2": 0, "Rezerva3": 0,
                                "Oznaceni": "DVD", "Nazev": "Disk", "Obsah": "Film",
                                "Stopy": [{"TypStopy": 8, "Delka": 255, "Nazev": "Film",
                                           "Popis": "Hlavní film", "Komprese": "MPEG-2",
                                           "DatovyTok": 9800, "KompreseZvuku": "AC3",
                                           "DatovyTokZvuku": 448, "VelikostSouboru": 4700,
                                           "FormatObrazu": 2, "Rozliseni": "720x576"}]}]}),
        zaznam(ID=3, Smazano=True, Typ=3, Nazev="Kniha",
               cast={"TypKnihy": 2, "WwwStrankyAutora": "autor.cz", "NarodnostAutora": "česká",
                     "DatumNarozeniAutora": "1890-01-09", "MistoNarozeniAutora": "Malé Svatoňovice",
                     "UdajeOAutorovi": "Spisovatel", "JmenoPrekladatele": "Překladatel",
                     "JmenoIlustratora": "Josef Lada", "Nakladatelstvi": "Odeon",
                     "WwwStrankyNakladatelstvi": "www.odeon.cz", "ISBN": "80-207-0001-1",
                     "CisloVydani": 3, "DatumVydaniOriginalu": "1920-05-06", "FormatKnihy": "A5",
                     "PocetStran": 320, "Desky": 1, "Vazba": 2, "Papir": 3,
                     "PapirovaObalka": True, "Zalozka": True, "ViceSvazkovaKniha": True,
                     "PocetSvazku": 2, "ObsahujeObrazky": 8, "KnihaJeBarevna": True,
                     "StavKnihy": 10,
                     "Kapitoly": [{"Cislo": 1, "OdStranky": 5, "PocetStran": 20,
                                   "Nazev": "Začátek", "Popis": "Kapitola " * 200}]}),
        # A video whose presence byte is 0: its part keeps the defaults.
        dict(zaznam(ID=4, Typ=2, Nazev="Prázdné video"), _pritomnost=0),
        # A type outside 1..3 has no part at all.
        zaznam(ID=5, Typ=7, Nazev="Neznámý druh"),
        # Every high byte (the undefined ones included) and a zero byte inside a text.
        zaznam(ID=6, Nazev=VSECHNY_VYSOKE, PuvodniNazev=b"a\x00b",
               Vytvoreno="65535-255-255 255:255:255"),
        # Not lent: no loan number stored, the fee follows at once.
        zaznam(ID=-1, Typ=1, Nazev="Bez výpůjčky", Pujcovne=5),
    ]
    sady = [
        {"Verze": 2, "DalsiID": 10,
         "Polozky": [sloupec("slNazev", "Název", "popis", 200, True, True, True, 0, 2, True, id_=5,
                             tridit_podle=True, vzestupne=False),
                     sloupec("slID", "ID", "", 60, False, True, False, 3, 1, False, id_=9)]},
        {"Verze": 1, "DalsiID": 2, "Polozky": [v1_sloupec(1, "slTyp", "Typ", 22)]},
        {"Verze": 2, "DalsiID": 1, "Polozky": []},
        {"Verze": 2, "DalsiID": 3,
         "Polozky": [sloupec("slKod", "Kód", "", 65535, True, True, True, 65535, 255, True,
                             id_=-1, tridit_podle=False)]},
        {"Verze": 2, "DalsiID": 77, "Polozky": []},
    ]
    return {
        "format": "dtb", "version": 2, "IDAplikace": 7, "Pocet": len(zaznamy), "DalsiID": 50,
        "Aplikace": "Orbenta Vitrolan", "Vytvoreno": "2021-03-04 05:06:07",
        "Ulozeno": "2024-02-29 23:59:59", "NazevDatabaze": "Sbírka Žluťoučký kůň",
        "JmenoVlastnika": "Jiří Novák", "ChranitHeslem": False, "HesloDatabaze": "",
        "PoznamkaDatabaze": "Řádek 1\r\nŘádek 2",
        "Sloupce": sady,
        "Pujcky": {"Verze": 3, "DalsiID": 3,
                   "Sloupce": {"Verze": 2, "DalsiID": 2,
                               "Polozky": [sloupec("slCeleJmeno", "Celé jméno", "", 145, True,
                                                   True, True, 0, 1, True, id_=1,
                                                   tridit_podle=True)]},
                   "Polozky": [pujcka(ID=1, Typ=1, Kod="A-1", Nazev='Řeka, "most"',
                                      Interpret="Žluťoučký kůň", PujcenoDne="2024-01-02 10:00:00",
                                      MaVratitDne="2024-02-02 10:00:00", Pujcovne=1234,
                                      Splaceno=1000, CeleJmeno="Karel Čapek", Obec="Praha",
                                      Email="karel@example.cz"),
                               pujcka(ID=-1, Typ=3, Vraceno=True,
                                      VracenoDne="2023-05-06 07:08:09", Poznamka="vráceno")]},
        "SeznamKategorii": ciselnik(121, (120, "Rock"), (3, "Jazz")),
        "SeznamKlicovychSlov": ciselnik(2, (1, "léto")),
        "SeznamRegionu": ciselnik(3, (1, "0. Všechny"), (2, "Bez regionů")),
        "SeznamZvuku": ciselnik(1),
        "SeznamTitulku": ciselnik(5, (4, "české")),
        "Polozky": zaznamy,
    }


def databaze_v1():
    """A version-1 database: one stored column set, a version-2 loan section, no
    regions, sound tracks or subtitles; records without the version-2 fields."""
    zaznamy = [
        # A version-1 part is its presence byte alone, whatever its value.
        dict(zaznam(ID=1, Typ=1, Nazev="Staré album", Kod="S1", DatumVydani="1999-00-00",
                    Poznamka="Stará poznámka", Kategorie=[2], Pujceno=True, IDPujcky=7,
                    Pujcovne=300), _pritomnost=5),
        # Id 0 stays 0: the dump repairs no ids.
        dict(zaznam(ID=0, Typ=3, Nazev="Kniha bez čísla", Smazano=True), _pritomnost=0),
        zaznam(ID=2, Typ=0, Nazev="Bez druhu", Pujcovne=5),
    ]
    return {
        "format": "dtb", "version": 1, "IDAplikace": 4, "Pocet": len(zaznamy), "DalsiID": 10,
        "Aplikace": "Vitrolan 1.0", "Vytvoreno": "2005-06-07 08:09:10",
        "Ulozeno": "2006-01-01 00:00:00", "NazevDatabaze": "Stará databáze",
        "JmenoVlastnika": "", "ChranitHeslem": False, "HesloDatabaze": "",
        "PoznamkaDatabaze": "",
        "_sada": {"Verze": 1, "DalsiID": 3,
                  "Polozky": [v1_sloupec(1, "slNazev", "Název", 150),
                              v1_sloupec(2, "slID", "ID", 40)]},
        "Sloupce": vychozi_sady_media(),
        "Pujcky": {"Verze": 2, "DalsiID": 8,
                   "Sloupce": {"Verze": 1, "DalsiID": 2,
                               "Polozky": [v1_sloupec(1, "slNazev", "Název", 185)]},
                   "Polozky": [pujcka(ID=7, Typ=1, Kod="S1", Nazev="Staré album",
                                      CeleJmeno="Eva Nová")]},
        "SeznamKategorii": ciselnik(3, (2, "Pop")),
        "SeznamKlicovychSlov": ciselnik(1),
        "SeznamRegionu": vestaveny(REGIONY),
        "SeznamZvuku": vestaveny(ZVUKY),
        "SeznamTitulku": vestaveny(TITULKY),
        "Polozky": zaznamy,
    }


def s_pujckami(d, verze):
    """A version-2 database whose loan section is of an older version: the stored loan
    column set gives way to the reader's defaults."""
    d = dict(d)
    pj = dict(d["Pujcky"], Verze=verze, Sloupce=vychozi_sada_pujcek())
    pj["Polozky"] = [dict(p, Kod="" if verze == 1 else p["Kod"], Vraceno=False)
                     for p in pj["Polozky"]]
    d["Pujcky"] = pj
    d["_sada_pujcek"] = {"Verze": 2, "DalsiID": 2,
                         "Polozky": [sloupec("slNazev", "Název", "", 10, True, True, True, 0, 1,
                                             True, id_=1)]}
    return d


def kontakt(id_, jmeno, **zmeny):
    k = {"ID": id_, "Skupiny": [], "CeleJmeno": jmeno, "RezervaText": "",
         "RezervaPriznak": False, "Pohlavi": 0, "DatumNarozeni": "1980-01-01",
         "Upozornovat": False, "Rezerva1": 0, "MobilniTelefon": "", "Rezerva2": 0,
         "Rezerva3": 0, "MobilniTelefon2": "", "Rezerva4": 0, "Rezerva5": 0,
         "MobilniTelefon3": "", "Rezerva6": 0}
    for pole in KONTAKT_TEXTY:
        k[pole] = ""
    k.update({"RezervaBajty": [True, False, False, False], "RezervaCisla": [0, 0, 0],
              "RezervaTexty": ["", "", ""]})
    k.update(zmeny)
    return k


def kontakty():
    return {
        "format": "kontakty", "version": 1, "IDAplikace": 9, "Znacka": "pelimor-2",
        "Skupiny": [{"ID": 0, "Barva": 16777215, "Nazev": "Rodina", "Popis": ""},
                    {"ID": 7, "Barva": -1, "Nazev": "Kolegové", "Popis": "Popis\nskupiny"}],
        "DalsiID": 3,
        "Sloupce": {"Verze": 1, "DalsiID": 2, "Polozky": [v1_sloupec(1, "slJmeno", "Jméno", 90)]},
        "Prilohy": 1, "DelkaPrilohy": 3,
        "Kontakty": [
            kontakt(2, "Žofie Malá", Skupiny=[7, 0], Pohlavi=1, DatumNarozeni="2000-02-29",
                    Upozornovat=True, Rezerva1=1, MobilniTelefon="+420 600 000 000",
                    Rezerva2=2, Rezerva3=3, Rezerva4=4, Rezerva5=5, Rezerva6=65535,
                    Email="zofie@example.cz", Internet="www.zofie.cz", Prijmeni="Malá",
                    InternetFirmy="www.firma.cz", Poznamka="Dlouhá\npoznámka",
                    RezervaBajty=[False, True, False, True], RezervaCisla=[-1, 0, 7],
                    RezervaTexty=["a", "", "č"]),
            kontakt(1, "Adam Veselý", RezervaText="rt", RezervaPriznak=True, Pohlavi=2,
                    Obec="Brno"),
        ],
    }


def nastaveni():
    return {"format": "setup", "version": 1, "Polozky": [
        {"Typ": 3, "Klic": "PocetSpusteni", "Cislo": 12},
        {"Typ": 1, "Klic": "PoziceZalozek", "Cislo": 200},
        {"Typ": 2, "Klic": "SirkaSidebaru", "Cislo": 65535},
        {"Typ": 3, "Klic": "OknoX", "Cislo": -5},
        {"Typ": 4, "Klic": "Maximalizovano", "Cislo": True, "_bajt": 7},
        {"Typ": 4, "Klic": "PovolitZvuk", "Cislo": False},
        {"Typ": 50, "Klic": "ZapamatovaneHesloDB", "Text": "$vtlnbox1$zapecetene"},
        {"Typ": 51, "Klic": "SouborMediaList", "Text": "C:\\Data\\Sbírka.dtb"},
        {"Typ": 52, "Klic": "Novinky_Text", "Text": "Dlouhý text " * 30},
        {"Typ": 90, "Klic": "Datum", "DatumCas": "2024-02-29"},
        {"Typ": 91, "Klic": "Cas", "DatumCas": "23:59:07"},
        {"Typ": 92, "Klic": "DatumACas", "DatumCas": "65535-255-255 255:255:255"},
        {"Typ": 100, "Klic": "Cisla32", "Cisla": [1, -1, 2147483647]},
        {"Typ": 101, "Klic": "Cisla8", "Cisla": [255, 0]},
        {"Typ": 102, "Klic": "Cisla16", "Cisla": [65535]},
        {"Typ": 110, "Klic": "Texty32", "Texty": ["jedna", "dvě"]},
        {"Typ": 111, "Klic": "Texty8", "Texty": []},
        {"Typ": 112, "Klic": "Texty16", "Texty": ["ř"]},
        {"Typ": 77, "Klic": "NeznamyTyp"},
        {"Typ": 3, "Klic": "OknoX", "Cislo": 100},
        {"Typ": 51, "Klic": "KlicKterySeNepouziva", "Text": "zůstane"},
    ]}


def uzivatele():
    return {"format": "users", "version": 1, "Aktualni": 5,
            "Uzivatele": [
                {"Login": "admin", "Jmeno": "Admin", "Heslo": "", "NavodnyText": "",
                 "PamatovatHeslo": True, "Autologin": True},
                {"Login": "eva", "Jmeno": "Eva Šťastná", "Heslo": "stareHeslo",
                 "NavodnyText": "kočka", "PamatovatHeslo": False, "Autologin": False}],
            "IDInstalace": 12345, "Rezerva": [True, "rez", -1, False, 7]}


def aktualizace(version=2):
    """update.dat; version 1 has no signatures and modes, and its dump shows none."""
    d = {"format": "update", "version": version, "Verze": 112, "Pripraveno": True,
         "Dokonceno": False, "Adresa": "http://www.halvorsk.cz/produkty/software/vitrolan/app/",
         "SeznamSouboru": "a.exe;b.dll;", "SeznamSlozek": "?;Plugins;",
         "Soubory": [{"Stazen": True, "Nainstalovan": False, "Nazev": "a.exe", "Slozka": "?",
                      "Velikost": 1000, "StazenoBajtu": 1000},
                     {"Stazen": False, "Nainstalovan": False, "Nazev": "b.dll",
                      "Slozka": "Plugins", "Velikost": -1, "StazenoBajtu": 0}]}
    if version >= 2:
        d["Soubory"][0].update(Podpis="ab" * 64, Spustitelny=True)
        d["Soubory"][1].update(Podpis="", Spustitelny=False)
    return d
