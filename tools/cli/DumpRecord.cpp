// The records and loans of a database in the dump's form: every stored field in stored
// order, with the defaults a reader supplies where the file version lacks a field.
#include "DumpDatabase.h"
#include "loans/TNMediaPujcka.h"
#include "media/TNMediaItem.h"

namespace cli::dump {
namespace {

// Writes the array as one complete value, so the caller must have set the key already. An empty
// list still gives an array, without elements, unlike a part that is absent, which cast() writes
// as null.
void obaly(JsonWriter& w, const TNMediaObaly& seznam) {
  w.beginArray();
  for (const TNMediaObal& o : seznam) {
    w.beginObject();
    w.key("Soubor").text(o.Soubor);
    // JSON has no type for raw bytes, so the picture data goes out as Base64 text. The helper
    // writes the value for the key just set, so the two calls must stay together; the date helpers
    // further down depend on their key in the same way.
    w.key("Nahled");
    Base64(w, o.Nahled);
    w.key("Nazev").text(o.Nazev);
    w.key("Poznamka").text(o.Poznamka);
    w.endObject();
  }
  w.endArray();
}

// Handed to cast() as the writer of AudioInfo. The output nests three levels: the part, its media,
// and the tracks of each medium. Two media with 10 and 8 tracks give two objects in Media, whose
// Stopy arrays hold 10 and 8 objects.
void audio(JsonWriter& w, const TNMediaAudio& a) {
  w.beginObject();
  w.key("Vydavatel").text(a.Vydavatel);
  w.key("WwwStrankyVydavatele").text(a.WwwStrankyVydavatele);
  w.key("OSA").text(a.OSA);
  w.key("OchranaProtiKopirovani").boolean(a.OchranaProtiKopirovani);
  w.key("Rezerva1").text(a.Rezerva1);
  w.key("Rezerva2").text(a.Rezerva2);
  w.key("Media").beginArray();
  for (const TNMediaAudioMedium& m : a.Media) {
    w.beginObject();
    w.key("Typ").number(m.Typ);
    // The same key has another type one level up: Rezerva1 is text in the part but a number in a
    // medium and in a track, so a consumer must go by the enclosing object.
    w.key("Rezerva1").number(m.Rezerva1);
    w.key("Rezerva2").number(m.Rezerva2);
    w.key("Rezerva3").number(m.Rezerva3);
    w.key("Oznaceni").text(m.Oznaceni);
    w.key("Nazev").text(m.Nazev);
    w.key("Obsah").text(m.Obsah);
    w.key("RezervaText").text(m.RezervaText);
    w.key("Stopy").beginArray();
    for (const TNMediaAudioStopa& s : m.Stopy) {
      w.beginObject();
      w.key("TypStopy").number(s.TypStopy);
      w.key("Cislo").number(s.Cislo);
      w.key("Rezerva1").number(s.Rezerva1);
      // Minutes and seconds stay two values and are not added up: 3 and 45 come out as 3 and 45,
      // not as 225. The tracks in videoMedia() have a single Delka instead.
      w.key("DelkaMinuty").number(s.DelkaMinuty);
      w.key("DelkaSekundy").number(s.DelkaSekundy);
      w.key("Nazev").text(s.Nazev);
      w.key("Interpret").text(s.Interpret);
      w.key("Text").text(s.Text);
      w.key("Hudba").text(s.Hudba);
      w.key("Popis").text(s.Popis);
      w.key("DatovyTok").number(s.DatovyTok);
      w.key("VelikostSouboru").number(s.VelikostSouboru);
      w.key("Komprese").text(s.Komprese);
      w.endObject();
    }
    w.endArray();
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

// Supplies the value of Media for video(). The form is close to the media in audio() but not the
// same: no RezervaText is written for a medium, and the tracks have other keys, so one loop cannot
// serve both.
void videoMedia(JsonWriter& w, const TNMediaVideoMedia& media) {
  w.beginArray();
  for (const TNMediaVideoMedium& m : media) {
    w.beginObject();
    w.key("Typ").number(m.Typ);
    w.key("Rezerva1").number(m.Rezerva1);
    w.key("Rezerva2").number(m.Rezerva2);
    w.key("Rezerva3").number(m.Rezerva3);
    w.key("Oznaceni").text(m.Oznaceni);
    w.key("Nazev").text(m.Nazev);
    w.key("Obsah").text(m.Obsah);
    w.key("Stopy").beginArray();
    for (const TNMediaVideoStopa& s : m.Stopy) {
      w.beginObject();
      w.key("TypStopy").number(s.TypStopy);
      w.key("Delka").number(s.Delka);
      w.key("Nazev").text(s.Nazev);
      w.key("Popis").text(s.Popis);
      w.key("Komprese").text(s.Komprese);
      w.key("DatovyTok").number(s.DatovyTok);
      w.key("KompreseZvuku").text(s.KompreseZvuku);
      w.key("DatovyTokZvuku").number(s.DatovyTokZvuku);
      w.key("VelikostSouboru").number(s.VelikostSouboru);
      w.key("FormatObrazu").number(s.FormatObrazu);
      w.key("Rozliseni").text(s.Rozliseni);
      w.endObject();
    }
    w.endArray();
    w.endObject();
  }
  w.endArray();
}

void video(JsonWriter& w, const TNMediaVideo& v) {
  w.beginObject();
  w.key("Distributor").text(v.Distributor);
  w.key("WwwStrankyDistributora").text(v.WwwStrankyDistributora);
  w.key("Producent").text(v.Producent);
  w.key("Namet").text(v.Namet);
  w.key("Scenar").text(v.Scenar);
  w.key("Kamera").text(v.Kamera);
  w.key("Hudba").text(v.Hudba);
  w.key("Zvuk").text(v.Zvuk);
  w.key("OSA").text(v.OSA);
  w.key("WwwStrankyIMDB").text(v.WwwStrankyIMDB);
  w.key("OchranaProtiKopirovani").boolean(v.OchranaProtiKopirovani);
  w.key("Delka").number(v.Delka);
  w.key("Barevny").boolean(v.Barevny);
  w.key("ObsahujeMenu").boolean(v.ObsahujeMenu);
  w.key("NormaObrazu").number(v.NormaObrazu);
  w.key("FormatObrazu").number(v.FormatObrazu);
  w.key("KvalitaObrazu").number(v.KvalitaObrazu);
  // These three lists go out as bare numbers and no names are looked up here. The document carries
  // the region, sound and subtitle lists separately, written by zapis() before the records.
  w.key("Regiony").numbers(v.Regiony);
  w.key("Zvuky").numbers(v.Zvuky);
  w.key("Titulky").numbers(v.Titulky);
  w.key("Postavy").beginArray();
  for (const TNMediaVideoPostava& p : v.Postavy) {
    w.beginObject();
    w.key("HlavniRole").boolean(p.HlavniRole);
    w.key("Herec").text(p.Herec);
    w.key("Postava").text(p.Postava);
    w.key("TypPostavy").number(p.TypPostavy);
    w.endObject();
  }
  w.endArray();
  w.key("Media");
  videoMedia(w, v.Media);
  w.endObject();
}

// Handed to cast() as the writer of KnihaInfo. Its two dates use Datum, not DatumCas, and each
// needs its key written just before the call.
void kniha(JsonWriter& w, const TNMediaKniha& k) {
  w.beginObject();
  w.key("TypKnihy").number(k.TypKnihy);
  w.key("WwwStrankyAutora").text(k.WwwStrankyAutora);
  w.key("NarodnostAutora").text(k.NarodnostAutora);
  w.key("DatumNarozeniAutora");
  Datum(w, k.DatumNarozeniAutora);
  w.key("MistoNarozeniAutora").text(k.MistoNarozeniAutora);
  w.key("UdajeOAutorovi").text(k.UdajeOAutorovi);
  w.key("JmenoPrekladatele").text(k.JmenoPrekladatele);
  w.key("JmenoIlustratora").text(k.JmenoIlustratora);
  w.key("Nakladatelstvi").text(k.Nakladatelstvi);
  w.key("WwwStrankyNakladatelstvi").text(k.WwwStrankyNakladatelstvi);
  w.key("ISBN").text(k.ISBN);
  w.key("CisloVydani").number(k.CisloVydani);
  w.key("DatumVydaniOriginalu");
  Datum(w, k.DatumVydaniOriginalu);
  w.key("FormatKnihy").text(k.FormatKnihy);
  w.key("PocetStran").number(k.PocetStran);
  w.key("Desky").number(k.Desky);
  w.key("Vazba").number(k.Vazba);
  w.key("Papir").number(k.Papir);
  w.key("PapirovaObalka").boolean(k.PapirovaObalka);
  w.key("Zalozka").boolean(k.Zalozka);
  w.key("ViceSvazkovaKniha").boolean(k.ViceSvazkovaKniha);
  w.key("PocetSvazku").number(k.PocetSvazku);
  // A number although the name reads like a flag, while KnihaJeBarevna after it is a boolean.
  // Exchanging the two calls would change the JSON types a consumer sees.
  w.key("ObsahujeObrazky").number(k.ObsahujeObrazky);
  w.key("KnihaJeBarevna").boolean(k.KnihaJeBarevna);
  w.key("StavKnihy").number(k.StavKnihy);
  w.key("Kapitoly").beginArray();
  for (const TNMediaKnihaKapitola& c : k.Kapitoly) {
    w.beginObject();
    w.key("Cislo").number(c.Cislo);
    w.key("OdStranky").number(c.OdStranky);
    // The chapter's own page count, written as held and not compared with the PocetStran of the
    // whole book above.
    w.key("PocetStran").number(c.PocetStran);
    w.key("Nazev").text(c.Nazev);
    w.key("Popis").text(c.Popis);
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

// The part of the record's type, or null when the record has no such part.
template <class Cast, class Zapis>
void cast(JsonWriter& w, const char* klic, const std::unique_ptr<Cast>& c, Zapis zapis) {
  // The key is written before the test, so it appears even when the part is absent. Each branch
  // then supplies exactly one value, and the pointer is dereferenced only when it is set.
  w.key(klic);
  if (c)
    zapis(w, *c);
  else
    w.null();
}

}  // namespace

// Nothing here can refuse a record: nactiZaznamy() has already rejected a file with an unreadable
// one before zapis() calls this. Records are not filtered either; one with Smazano set is written
// in full like the others.
void Zaznam(JsonWriter& w, const TNMediaItem& z) {
  w.beginObject();
  w.key("ID").number(z.ID);
  w.key("Smazano").boolean(z.Smazano);
  w.key("NaSeznamuPrani").boolean(z.NaSeznamuPrani);
  w.key("Vytvoreno");
  DatumCas(w, z.Vytvoreno);
  w.key("Zmeneno");
  DatumCas(w, z.Zmeneno);
  w.key("Typ").number(z.Typ);
  w.key("MamShlednuto").boolean(z.MamShlednuto);
  w.key("Kod").text(z.Kod);
  w.key("Barva").beginObject();
  w.key("R").number(z.Barva.R);
  w.key("G").number(z.Barva.G);
  w.key("B").number(z.Barva.B);
  w.endObject();
  w.key("Nazev").text(z.Nazev);
  w.key("PuvodniNazev").text(z.PuvodniNazev);
  w.key("Interpret").text(z.Interpret);
  w.key("DatumPorizeni");
  Datum(w, z.DatumPorizeni);
  w.key("PorizovaciCena").number(z.PorizovaciCena);
  w.key("DatumVydani");
  Datum(w, z.DatumVydani);
  w.key("Jazyk").text(z.Jazyk);
  w.key("ZemePuvodu").text(z.ZemePuvodu);
  w.key("Poznamka").text(z.Poznamka);
  w.key("Popis").text(z.Popis);
  w.key("EAN").text(z.EAN);
  w.key("Original").number(z.Original);
  w.key("Rezerva1").boolean(z.Rezerva1);
  w.key("PovolitOdeslani").boolean(z.PovolitOdeslani);
  w.key("Hodnoceni").number(z.Hodnoceni);
  w.key("Rezerva2").number(z.Rezerva2);
  w.key("IDZaznamu").number(z.IDZaznamu);
  w.key("Odeslano").number(z.Odeslano);
  w.key("Rezerva3").number(z.Rezerva3);
  w.key("Kategorie").numbers(z.Kategorie);
  w.key("Keywords").numbers(z.Keywords);
  w.key("Pujceno").boolean(z.Pujceno);
  // Written whatever Pujceno says, so a consumer has to read the two fields together.
  w.key("IDPujcky").number(z.IDPujcky);
  w.key("Pujcovne").number(z.Pujcovne);
  w.key("Obaly");
  obaly(w, z.Obaly);
  w.key("Homepage").text(z.Homepage);
  w.key("FanClubHomepage").text(z.FanClubHomepage);
  w.key("Umisteni").text(z.Umisteni);
  // The pointers decide what is written, not Typ. A record with only VideoInfo set gives null for
  // AudioInfo, an object for VideoInfo and null for KnihaInfo.
  cast(w, "AudioInfo", z.AudioInfo, audio);
  cast(w, "VideoInfo", z.VideoInfo, video);
  cast(w, "KnihaInfo", z.KnihaInfo, kniha);
  w.endObject();
}

// The title fields come from the loan itself; no record is consulted, so they need not agree with
// the record that was lent.
void Pujcka(JsonWriter& w, const TNMediaPujcka& p) {
  w.beginObject();
  // The cast fixes the id as a signed 32-bit number, whatever type the field has.
  w.key("ID").number(static_cast<int32_t>(p.ID));
  w.key("Typ").number(p.Typ);
  w.key("Kod").text(p.Kod);
  w.key("Nazev").text(p.Nazev);
  w.key("PuvodniNazev").text(p.PuvodniNazev);
  w.key("Interpret").text(p.Interpret);
  // Here DatumVydani goes through DatumCas, while Zaznam() writes its field of the same name
  // through Datum.
  w.key("DatumVydani");
  DatumCas(w, p.DatumVydani);
  w.key("PujcenoDne");
  DatumCas(w, p.PujcenoDne);
  w.key("MaVratitDne");
  DatumCas(w, p.MaVratitDne);
  w.key("Vraceno").boolean(p.Vraceno);
  w.key("VracenoDne");
  // Written even when Vraceno is false, so the date alone does not show that the item was
  // returned.
  DatumCas(w, p.VracenoDne);
  w.key("Pujcovne").number(p.Pujcovne);
  w.key("Splaceno").number(p.Splaceno);
  w.key("CeleJmeno").text(p.CeleJmeno);
  // The first entry names std::pair and so sets the type for the rest, which means the fields must
  // share one text type. The pairs hold pointers into the loan, so no text is copied for the list.
  // The order of the entries is the order of the keys.
  for (const auto& [klic, hodnota] : {std::pair{"Ulice", &p.Ulice},
                                      {"PSC", &p.PSC},
                                      {"Obec", &p.Obec},
                                      {"Okres", &p.Okres},
                                      {"Kraj", &p.Kraj},
                                      {"Stat", &p.Stat},
                                      {"PevnaLinka", &p.PevnaLinka},
                                      {"CisloPrukazu", &p.CisloPrukazu},
                                      {"Telefon", &p.Telefon},
                                      {"Email", &p.Email},
                                      {"Poznamka", &p.Poznamka}}) {
    w.key(klic).text(*hodnota);
  }
  w.endObject();
}

}  // namespace cli::dump
