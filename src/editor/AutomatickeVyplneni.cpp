/*
 * Looks up a record on the web server and fills in a media item from the answer. Vyhledej checks
 * the search texts, sends the request and passes the parsed answer to Rozeber, which stores the
 * values in the database's found record and builds a readable summary beside it. Pouzij is a
 * separate, later step that copies the found values into another item. The steps share one rule:
 * an empty text, a zero number or a false flag in the found record means that nothing was given,
 * so it never replaces a value in the target.
 */
#include "AutomatickeVyplneni.h"

#include <mutex>
#include <string>

#include "core/Dialogy.h"
#include "core/Identita.h"
#include "media/TNMediaList.h"
#include "media/TabulkyKodu.h"
#include "online/TNWebData.h"
#include "online/WebAdresy.h"
#include "online/WebKlient.h"

namespace vyplneni {

namespace {

// The lookup lists keep names in a one-byte length.
constexpr size_t kNejdelsiNazev = 255;

TNString cislo(int64_t n) {
  return TNString(std::to_string(n));
}

// Reads the answer's items into the found record and the summary, one key at a time.
class Cteni {
 public:
  // Only references are kept, so the answer and the summary must outlive this object.
  Cteni(const TNWebData& d, TNString& souhrn) : d_(d), souhrn_(souhrn) {}

  const TNWebDataItem* polozka(std::string_view klic) const { return d_.NajdiPolozku(klic); }

  // A missing key leaves both the field and the summary untouched; a key with an empty value still
  // adds its line. The other readers below treat a missing key the same way.
  void text(std::string_view klic, const char* popisek, TNString& pole) {
    if (const TNWebDataItem* p = polozka(klic)) {
      pole = p->Hodnota;
      radek(popisek, p->Hodnota, "\r\n");
    }
  }
  // konec closes the line and may carry a unit: 95 with " minut\r\n" shows as "95 minut".
  void cele(std::string_view klic, const char* popisek, int32_t& pole, const char* konec) {
    if (const TNWebDataItem* p = polozka(klic)) {
      pole = p->Cislo;
      radek(popisek, cislo(p->Cislo), konec);
    }
  }
  // Date parts are 16-bit fields, so only the low 16 bits are stored; a year such as 1999 passes
  // unchanged.
  void datum(std::string_view klic, const char* popisek, uint16_t& pole, const char* konec) {
    if (const TNWebDataItem* p = polozka(klic)) {
      pole = static_cast<uint16_t>(p->Cislo & 0xFFFF);
      radek(popisek, cislo(p->Cislo), konec);
    }
  }
  // A number shown by the name its table gives it.
  void kod(std::string_view klic, const char* popisek, int32_t& pole, TNString (*nazev)(int)) {
    if (const TNWebDataItem* p = polozka(klic)) {
      pole = p->Cislo;
      radek(popisek, nazev(p->Cislo), "\r\n");
    }
  }
  // ANO/NE lines only for 0 and 1; any other non-zero value still sets the flag.
  void priznak(std::string_view klic, const char* popisek, bool& pole) {
    if (const TNWebDataItem* p = polozka(klic)) {
      pole = p->Cislo != 0;
      if (p->Cislo == 0 || p->Cislo == 1)
        radek(popisek, TNString(p->Cislo == 1 ? "ANO" : "NE"), "\r\n");
    }
  }
  // The label is a UTF-8 literal and needs converting, while the value is already Windows-1250.
  // konec is appended as it is, so it has to stay plain ASCII.
  void radek(const char* popisek, const TNString& hodnota, const char* konec) {
    souhrn_ += cz(popisek);
    souhrn_ += hodnota;
    souhrn_ += konec;
  }

 private:
  const TNWebData& d_;
  TNString& souhrn_;
};

// Has the signature that Cteni::kod expects of a name table, and puts a readable text where the
// table has no name for the code.
TNString obrazky(int kod) {
  const TNString nazev = NazevObrazku(kod);
  return nazev.Delka() > 0 ? nazev : cz("nevybráno");
}

// The names before each ";" of the value, each looked up in (or added to) the list;
// their ids go to the found record's list.
template <class Ciselnik>
void seznam(Cteni& c, std::string_view klic, const char* uvod, Ciselnik& ciselnik,
            std::vector<int32_t>& ids, TNString& souhrn) {
  const TNWebDataItem* p = c.polozka(klic);
  // Without the key not even the heading appears in the summary.
  if (p == nullptr) return;
  souhrn += cz(uvod);
  // bytes() returns a new string; the const reference keeps it alive to the end of the function,
  // and the views cut from it below depend on that.
  const std::string& v = p->Hodnota.bytes();
  size_t zacatek = 0;
  // "Sci-fi;;Drama;Rest" gives "Sci-fi" (0 to 6), skips the empty piece at 7 and gives "Drama" (8
  // to 13). "Rest" has no semicolon after it and is not taken.
  for (size_t konec = v.find(';'); konec != std::string::npos;
       zacatek = konec + 1, konec = v.find(';', zacatek)) {
    if (konec == zacatek) continue;
    const TNString nazev(std::string_view(v).substr(zacatek, konec - zacatek));
    souhrn += nazev;
    souhrn += ", ";
    // The summary above shows the whole name, but the list is asked for its first 255 bytes at
    // most. Windows-1250 uses one byte per character, so the cut cannot split a letter.
    const int i = ciselnik.NajdiNazev(
        TNString(nazev.view().substr(0, std::min(nazev.view().size(), kNejdelsiNazev))), true);
    // A negative index means the list gave no entry, so there is no id to keep.
    if (i >= 0) ids.push_back(ciselnik[i].ID);
  }
  souhrn += "\r\n";
}

// The found record starts from no value at all, so that "Použít" copies only what the
// answer held (a fresh part has defaults such as 1.1.1980 or a set colour flag).
void vynulujCast(TNMediaItem& z) {
  // A part exists only for some media types, so each pointer is tested before use.
  if (z.VideoInfo) {
    z.VideoInfo->Barevny = false;
    z.VideoInfo->ObsahujeMenu = false;
  }
  if (z.KnihaInfo) {
    // These must be zero because Pouzij copies any non-zero date part and any positive number; a
    // default left here would overwrite the target's value as if the server had sent it.
    TNMediaKniha& b = *z.KnihaInfo;
    b.DatumNarozeniAutora.Den = b.DatumNarozeniAutora.Mesic = b.DatumNarozeniAutora.Rok = 0;
    b.DatumVydaniOriginalu.Den = b.DatumVydaniOriginalu.Mesic = b.DatumVydaniOriginalu.Rok = 0;
    b.CisloVydani = 0;
    b.PocetSvazku = 0;
  }
}

// Reads the values shared by all media types. The type changes only the label of Interpret (2
// gives "Režie", 3 "Autor", others "Interpret"); key and field stay the same. The blank lines are
// added even when no value was found.
void ctiSpolecne(Cteni& c, int typ, TNMediaItem& z, TNString& souhrn) {
  c.text("Nazev", "Název: ", z.Nazev);
  c.text("PuvodniNazev", "Původní název: ", z.PuvodniNazev);
  c.text("Interpret", typ == 2 ? "Režie: " : typ == 3 ? "Autor: " : "Interpret: ", z.Interpret);
  souhrn += "\r\n";
  // Day, month and year are separate keys, so an answer may hold just the year and leave the other
  // two at zero.
  c.datum("DatumVydaniDen", "Den vydání: ", z.DatumVydani.Den, ".\r\n");
  c.datum("DatumVydaniMesic", "Měsíc vydání: ", z.DatumVydani.Mesic, ".\r\n");
  c.datum("DatumVydaniRok", "Rok vydání: ", z.DatumVydani.Rok, "\r\n");
  c.text("Jazyk", "Jazyk: ", z.Jazyk);
  c.text("ZemePuvodu", "Země původu: ", z.ZemePuvodu);
  c.text("Poznamka", "Poznámka: ", z.Poznamka);
  c.text("Popis", "Popis: ", z.Popis);
  c.cele("Hodnoceni", "Hodnocení: ", z.Hodnoceni, "%\r\n");
  c.text("Homepage", "Www stránka: ", z.Homepage);
  c.text("FanClubHomepage", "Www stránka fanklubu: ", z.FanClubHomepage);
  souhrn += "\r\n";
}

void ctiAudio(Cteni& c, TNMediaAudio& a) {
  c.text("Vydavatel", "Vydavatel: ", a.Vydavatel);
  c.text("WwwStrankyVydavatele", "Www stránky vydavatele: ", a.WwwStrankyVydavatele);
  c.text("OSA", "OSA: ", a.OSA);
}

void ctiVideo(Cteni& c, TNMediaVideo& v) {
  c.text("Distributor", "Distributor: ", v.Distributor);
  c.text("WwwStrankyDistributora", "Www stránky distributora: ", v.WwwStrankyDistributora);
  c.text("Producent", "Producent: ", v.Producent);
  c.text("Namet", "Námět: ", v.Namet);
  c.text("Scenar", "Scénář: ", v.Scenar);
  c.text("Kamera", "Kamera: ", v.Kamera);
  c.text("Hudba", "Hudba: ", v.Hudba);
  c.text("Zvuk", "Zvuk: ", v.Zvuk);
  c.text("OSA", "OSA: ", v.OSA);
  c.text("WwwStrankyIMDB", "Www stránky IMDB: ", v.WwwStrankyIMDB);
  c.cele("Delka", "Délka: ", v.Delka, " minut\r\n");
  c.priznak("Barevny", "Barevný: ", v.Barevny);
}

void ctiKnihu(Cteni& c, TNMediaKniha& b) {
  // For coded values the record gets the number and the summary the name from the table function
  // passed last.
  c.kod("TypKnihy", "Typ knihy: ", b.TypKnihy, NazevTypuKnihy);
  c.text("WwwStrankyAutora", "Www stránky autora: ", b.WwwStrankyAutora);
  c.text("NarodnostAutora", "Národnost autora: ", b.NarodnostAutora);
  c.datum("DatumNarozeniAutoraDen", "Den narození autora: ", b.DatumNarozeniAutora.Den, ".\r\n");
  c.datum("DatumNarozeniAutoraMesic", "Měsíc narození autora: ", b.DatumNarozeniAutora.Mesic,
          ".\r\n");
  c.datum("DatumNarozeniAutoraRok", "Rok narození autora: ", b.DatumNarozeniAutora.Rok, "\r\n");
  c.text("UdajeOAutorovi", "Údaje o autorovi: ", b.UdajeOAutorovi);
  c.text("JmenoPrekladatele", "Jméno překladatele: ", b.JmenoPrekladatele);
  c.text("JmenoIlustratora", "Jméno ilustrátora: ", b.JmenoIlustratora);
  c.text("Nakladatelstvi", "Nakladatelstí: ", b.Nakladatelstvi);
  c.text("WwwStrankyNakladatelstvi", "Www stránky nakladatelství: ", b.WwwStrankyNakladatelstvi);
  c.text("ISBN", "ISBN: ", b.ISBN);
  c.cele("CisloVydani", "Číslo vydání: ", b.CisloVydani, "\r\n");
  c.datum("DatumVydaniOriginaluDen", "Den vydání originálu: ", b.DatumVydaniOriginalu.Den, ".\r\n");
  c.datum("DatumVydaniOriginaluMesic", "Měsíc vydání originálu: ", b.DatumVydaniOriginalu.Mesic,
          ".\r\n");
  c.datum("DatumVydaniOriginaluRok", "Rok vydání originálu: ", b.DatumVydaniOriginalu.Rok, "\r\n");
  c.text("FormatKnihy", "Formát knihy: ", b.FormatKnihy);
  c.cele("PocetStran", "Počet stran: ", b.PocetStran, "\r\n");
  c.kod("Desky", "Desky: ", b.Desky, NazevDesek);
  c.kod("Vazba", "Vazba: ", b.Vazba, NazevVazby);
  c.kod("Papir", "Papír: ", b.Papir, NazevPapiru);
  c.priznak("PapirovaObalka", "Papírová obálka: ", b.PapirovaObalka);
  c.priznak("Zalozka", "Záložka: ", b.Zalozka);
  c.priznak("ViceSvazkovaKniha", "Vícesvazková kniha: ", b.ViceSvazkovaKniha);
  c.cele("PocetSvazku", "Počet svazků: ", b.PocetSvazku, "\r\n");
  c.kod("ObsahujeObrazky", "Obsahuje obrázky: ", b.ObsahujeObrazky, obrazky);
  c.priznak("KnihaJeBarevna", "Kniha je barevná: ", b.KnihaJeBarevna);
}

// This helper and the next three carry the copying rule of Pouzij: a source value that counts as
// not given leaves the target as it is.
void text(const TNString& z, TNString& do_) {
  if (z.Delka() > 0) do_ = z;
}
// Zero and negative numbers count as not given, so a code of 0 may show in the summary yet is not
// copied.
void kladne(int32_t z, int32_t& do_) {
  if (z > 0) do_ = z;
}
// A false flag cannot be told from a missing one, so an answer of NE does not clear a flag set in
// the target.
void priznak(bool z, bool& do_) {
  if (z) do_ = true;
}
// Each part is copied on its own: a found 0.5.1999 over 12.3.1980 gives 12.5.1999.
void datum(const TNDatumCas& z, TNDatumCas& do_) {
  if (z.Den != 0) do_.Den = z.Den;
  if (z.Mesic != 0) do_.Mesic = z.Mesic;
  if (z.Rok != 0) do_.Rok = z.Rok;
}

// A part is copied only when both items have it; with different media types just the common values
// from Pouzij are carried over. The loops run over member pointers, so a new field of the same
// type only needs adding to its list.
void pouzijCast(const TNMediaItem& n, TNMediaItem& a) {
  if (n.AudioInfo && a.AudioInfo) {
    const TNMediaAudio& z = *n.AudioInfo;
    TNMediaAudio& d = *a.AudioInfo;
    for (auto p :
         {&TNMediaAudio::Vydavatel, &TNMediaAudio::WwwStrankyVydavatele, &TNMediaAudio::OSA})
      text(z.*p, d.*p);
  }
  if (n.VideoInfo && a.VideoInfo) {
    const TNMediaVideo& z = *n.VideoInfo;
    TNMediaVideo& d = *a.VideoInfo;
    for (auto p : {&TNMediaVideo::Distributor, &TNMediaVideo::WwwStrankyDistributora,
                   &TNMediaVideo::Producent, &TNMediaVideo::Namet, &TNMediaVideo::Scenar,
                   &TNMediaVideo::Kamera, &TNMediaVideo::Hudba, &TNMediaVideo::Zvuk,
                   &TNMediaVideo::OSA, &TNMediaVideo::WwwStrankyIMDB})
      text(z.*p, d.*p);
    kladne(z.Delka, d.Delka);
    // ObsahujeMenu is not carried over, as ctiVideo does not read it from the answer.
    priznak(z.Barevny, d.Barevny);
  }
  if (n.KnihaInfo && a.KnihaInfo) {
    const TNMediaKniha& z = *n.KnihaInfo;
    TNMediaKniha& d = *a.KnihaInfo;
    for (auto p :
         {&TNMediaKniha::WwwStrankyAutora, &TNMediaKniha::NarodnostAutora,
          &TNMediaKniha::UdajeOAutorovi, &TNMediaKniha::JmenoPrekladatele,
          &TNMediaKniha::JmenoIlustratora, &TNMediaKniha::Nakladatelstvi,
          &TNMediaKniha::WwwStrankyNakladatelstvi, &TNMediaKniha::ISBN, &TNMediaKniha::FormatKnihy})
      text(z.*p, d.*p);
    datum(z.DatumNarozeniAutora, d.DatumNarozeniAutora);
    datum(z.DatumVydaniOriginalu, d.DatumVydaniOriginalu);
    for (auto p : {&TNMediaKniha::TypKnihy, &TNMediaKniha::CisloVydani, &TNMediaKniha::PocetStran,
                   &TNMediaKniha::Desky, &TNMediaKniha::Vazba, &TNMediaKniha::Papir,
                   &TNMediaKniha::PocetSvazku, &TNMediaKniha::ObsahujeObrazky})
      kladne(z.*p, d.*p);
    for (auto p : {&TNMediaKniha::PapirovaObalka, &TNMediaKniha::Zalozka,
                   &TNMediaKniha::ViceSvazkovaKniha, &TNMediaKniha::KnihaJeBarevna})
      priznak(z.*p, d.*p);
  }
}

}  // namespace

// One text of two or more characters is enough; the media type alone does not make a search.
bool LzeHledat(const HledanyZaznam& h) {
  return h.nazev.Delka() >= 2 || h.puvodniNazev.Delka() >= 2 || h.interpret.Delka() >= 2;
}

// Builds only the part after the server's base address, which Vyhledej puts in front. The three
// search texts can hold any characters and go through ZakodujUrl; the numbers need no encoding.
TNString Pozadavek(const HledanyZaznam& h) {
  const TNString id = cislo(h.idInstalace);
  TNString q(kSkript);
  q += "?idinst=" + id + "&OdPozice=-1&Typ=" + cislo(h.typ);
  q += "&Nazev=" + ZakodujUrl(h.nazev);
  q += "&PuvodniNazev=" + ZakodujUrl(h.puvodniNazev);
  q += "&Interpret=" + ZakodujUrl(h.interpret);
  q += "&appid=" + cislo(identita::IDAplikace);
  q += "&appprefix=" + TNString(identita::PrefixAplikace);
  q += "&idinst=" + id + "&verze=" + cislo(identita::CisloVerze);
  return q;
}

// Appends to souhrn without emptying it, so the caller passes it in empty. The lock is held
// throughout because the found record and the lookup lists of db both change here.
Vysledek Rozeber(const TNWebData& odpoved, int typ, TNMediaList& db, TNString& souhrn) {
  std::lock_guard zamek(db.Zamek);
  TNMediaItem& z = db.NalezenyZaznam;
  z.Vymaz();
  // Zero marks day and month as not given; any other value would be copied by Pouzij.
  z.DatumVydani.Den = z.DatumVydani.Mesic = 0;
  Cteni c(odpoved, souhrn);
  // Stays the result when the answer has no "Schvaleno" item, although the record and the summary
  // are still filled.
  Vysledek v = kNicKZobrazeni;
  if (const TNWebDataItem* p = c.polozka("Schvaleno")) {
    v = p->Cislo != 0 ? kSchvaleny : kNeschvaleny;
    souhrn += cz(v == kSchvaleny ? "TENTO ZÁZNAM JE SCHVÁLEN ADMINISTRÁTORY SERVERU.\r\n"
                                 : "POZOR, TENTO ZÁZNAM NENÍ SCHVÁLEN! Záznam nemusí obsahovat "
                                   "korektní informace!\r\n");
  }
  if (const TNWebDataItem* p = c.polozka("HledanoPodle"))
    c.radek("Nalezeno podle položky: ", p->Hodnota, "\r\n");
  ctiSpolecne(c, typ, z, souhrn);
  // The order matters: the part must exist before its defaults can be cleared, and clearing after
  // the reading would wipe the values just read.
  z.VytvorCast(typ);
  vynulujCast(z);
  if (z.AudioInfo) ctiAudio(c, *z.AudioInfo);
  if (z.VideoInfo) ctiVideo(c, *z.VideoInfo);
  if (z.KnihaInfo) ctiKnihu(c, *z.KnihaInfo);
  // The lists come last, so categories and keywords close the summary. Looking up a name may add
  // it to the database's lists even if the found record is never used.
  seznam(c, "Kategorie", "\r\nKategorie: ", db.SeznamKategorii, z.Kategorie, souhrn);
  seznam(c, "Keywords", "\r\nKlíčová slova: ", db.SeznamKlicovychSlov, z.Keywords, souhrn);
  return v;
}

// Takes no lock itself and changes only a.
void Pouzij(const TNMediaItem& n, TNMediaItem& a) {
  for (auto p : {&TNMediaItem::Nazev, &TNMediaItem::PuvodniNazev, &TNMediaItem::Interpret,
                 &TNMediaItem::Jazyk, &TNMediaItem::ZemePuvodu, &TNMediaItem::Poznamka,
                 &TNMediaItem::Popis, &TNMediaItem::Homepage, &TNMediaItem::FanClubHomepage})
    text(n.*p, a.*p);
  datum(n.DatumVydani, a.DatumVydani);
  kladne(n.Hodnoceni, a.Hodnoceni);
  pouzijCast(n, a);
  // The lists are replaced whole, not merged: found ids {5} over {3, 7} leave {5}, and an empty
  // found list keeps {3, 7}.
  if (!n.Kategorie.empty()) a.Kategorie = n.Kategorie;
  if (!n.Keywords.empty()) a.Keywords = n.Keywords;
}

Vysledek Vyhledej(Dialogy& dialogy, const WebKlient& web, TNMediaList& db, const HledanyZaznam& h,
                  TNString& souhrn) {
  // Tested before souhrn is emptied, so a refused search keeps the previous summary.
  if (!LzeHledat(h)) {
    dialogy.Zprava(cz(kMaloTextu), cz("Chyba"), Ikona::Chyba);
    return kNicKZobrazeni;
  }
  souhrn = TNString();
  TNWebData d;
  // The call fills d with the parsed items; the returned text is used only to see whether an
  // answer came.
  const TNString odpoved = web.HttpSend(web.ZakladniAdresa() + Pozadavek(h), true, true, &d);
  const TNWebDataItem* pocet = d.NajdiPolozku("PocetNalezenych");
  // An empty answer or one without the count ends here with no message from this function, unlike
  // a count below 1, which is reported as nothing found.
  if (odpoved.Delka() == 0 || pocet == nullptr) return kNicKZobrazeni;
  if (pocet->Cislo < 1) {
    dialogy.Zprava(cz(kNenalezeno), cz(kTitulekNenalezeno), Ikona::Chyba);
    return kNicKZobrazeni;
  }
  // db is first touched here, so after any earlier return the previous found record is still in
  // place.
  return Rozeber(d, h.typ, db, souhrn);
}

}  // namespace vyplneni
