"""Byte-by-byte writers of the data files for the vitrolan-cli tests.

Fixtures are described by the very values the JSON dump must show (dicts in the dump's
form) and written here field by field from the file layouts, independently of the
program's own writers. Little-endian integers; texts are Windows-1250 stored
complemented (255 - b) behind their length.
"""

import struct

NEDEFINOVANE = (0x81, 0x83, 0x88, 0x90, 0x98)


def cp1250(text):
    """Text (str) or raw bytes as the Windows-1250 bytes a file holds."""
    if isinstance(text, (bytes, bytearray)):
        return bytes(text)
    out = bytearray()
    for ch in text:
        if ord(ch) in NEDEFINOVANE:
            out.append(ord(ch))
        else:
            out += ch.encode("cp1250")
    return bytes(out)


def dekoduj(data):
    """Windows-1250 bytes as the dump shows them (undefined bytes map to U+0081...)."""
    return "".join(chr(b) if b in NEDEFINOVANE else bytes([b]).decode("cp1250") for b in data)


class Bajty:
    def __init__(self):
        self.b = bytearray()

    def u8(self, v):
        self.b += struct.pack("<B", v & 0xFF)
        return self

    def u16(self, v):
        self.b += struct.pack("<H", v & 0xFFFF)
        return self

    def u32(self, v):
        self.b += struct.pack("<I", v & 0xFFFFFFFF)
        return self

    def bool8(self, v):
        return self.u8(v if isinstance(v, int) and not isinstance(v, bool) else int(bool(v)))

    def text(self, sirka, t):
        data = cp1250(t)
        {1: self.u8, 2: self.u16, 4: self.u32}[sirka](len(data))
        self.b += bytes(255 - c for c in data)
        return self

    def s8(self, t):
        return self.text(1, t)

    def s16(self, t):
        return self.text(2, t)

    def s32(self, t):
        return self.text(4, t)

    def plain32(self, data):
        self.u32(len(data))
        self.b += data
        return self

    def raw(self, data):
        self.b += data
        return self

    def datum(self, text):
        """"YYYY-MM-DD" as Den, Mesic (U8) and Rok (U16)."""
        r, m, d = (int(x) for x in text.split("-"))
        return self.u8(d).u8(m).u16(r)

    def cas(self, text):
        h, mi, s = (int(x) for x in text.split(":"))
        return self.u8(h).u8(mi).u8(s)

    def datumcas(self, text):
        datum, cas = text.split(" ")
        return self.datum(datum).cas(cas)

    def hlavicka(self, nazev, verze, extra=None):
        self.u16(len(nazev))
        self.b += nazev.encode("ascii")
        self.u16(verze)
        if extra is not None:
            self.u16(extra)
        return self

    def ids(self, seznam):
        self.u32(len(seznam))
        for i in seznam:
            self.u32(i)
        return self

    def bytes(self):
        return bytes(self.b)


# --- column sets ----------------------------------------------------------------------

def sloupec(w, c, verze):
    w.u32(c["ID"]).s8(c["Jmeno"]).s8(c["Titulek"]).s8(c["Popis"]).u16(c["Sirka"])
    w.bool8(c["Viditelny"]).bool8(c["MenitelnaSirka"]).bool8(c["ZarovnatVlevo"])
    if verze >= 2:
        w.u16(c["MinVyskaRadku"]).u8(c["PocetRadku"])
        w.bool8(c["Tridici"]).bool8(c["TriditPodle"]).bool8(c["Vzestupne"])


def sada(w, s):
    """A column set in its dump form; "Verze" says which form to write."""
    w.u16(s["Verze"]).u32(len(s["Polozky"])).u32(s["DalsiID"])
    for c in s["Polozky"]:
        sloupec(w, c, s["Verze"])


# --- database ---------------------------------------------------------------------------

def pujcka(w, p, verze):
    w.u32(p["ID"]).u16(p["Typ"])
    if verze == 1:
        w.s16(p["Nazev"]).s16(p["PuvodniNazev"]).s8(p["Interpret"])
        for k in ("DatumVydani", "PujcenoDne", "MaVratitDne", "VracenoDne"):
            w.datumcas(p[k])
    else:
        w.s8(p["Kod"]).s8(p["Nazev"]).s8(p["PuvodniNazev"]).s8(p["Interpret"])
        w.datumcas(p["DatumVydani"]).datumcas(p["PujcenoDne"]).datumcas(p["MaVratitDne"])
        if verze == 3:
            w.bool8(p["Vraceno"])
        w.datumcas(p["VracenoDne"])
    w.u16(p["Pujcovne"]).u16(p["Splaceno"]).s16(p["CeleJmeno"])
    for k in ("Ulice", "PSC", "Obec", "Okres", "Kraj", "Stat", "PevnaLinka", "CisloPrukazu",
              "Telefon", "Email", "Poznamka"):
        w.s8(p[k])


def ciselnik(w, c):
    w.u16(c.get("_verze", 1)).u32(len(c["Polozky"])).u32(c["DalsiID"])
    for p in c["Polozky"]:
        w.u32(p["ID"]).s8(p["Nazev"])


def seznam(w, polozky, zapis, verze=1):
    w.u16(verze).u32(len(polozky))
    for p in polozky:
        zapis(w, p)


def obal(w, o):
    w.s16(o["Soubor"]).plain32(o["_nahled"]).s16(o["Nazev"]).s16(o["Poznamka"])


def audio_stopa(w, s):
    w.u8(s["TypStopy"]).u16(s["Cislo"]).u8(s["Rezerva1"]).u8(s["DelkaMinuty"])
    w.u8(s["DelkaSekundy"]).s8(s["Nazev"]).s8(s["Interpret"]).s8(s["Text"]).s8(s["Hudba"])
    w.s16(s["Popis"]).u32(s["DatovyTok"]).u32(s["VelikostSouboru"]).s8(s["Komprese"])


def audio_medium(w, m):
    w.u8(m["Typ"]).u8(m["Rezerva1"]).u8(m["Rezerva2"]).u8(m["Rezerva3"])
    w.s8(m["Oznaceni"]).s8(m["Nazev"]).s8(m["Obsah"]).s16(m["RezervaText"])
    seznam(w, m["Stopy"], audio_stopa)


def video_stopa(w, s):
    w.u8(s["TypStopy"]).u8(s["Delka"]).s8(s["Nazev"]).s16(s["Popis"]).s8(s["Komprese"])
    w.u32(s["DatovyTok"]).s8(s["KompreseZvuku"]).u32(s["DatovyTokZvuku"])
    w.u32(s["VelikostSouboru"]).u8(s["FormatObrazu"]).s8(s["Rozliseni"])


def video_medium(w, m):
    w.u8(m["Typ"]).u8(m["Rezerva1"]).u8(m["Rezerva2"]).u8(m["Rezerva3"])
    w.s8(m["Oznaceni"]).s8(m["Nazev"]).s8(m["Obsah"])
    seznam(w, m["Stopy"], video_stopa)


def postava(w, p):
    w.bool8(p["HlavniRole"]).s8(p["Herec"]).s8(p["Postava"]).u8(p["TypPostavy"])


def kapitola(w, c):
    w.u16(c["Cislo"]).u16(c["OdStranky"]).u16(c["PocetStran"]).s8(c["Nazev"]).s32(c["Popis"])


def audio(w, a):
    w.s8(a["Vydavatel"]).s8(a["WwwStrankyVydavatele"]).s8(a["OSA"])
    w.bool8(a["OchranaProtiKopirovani"]).s8(a["Rezerva1"]).s8(a["Rezerva2"])
    seznam(w, a["Media"], audio_medium)


def video(w, v):
    for k in ("Distributor", "WwwStrankyDistributora", "Producent", "Namet", "Scenar", "Kamera",
              "Hudba", "Zvuk", "OSA", "WwwStrankyIMDB"):
        w.s8(v[k])
    w.bool8(v["OchranaProtiKopirovani"]).u32(v["Delka"]).bool8(v["Barevny"])
    w.bool8(v["ObsahujeMenu"]).u8(v["NormaObrazu"]).u8(v["FormatObrazu"]).u8(v["KvalitaObrazu"])
    w.ids(v["Regiony"]).ids(v["Zvuky"]).ids(v["Titulky"])
    seznam(w, v["Postavy"], postava)
    seznam(w, v["Media"], video_medium)


def kniha(w, k):
    w.u8(k["TypKnihy"]).s8(k["WwwStrankyAutora"]).s8(k["NarodnostAutora"])
    w.datum(k["DatumNarozeniAutora"]).s8(k["MistoNarozeniAutora"]).s16(k["UdajeOAutorovi"])
    w.s8(k["JmenoPrekladatele"]).s8(k["JmenoIlustratora"]).s8(k["Nakladatelstvi"])
    w.s16(k["WwwStrankyNakladatelstvi"]).s8(k["ISBN"]).u16(k["CisloVydani"])
    w.datum(k["DatumVydaniOriginalu"]).s8(k["FormatKnihy"]).u16(k["PocetStran"])
    w.u8(k["Desky"]).u8(k["Vazba"]).u8(k["Papir"])
    w.bool8(k["PapirovaObalka"]).bool8(k["Zalozka"]).bool8(k["ViceSvazkovaKniha"])
    w.u16(k["PocetSvazku"]).u8(k["ObsahujeObrazky"]).bool8(k["KnihaJeBarevna"])
    w.u8(k["StavKnihy"])
    seznam(w, k["Kapitoly"], kapitola)


CASTI = {1: ("AudioInfo", audio), 2: ("VideoInfo", video), 3: ("KnihaInfo", kniha)}


def zaznam(w, z, verze):
    """A record; "_pritomnost" overrides the part's presence byte (then no fields)."""
    v2 = verze == 2
    w.u32(z["ID"]).bool8(z["Smazano"]).bool8(z["NaSeznamuPrani"])
    w.datumcas(z["Vytvoreno"]).datumcas(z["Zmeneno"]).u16(z["Typ"])
    if v2:
        w.bool8(z["MamShlednuto"])
    w.s8(z["Kod"]).u8(z["Barva"]["R"]).u8(z["Barva"]["G"]).u8(z["Barva"]["B"])
    w.s8(z["Nazev"]).s8(z["PuvodniNazev"]).s8(z["Interpret"]).datum(z["DatumPorizeni"])
    if v2:
        w.u16(z["PorizovaciCena"])
    w.datum(z["DatumVydani"]).s8(z["Jazyk"]).s8(z["ZemePuvodu"]).s16(z["Poznamka"])
    if v2:
        w.s16(z["Popis"])
    w.s8(z["EAN"]).u8(z["Original"]).bool8(z["Rezerva1"]).bool8(z["PovolitOdeslani"])
    w.u8(z["Hodnoceni"]).u8(z["Rezerva2"]).u32(z["IDZaznamu"])
    if v2:
        w.u32(z["Odeslano"]).u32(z["Rezerva3"])
    w.ids(z["Kategorie"]).ids(z["Keywords"]).bool8(z["Pujceno"])
    if z["Pujceno"]:
        w.u32(z["IDPujcky"])
    w.u16(z["Pujcovne"])
    if v2:
        seznam(w, z["Obaly"], obal, z.get("_verze_obalu", 1))
    w.s8(z["Homepage"]).s8(z["FanClubHomepage"])
    if v2:
        w.s8(z["Umisteni"])
    if z["Typ"] in CASTI:
        klic, zapis = CASTI[z["Typ"]]
        if "_pritomnost" in z:
            w.u8(z["_pritomnost"])
        else:
            w.u8(1)
            zapis(w, z[klic])


def databaze(d, verze_pujcek=3):
    """A database file from its dump form. Version 1 files keep one column set
    ("_sada") and no regions, sound tracks or subtitles; "_sada_pujcek" is the loan
    column set to store when the dump shows the reader's defaults instead."""
    verze = d["version"]
    w = Bajty().hlavicka("QalxMediaList", verze, d["IDAplikace"])
    w.u32(d["Pocet"]).u32(d["DalsiID"]).s8(d["Aplikace"]).datumcas(d["Vytvoreno"])
    w.datumcas(d["Ulozeno"]).s8(d["NazevDatabaze"]).s8(d["JmenoVlastnika"])
    w.bool8(d["ChranitHeslem"]).s8(d["HesloDatabaze"]).s16(d["PoznamkaDatabaze"])
    for s in ([d["_sada"]] if verze == 1 else d["Sloupce"]):
        sada(w, s)
    pj = d["Pujcky"]
    w.u16(pj["Verze"]).u32(len(pj["Polozky"])).u32(pj["DalsiID"])
    if pj["Verze"] >= 2:
        sada(w, d.get("_sada_pujcek") or pj["Sloupce"])
    for p in pj["Polozky"]:
        pujcka(w, p, pj["Verze"])
    seznamy = ["SeznamKategorii", "SeznamKlicovychSlov"]
    if verze == 2:
        seznamy += ["SeznamRegionu", "SeznamZvuku", "SeznamTitulku"]
    for k in seznamy:
        ciselnik(w, d[k])
    for z in d["Polozky"]:
        zaznam(w, z, verze)
    return w.bytes()


# --- the other kinds ----------------------------------------------------------------------

def kontakty(d, prilohy=b""):
    """A contacts file; `prilohy` are the bytes stored after every contact."""
    w = Bajty().hlavicka("QalxContacts", d["version"], d["IDAplikace"])
    w.s8(d["Znacka"]).u32(len(d["Kontakty"])).u32(len(d["Skupiny"]))
    for g in d["Skupiny"]:
        w.u32(g["ID"]).u32(g["Barva"]).s8(g["Nazev"]).s16(g["Popis"])
    w.u32(d["DalsiID"])
    sada(w, d["Sloupce"])
    w.u32(d["Prilohy"]).u32(d["DelkaPrilohy"])
    for k in d["Kontakty"]:
        w.u32(k["ID"]).ids(k["Skupiny"]).s16(k["CeleJmeno"]).s8(k["RezervaText"])
        w.bool8(k["RezervaPriznak"]).u8(k["Pohlavi"]).datum(k["DatumNarozeni"])
        w.bool8(k["Upozornovat"]).u16(k["Rezerva1"]).s8(k["MobilniTelefon"])
        w.u16(k["Rezerva2"]).u16(k["Rezerva3"]).s8(k["MobilniTelefon2"])
        w.u16(k["Rezerva4"]).u16(k["Rezerva5"]).s8(k["MobilniTelefon3"]).u16(k["Rezerva6"])
        for pole in KONTAKT_TEXTY:
            w.text(2 if pole in ("Internet", "InternetFirmy", "Poznamka") else 1, k[pole])
        for b in k["RezervaBajty"]:
            w.bool8(b)
        for c in k["RezervaCisla"]:
            w.u32(c)
        for t in k["RezervaTexty"]:
            w.s32(t)
        w.raw(prilohy)
    return w.bytes()


KONTAKT_TEXTY = ("Email", "Email2", "MobilniEmail", "Internet", "ICQ", "Skype", "KrestniJmeno",
                 "DruheJmeno", "Prijmeni", "TitulyPred", "TitulyZa", "Ulice", "PSC", "Obec",
                 "Okres", "Kraj", "Stat", "PevnaLinka", "Firma", "Pozice", "Obor",
                 "TelefonFirmy", "InternetFirmy", "CisloPrukazu", "BankovniSpojeni",
                 "Pomocne1", "Pomocne2", "Pomocne3", "Poznamka")


def nastaveni(d):
    w = Bajty().hlavicka("QalxMediaList_SetupFile", d["version"])
    w.u32(len(d["Polozky"]))
    for p in d["Polozky"]:
        t = p["Typ"]
        w.u8(t).s8(p["Klic"])
        if t in (1, 2, 3):
            {1: w.u8, 2: w.u16, 3: w.u32}[t](p["Cislo"])
        elif t == 4:
            w.bool8(p.get("_bajt", p["Cislo"]))
        elif t in (50, 51, 52):
            w.text({50: 1, 51: 2, 52: 4}[t], p["Text"])
        elif t == 90:
            w.datum(p["DatumCas"])
        elif t == 91:
            w.cas(p["DatumCas"])
        elif t == 92:
            w.datumcas(p["DatumCas"])
        elif t in (100, 101, 102):
            w.u32(len(p["Cisla"]))
            for c in p["Cisla"]:
                {100: w.u32, 101: w.u8, 102: w.u16}[t](c)
        elif t in (110, 111, 112):
            w.u32(len(p["Texty"]))
            for s in p["Texty"]:
                w.text({110: 4, 111: 1, 112: 2}[t], s)
    return w.bytes()


def uzivatele(d):
    w = Bajty().hlavicka("Qalx_UsersFile", d["version"])
    w.u32(d["Aktualni"]).u32(len(d["Uzivatele"]))
    for u in d["Uzivatele"]:
        w.s8(u["Login"]).s8(u["Jmeno"]).s8(u["Heslo"]).s8(u["NavodnyText"])
        w.bool8(u["PamatovatHeslo"]).bool8(u["Autologin"])
    r = d["Rezerva"]
    w.u32(d["IDInstalace"]).bool8(r[0]).s8(r[1]).u32(r[2]).bool8(r[3]).u32(r[4])
    return w.bytes()


def aktualizace(d):
    w = Bajty().hlavicka("Qalx_AutoUpdate", d["version"])
    w.u32(d["Verze"]).bool8(d["Pripraveno"]).bool8(d["Dokonceno"])
    w.s32(d["Adresa"]).s32(d["SeznamSouboru"]).s32(d["SeznamSlozek"])
    w.u32(len(d["Soubory"]))
    for e in d["Soubory"]:
        w.bool8(e["Stazen"]).bool8(e["Nainstalovan"]).s16(e["Nazev"]).s16(e["Slozka"])
        w.u32(e["Velikost"]).u32(e["StazenoBajtu"])
        if d["version"] >= 2:
            w.s16(e["Podpis"]).bool8(e["Spustitelny"])
    return w.bytes()
