/*
 * Turns one media record into compact JSON text and reads such an object back. Both directions
 * walk the same field tables, then handle by hand what a table cannot hold: the colour, the id
 * lists, the covers and the part that depends on the record's type. CiselnikyJson stands between
 * the two, giving names for ids when writing and ids for names when reading, and it can add an
 * unknown name to the lists. Reading fills a fresh record and replaces the caller's only after
 * everything has passed, but names added to the lists by then stay there. The plain fields have to
 * be read before the part, because Typ decides which part is read.
 */
#include "exchange/JsonZaznamu.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <span>

#include "core/JsonText.h"
#include "exchange/JsonPole.h"
#include "media/TNCiselnik.h"
#include "media/TNMediaItem.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

using json_pole::Misto;
using json_pole::Pole;

using D = json_pole::Druh;
using Z = TNMediaItemPole;

// The record's plain fields; Barva, the id lists, the covers and the part come apart.
const Pole<Z> kZaznam[] = {
    {"ID", &Z::ID, D::I32},
    {"Smazano", &Z::Smazano},
    {"NaSeznamuPrani", &Z::NaSeznamuPrani},
    {"Vytvoreno", &Z::Vytvoreno, D::DatumCas},
    {"Zmeneno", &Z::Zmeneno, D::DatumCas},
    {"Typ", &Z::Typ, D::U16},
    {"MamShlednuto", &Z::MamShlednuto},
    {"Kod", &Z::Kod, D::Text8},
    {"Nazev", &Z::Nazev, D::Text8},
    {"PuvodniNazev", &Z::PuvodniNazev, D::Text8},
    {"Interpret", &Z::Interpret, D::Text8},
    {"DatumPorizeni", &Z::DatumPorizeni, D::Datum},
    {"PorizovaciCena", &Z::PorizovaciCena, D::U16},
    {"DatumVydani", &Z::DatumVydani, D::Datum},
    {"Jazyk", &Z::Jazyk, D::Text8},
    {"ZemePuvodu", &Z::ZemePuvodu, D::Text8},
    {"Poznamka", &Z::Poznamka, D::Text16},
    {"Popis", &Z::Popis, D::Text16},
    {"EAN", &Z::EAN, D::Text8},
    {"Original", &Z::Original, D::U8},
    {"Rezerva1", &Z::Rezerva1},
    {"PovolitOdeslani", &Z::PovolitOdeslani},
    {"Hodnoceni", &Z::Hodnoceni, D::U8},
    {"Rezerva2", &Z::Rezerva2, D::U8},
    {"IDZaznamu", &Z::IDZaznamu, D::I32},
    {"Odeslano", &Z::Odeslano, D::I32},
    {"Rezerva3", &Z::Rezerva3, D::I32},
    {"Pujceno", &Z::Pujceno},
    {"IDPujcky", &Z::IDPujcky, D::I32},
    {"Pujcovne", &Z::Pujcovne, D::U16},
    {"Homepage", &Z::Homepage, D::Text8},
    {"FanClubHomepage", &Z::FanClubHomepage, D::Text8},
    {"Umisteni", &Z::Umisteni, D::Text8},
};

using O = TNMediaObal;
// Nahled is left out because it holds raw bytes that need an encoding; obaly and ctiObal treat it
// separately.
const Pole<O> kObal[] = {
    {"Soubor", &O::Soubor, D::Text16},
    {"Nazev", &O::Nazev, D::Text16},
    {"Poznamka", &O::Poznamka, D::Text16},
};

using A = TNMediaAudio;
// Each key in these tables is required on reading, as Cti fails on an absent one. A new row
// therefore makes objects written without it unreadable. The Media list is handled in audio and
// ctiAudio.
const Pole<A> kAudio[] = {
    {"Vydavatel", &A::Vydavatel, D::Text8},
    {"WwwStrankyVydavatele", &A::WwwStrankyVydavatele, D::Text8},
    {"OSA", &A::OSA, D::Text8},
    {"OchranaProtiKopirovani", &A::OchranaProtiKopirovani},
    {"Rezerva1", &A::Rezerva1, D::Text8},
    {"Rezerva2", &A::Rezerva2, D::Text8},
};

using AM = TNMediaAudioMedium;
const Pole<AM> kAudioMedium[] = {
    {"Typ", &AM::Typ, D::U8},
    {"Rezerva1", &AM::Rezerva1, D::U8},
    {"Rezerva2", &AM::Rezerva2, D::U8},
    {"Rezerva3", &AM::Rezerva3, D::U8},
    {"Oznaceni", &AM::Oznaceni, D::Text8},
    {"Nazev", &AM::Nazev, D::Text8},
    {"Obsah", &AM::Obsah, D::Text8},
    {"RezervaText", &AM::RezervaText, D::Text16},
};

using AS = TNMediaAudioStopa;
// The minutes and seconds are single bytes, so a DelkaMinuty of 300 in the input is refused, not
// shortened.
const Pole<AS> kAudioStopa[] = {
    {"TypStopy", &AS::TypStopy, D::U8},
    {"Cislo", &AS::Cislo, D::U16},
    {"Rezerva1", &AS::Rezerva1, D::U8},
    {"DelkaMinuty", &AS::DelkaMinuty, D::U8},
    {"DelkaSekundy", &AS::DelkaSekundy, D::U8},
    {"Nazev", &AS::Nazev, D::Text8},
    {"Interpret", &AS::Interpret, D::Text8},
    {"Text", &AS::Text, D::Text8},
    {"Hudba", &AS::Hudba, D::Text8},
    {"Popis", &AS::Popis, D::Text16},
    {"DatovyTok", &AS::DatovyTok, D::I32},
    {"VelikostSouboru", &AS::VelikostSouboru, D::I32},
    {"Komprese", &AS::Komprese, D::Text8},
};

using V = TNMediaVideo;
// The lists Regiony, Zvuky, Titulky, Postavy and Media are missing here on purpose; video writes
// them and ctiVideo reads them after these fields.
const Pole<V> kVideo[] = {
    {"Distributor", &V::Distributor, D::Text8},
    {"WwwStrankyDistributora", &V::WwwStrankyDistributora, D::Text8},
    {"Producent", &V::Producent, D::Text8},
    {"Namet", &V::Namet, D::Text8},
    {"Scenar", &V::Scenar, D::Text8},
    {"Kamera", &V::Kamera, D::Text8},
    {"Hudba", &V::Hudba, D::Text8},
    {"Zvuk", &V::Zvuk, D::Text8},
    {"OSA", &V::OSA, D::Text8},
    {"WwwStrankyIMDB", &V::WwwStrankyIMDB, D::Text8},
    {"OchranaProtiKopirovani", &V::OchranaProtiKopirovani},
    {"Delka", &V::Delka, D::I32},
    {"Barevny", &V::Barevny},
    {"ObsahujeMenu", &V::ObsahujeMenu},
    {"NormaObrazu", &V::NormaObrazu, D::U8},
    {"FormatObrazu", &V::FormatObrazu, D::U8},
    {"KvalitaObrazu", &V::KvalitaObrazu, D::U8},
};

using P = TNMediaVideoPostava;
const Pole<P> kPostava[] = {
    {"HlavniRole", &P::HlavniRole},
    {"Herec", &P::Herec, D::Text8},
    {"Postava", &P::Postava, D::Text8},
    {"TypPostavy", &P::TypPostavy, D::U8},
};

using VM = TNMediaVideoMedium;
const Pole<VM> kVideoMedium[] = {
    {"Typ", &VM::Typ, D::U8},
    {"Rezerva1", &VM::Rezerva1, D::U8},
    {"Rezerva2", &VM::Rezerva2, D::U8},
    {"Rezerva3", &VM::Rezerva3, D::U8},
    {"Oznaceni", &VM::Oznaceni, D::Text8},
    {"Nazev", &VM::Nazev, D::Text8},
    {"Obsah", &VM::Obsah, D::Text8},
};

using VS = TNMediaVideoStopa;
// Delka is one byte here, 0 to 255, while the field of the same name in kVideo takes a full 32-bit
// number.
const Pole<VS> kVideoStopa[] = {
    {"TypStopy", &VS::TypStopy, D::U8},
    {"Delka", &VS::Delka, D::U8},
    {"Nazev", &VS::Nazev, D::Text8},
    {"Popis", &VS::Popis, D::Text16},
    {"Komprese", &VS::Komprese, D::Text8},
    {"DatovyTok", &VS::DatovyTok, D::I32},
    {"KompreseZvuku", &VS::KompreseZvuku, D::Text8},
    {"DatovyTokZvuku", &VS::DatovyTokZvuku, D::I32},
    {"VelikostSouboru", &VS::VelikostSouboru, D::I32},
    {"FormatObrazu", &VS::FormatObrazu, D::U8},
    {"Rozliseni", &VS::Rozliseni, D::Text8},
};

using K = TNMediaKniha;
// The chapters follow separately under Kapitoly. The two dates carry no time, so reading them
// leaves the time fields of the target as they were.
const Pole<K> kKniha[] = {
    {"TypKnihy", &K::TypKnihy, D::U8},
    {"WwwStrankyAutora", &K::WwwStrankyAutora, D::Text8},
    {"NarodnostAutora", &K::NarodnostAutora, D::Text8},
    {"DatumNarozeniAutora", &K::DatumNarozeniAutora, D::Datum},
    {"MistoNarozeniAutora", &K::MistoNarozeniAutora, D::Text8},
    {"UdajeOAutorovi", &K::UdajeOAutorovi, D::Text16},
    {"JmenoPrekladatele", &K::JmenoPrekladatele, D::Text8},
    {"JmenoIlustratora", &K::JmenoIlustratora, D::Text8},
    {"Nakladatelstvi", &K::Nakladatelstvi, D::Text8},
    {"WwwStrankyNakladatelstvi", &K::WwwStrankyNakladatelstvi, D::Text16},
    {"ISBN", &K::ISBN, D::Text8},
    {"CisloVydani", &K::CisloVydani, D::U16},
    {"DatumVydaniOriginalu", &K::DatumVydaniOriginalu, D::Datum},
    {"FormatKnihy", &K::FormatKnihy, D::Text8},
    {"PocetStran", &K::PocetStran, D::U16},
    {"Desky", &K::Desky, D::U8},
    {"Vazba", &K::Vazba, D::U8},
    {"Papir", &K::Papir, D::U8},
    {"PapirovaObalka", &K::PapirovaObalka},
    {"Zalozka", &K::Zalozka},
    {"ViceSvazkovaKniha", &K::ViceSvazkovaKniha},
    {"PocetSvazku", &K::PocetSvazku, D::U16},
    {"ObsahujeObrazky", &K::ObsahujeObrazky, D::U8},
    {"KnihaJeBarevna", &K::KnihaJeBarevna},
    {"StavKnihy", &K::StavKnihy, D::U8},
};

using KK = TNMediaKnihaKapitola;
// Popis is the one Text32 field in these tables, with a limit of 0x7FFFFFFF bytes in place of
// 65535.
const Pole<KK> kKapitola[] = {
    {"Cislo", &KK::Cislo, D::U16},           {"OdStranky", &KK::OdStranky, D::U16},
    {"PocetStran", &KK::PocetStran, D::U16}, {"Nazev", &KK::Nazev, D::Text8},
    {"Popis", &KK::Popis, D::Text32},
};

// ---- writing ----

using json_pole::Klic;
using json_pole::Zavri;

// Writes each id as its entry's name, or as a plain number when Nazev finds no unambiguous entry,
// so no id is dropped. With 3 named "Drama" and 9 unknown, the ids 3 and 9 give ["Drama",9].
// ctiIds tells the two forms apart by their JSON type.
void nazvy(std::string& out, const char* klic, const std::vector<int32_t>& ids, Ciselnik c,
           const CiselnikyJson& ciselniky) {
  Klic(out, klic);
  out += '[';
  for (int32_t id : ids) {
    if (const std::optional<TNString> n = ciselniky.Nazev(c, id))
      json_pole::Text(out, *n, D::Text8);
    else
      json_pole::Cislo(out, id, D::I32);
  }
  Zavri(out, ']');
}

// Standard base64 with padding, straight into the text.
void base64(std::string& out, std::string_view b) {
  static constexpr char kZnaky[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // The step through unsigned char matters: a negative char would sign-extend, fill the high bits
  // of `v` and send the index past the end of the table.
  const auto bajt = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[i]));
  };
  size_t i = 0;
  // Adding to `i` avoids size() - 3, which would wrap round for fewer than three bytes.
  for (; i + 3 <= b.size(); i += 3) {
    // Three bytes make 24 bits, read out as four groups of six. "Man" is 0x4D616E, whose groups
    // 19, 22, 5 and 46 give "TWFu".
    const uint32_t v = bajt(i) << 16 | bajt(i + 1) << 8 | bajt(i + 2);
    // No mask is needed for the top group, as `v` stays below 2 to the 24th.
    out += kZnaky[v >> 18];
    out += kZnaky[(v >> 12) & 63];
    out += kZnaky[(v >> 6) & 63];
    out += kZnaky[v & 63];
  }
  // One byte left over fills two characters and the rest is padding: "M" gives "TQ==". When the
  // length divides by three, neither branch runs.
  if (i + 1 == b.size()) {
    const uint32_t v = bajt(i) << 16;
    out += kZnaky[v >> 18];
    out += kZnaky[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == b.size()) {
    // Two bytes left over fill three characters, the last with two zero bits at its end: "Ma"
    // gives "TWE=".
    const uint32_t v = bajt(i) << 16 | bajt(i + 1) << 8;
    out += kZnaky[v >> 18];
    out += kZnaky[(v >> 12) & 63];
    out += kZnaky[(v >> 6) & 63];
    out += '=';
  }
}

// A list of items under its key, each written by `zapis`.
template <class Seznam, class F>
void seznam(std::string& out, const char* klic, const Seznam& s, F zapis) {
  // An empty list still gets its key and brackets, because ctiSeznam fails on a missing array.
  // `zapis` has to leave its item ready for the next one, with the separating comma in place.
  Klic(out, klic);
  out += '[';
  for (const auto& polozka : s)
    zapis(polozka);
  Zavri(out, ']');
}

// Writes the covers with their preview bytes as text. The preview goes through nahledDoTextu when
// that is set and as base64 otherwise; ctiObal makes the same choice with nahledZTextu, so the two
// callbacks have to be set as a matching pair.
void obaly(std::string& out, const TNMediaObaly& seznamObalu, const MoznostiJson& m) {
  seznam(out, "Obaly", seznamObalu, [&](const TNMediaObal& obal) {
    out += '{';
    json_pole::Zapis<O>(out, obal, kObal);
    const std::string_view n = obal.Nahled.view();
    Klic(out, "Nahled");
    if (m.nahledDoTextu) {
      json::appendString(out, m.nahledDoTextu(n).toStdString());
    } else {
      // The base64 alphabet has no quote, backslash or control character, so this text can go
      // between quotes without escaping.
      out += '"';
      base64(out, n);
      out += '"';
    }
    out += ',';
    // Obrazek appears only if the callback is set, the cover names a file and the callback returns
    // something. ctiObal does not look at this key, so it is for output only.
    const QString obrazek = m.obrazek && !obal.Soubor.empty() ? m.obrazek(obal) : QString();
    if (!obrazek.isEmpty()) {
      Klic(out, "Obrazek");
      json::appendString(out, obrazek.toStdString());
      out += ',';
    }
    Zavri(out, '}');
  });
}

void audio(std::string& out, const TNMediaAudio& a) {
  json_pole::Zapis<A>(out, a, kAudio);
  seznam(out, "Media", a.Media, [&](const TNMediaAudioMedium& m) {
    out += '{';
    json_pole::Zapis<AM>(out, m, kAudioMedium);
    // Tracks are nested inside their medium, so they must be written before the medium's brace is
    // closed.
    seznam(out, "Stopy", m.Stopy,
           [&](const TNMediaAudioStopa& st) { json_pole::Objekt<AS>(out, st, kAudioStopa); });
    Zavri(out, '}');
  });
}

// Needs the lookup lists, unlike audio and kniha, because three of its fields are id lists written
// by name.
void video(std::string& out, const TNMediaVideo& v, const CiselnikyJson& c) {
  json_pole::Zapis<V>(out, v, kVideo);
  nazvy(out, "Regiony", v.Regiony, Ciselnik::Regiony, c);
  nazvy(out, "Zvuky", v.Zvuky, Ciselnik::Zvuky, c);
  nazvy(out, "Titulky", v.Titulky, Ciselnik::Titulky, c);
  seznam(out, "Postavy", v.Postavy,
         [&](const TNMediaVideoPostava& p) { json_pole::Objekt<P>(out, p, kPostava); });
  seznam(out, "Media", v.Media, [&](const TNMediaVideoMedium& m) {
    out += '{';
    json_pole::Zapis<VM>(out, m, kVideoMedium);
    seznam(out, "Stopy", m.Stopy,
           [&](const TNMediaVideoStopa& st) { json_pole::Objekt<VS>(out, st, kVideoStopa); });
    Zavri(out, '}');
  });
}

void kniha(std::string& out, const TNMediaKniha& k) {
  json_pole::Zapis<K>(out, k, kKniha);
  seznam(out, "Kapitoly", k.Kapitoly,
         [&](const TNMediaKnihaKapitola& c) { json_pole::Objekt<KK>(out, c, kKapitola); });
}

// The part under its key: an object, or null when the record has no such part.
template <class C, class F>
void cast(std::string& out, const char* klic, const std::unique_ptr<C>& c, F zapis) {
  // The key is written even without a part. On reading, null is fine for the parts that Typ does
  // not select, but the selected one must be an object. The comma is added by hand here, since
  // Zavri is not reached.
  Klic(out, klic);
  if (!c) {
    out += "null,";
    return;
  }
  out += '{';
  zapis(*c);
  Zavri(out, '}');
}

// ---- reading ----

// A record's read: the first failure, the lookup lists its names go into, the covers' form.
struct Cteni : json_pole::Cteni {
  // Not const, because looking up a name with Id may add it to the list.
  CiselnikyJson& ciselniky;
  const MoznostiJson& m;
};

// A list of items, each an object read by `cti` at its place.
template <class Seznam, class F>
bool ctiSeznam(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde, Seznam& out,
               F cti) {
  QJsonArray a;
  if (!json_pole::CtiPole(c, o, klic, kde, a)) return false;
  // Items gather in a local list, so `out` keeps its old content if one of them fails.
  Seznam s;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const QString m = Misto(kde, klic, i);
    if (!a[i].isObject()) return c.chybi(m, "má být objekt");
    // Pridej appends an empty item and reports failure with a negative number; the new item is
    // then filled in place as the last one.
    if (s.Pridej() < 0) return c.chybi(m, "nedostatek paměti");
    // The added dot lets the inner reader append its keys directly, building places such as
    // "AudioInfo.Media[2].Stopy[0].Nazev".
    if (!cti(a[i].toObject(), s[s.Pocet() - 1], m + QLatin1Char('.'))) return false;
  }
  out = std::move(s);
  return true;
}

// Reads a list of names and numbers into ids, keeping order and repeats. A number is taken as it
// stands, without a lookup, which brings back the ids that nazvy had to write as numbers.
bool ctiIds(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde, Ciselnik seznam,
            std::vector<int32_t>& out) {
  QJsonArray a;
  if (!json_pole::CtiPole(c, o, klic, kde, a)) return false;
  std::vector<int32_t> ids;
  ids.reserve(static_cast<size_t>(a.size()));
  for (qsizetype i = 0; i < a.size(); ++i) {
    const QString m = Misto(kde, klic, i);
    int32_t id = 0;
    if (a[i].isString()) {
      TNString nazev;
      if (!json_pole::CtiText(c, a[i], m, D::Text8, nazev)) return false;
      // With writable lists an unknown name is added here and gets an id; with read-only ones the
      // result is empty and the read fails.
      const std::optional<int32_t> n = c.ciselniky.Id(seznam, nazev);
      if (!n) return c.chybi(m, "takovou položku seznam nemá");
      id = *n;
    } else if (!a[i].isDouble() || !json_pole::CtiCislo(c, a[i], m, D::I32, id)) {
      // This replaces the message CtiCislo may have just set, because a name would have been
      // accepted here too. 3.5 ends up on this line as well.
      return c.chybi(m, "má být název položky nebo její číslo");
    }
    ids.push_back(id);
  }
  out = std::move(ids);
  return true;
}

bool ctiObal(Cteni& c, const QJsonObject& o, TNMediaObal& obal, const QString& kde) {
  if (!json_pole::Cti<O>(c, o, obal, kObal, kde)) return false;
  const QJsonValue v = o.value(QLatin1String("Nahled"));
  if (!v.isString())
    return c.chybi(Misto(kde, "Nahled"), v.isUndefined() ? "chybí" : "má být text");
  // The optional keeps a failed decoding apart from a preview that decodes to no bytes.
  std::optional<std::string> b;
  if (c.m.nahledZTextu) {
    b = c.m.nahledZTextu(v.toString());
  } else {
    // With this option a character outside the alphabet makes the decoding fail; by default Qt
    // would skip it and return altered bytes.
    auto r = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (r) b = r.decoded.toStdString();
  }
  if (!b) return c.chybi(Misto(kde, "Nahled"), "není platný náhled obalu");
  obal.Nahled = TNString(*b);
  return true;
}

// The chain stops at the first failure, which keeps that failure's message from being overwritten
// by a later one.
bool ctiAudio(Cteni& c, const QJsonObject& o, TNMediaAudio& a, const QString& kde) {
  return json_pole::Cti<A>(c, o, a, kAudio, kde) &&
         ctiSeznam(c, o, "Media", kde, a.Media,
                   [&](const QJsonObject& mo, TNMediaAudioMedium& m, const QString& k) {
                     // `k` already ends in a dot, as ctiSeznam passes it, so it serves as the
                     // prefix for both the fields and the nested tracks.
                     return json_pole::Cti<AM>(c, mo, m, kAudioMedium, k) &&
                            ctiSeznam(c, mo, "Stopy", k, m.Stopy,
                                      [&](const QJsonObject& so, TNMediaAudioStopa& s,
                                          const QString& ks) {
                                        return json_pole::Cti<AS>(c, so, s, kAudioStopa, ks);
                                      });
                   });
}

// The three id lists may add names to the lookup lists before Postavy and Media are read.
bool ctiVideo(Cteni& c, const QJsonObject& o, TNMediaVideo& v, const QString& kde) {
  return json_pole::Cti<V>(c, o, v, kVideo, kde) &&
         ctiIds(c, o, "Regiony", kde, Ciselnik::Regiony, v.Regiony) &&
         ctiIds(c, o, "Zvuky", kde, Ciselnik::Zvuky, v.Zvuky) &&
         ctiIds(c, o, "Titulky", kde, Ciselnik::Titulky, v.Titulky) &&
         ctiSeznam(c, o, "Postavy", kde, v.Postavy,
                   [&](const QJsonObject& po, TNMediaVideoPostava& p, const QString& k) {
                     return json_pole::Cti<P>(c, po, p, kPostava, k);
                   }) &&
         ctiSeznam(c, o, "Media", kde, v.Media,
                   [&](const QJsonObject& mo, TNMediaVideoMedium& m, const QString& k) {
                     return json_pole::Cti<VM>(c, mo, m, kVideoMedium, k) &&
                            ctiSeznam(c, mo, "Stopy", k, m.Stopy,
                                      [&](const QJsonObject& so, TNMediaVideoStopa& s,
                                          const QString& ks) {
                                        return json_pole::Cti<VS>(c, so, s, kVideoStopa, ks);
                                      });
                   });
}

bool ctiKnihu(Cteni& c, const QJsonObject& o, TNMediaKniha& k, const QString& kde) {
  return json_pole::Cti<K>(c, o, k, kKniha, kde) &&
         ctiSeznam(c, o, "Kapitoly", kde, k.Kapitoly,
                   [&](const QJsonObject& ko, TNMediaKnihaKapitola& kap, const QString& m) {
                     return json_pole::Cti<KK>(c, ko, kap, kKapitola, m);
                   });
}

bool ctiBarvu(Cteni& c, const QJsonObject& o, TNBarva& b) {
  QJsonObject bo;
  if (!json_pole::CtiObjekt(c, o, "Barva", QString(), bo)) return false;
  // Only the first pair names its type; the compiler deduces the list's type from it, which lets
  // the others be plain braces.
  for (const auto& [klic, clen] :
       {std::pair{"R", &TNBarva::R}, {"G", &TNBarva::G}, {"B", &TNBarva::B}}) {
    // An absent R, G or B comes as Undefined and is reported as not being a number from 0 to 255,
    // not as missing.
    if (!json_pole::CtiCislo(c, bo.value(QLatin1String(klic)),
                             QLatin1String("Barva.") + QLatin1String(klic), D::U8, b.*clen))
      return false;
  }
  return true;
}

// The part of the record's type, read into a fresh part.
bool ctiCast(Cteni& c, const QJsonObject& o, TNMediaItem& z) {
  // Has to run after the plain fields, since it uses the Typ just read, and before the switch,
  // whose branches dereference the part it creates.
  z.VytvorCast(z.Typ);
  const QString kde;
  QJsonObject co;
  switch (z.Typ) {
    case 1:
      return json_pole::CtiObjekt(c, o, "AudioInfo", kde, co) &&
             ctiAudio(c, co, *z.AudioInfo, QStringLiteral("AudioInfo."));
    case 2:
      return json_pole::CtiObjekt(c, o, "VideoInfo", kde, co) &&
             ctiVideo(c, co, *z.VideoInfo, QStringLiteral("VideoInfo."));
    case 3:
      return json_pole::CtiObjekt(c, o, "KnihaInfo", kde, co) &&
             ctiKnihu(c, co, *z.KnihaInfo, QStringLiteral("KnihaInfo."));
    // Other types have no part to read, so any part keys in the object are ignored.
    default:
      return true;
  }
}

}  // namespace

// ---- the lookup lists ----

CiselnikyJson::CiselnikyJson(const TNMediaList& db) {
  // Without a list to write to, Id returns nothing for an unknown name.
  postav(db, nullptr);
}

CiselnikyJson::CiselnikyJson(TNMediaList& db) {
  // The same list object serves for lookups and for additions, so a name added through one pointer
  // is visible through the other.
  postav(db, &db);
}

// Builds two indexes per list: name to id for reading, id to position for writing. They hold
// pointers and positions, so the list has to outlive this object and keep its order meanwhile.
void CiselnikyJson::postav(const TNMediaList& db, TNMediaList* zapis) {
  // The order here must match the numbering of Ciselnik, because Nazev and Id use the enumerator
  // as an index into seznamy_. The writable array below needs the same order.
  const std::array<const TNCiselnik*, kPocetCiselniku> seznamy = {
      &db.SeznamKategorii, &db.SeznamKlicovychSlov, &db.SeznamRegionu, &db.SeznamZvuku,
      &db.SeznamTitulku};
  const std::array<TNCiselnik*, kPocetCiselniku> zapisy =
      zapis ? std::array<TNCiselnik*, kPocetCiselniku>{&zapis->SeznamKategorii,
                                                       &zapis->SeznamKlicovychSlov,
                                                       &zapis->SeznamRegionu, &zapis->SeznamZvuku,
                                                       &zapis->SeznamTitulku}
            : std::array<TNCiselnik*, kPocetCiselniku>{};
  for (size_t s = 0; s < seznamy.size(); ++s) {
    Index& x = seznamy_[s];
    x.seznam = seznamy[s];
    x.zapis = zapisy[s];
    std::unordered_map<std::string, int> kolikrat;
    for (int i = 0; i < x.seznam->Pocet(); ++i) {
      const TNPolozkaCiselniku& p = (*x.seznam)[i];
      ++kolikrat[p.Nazev.bytes()];
      // try_emplace keeps the first entry, so a name that occurs twice reads back as the id of its
      // first holder.
      x.podleNazvu.try_emplace(p.Nazev.bytes(), p.ID);
      const auto [it, nove] = x.podleId.try_emplace(p.ID, i);
      // An id used by two entries cannot be named reliably; -1 marks it so that it is written as a
      // number.
      if (!nove) it->second = -1;
    }
    // A name two entries share names neither of them.
    for (auto& [id, i] : x.podleId) {
      // With entries 1 "Rock", 2 "Jazz" and 3 "Rock", ids 1 and 3 become -1 and are written as
      // numbers. Written as "Rock", id 3 would come back as 1. The test for i >= 0 comes first
      // because -1 is no position.
      if (i >= 0 && kolikrat[(*x.seznam)[i].Nazev.bytes()] > 1) i = -1;
    }
  }
}

std::optional<TNString> CiselnikyJson::Nazev(Ciselnik c, int32_t id) const {
  const Index& x = seznamy_[static_cast<size_t>(c)];
  const auto it = x.podleId.find(id);
  if (it == x.podleId.end() || it->second < 0) return std::nullopt;
  return (*x.seznam)[it->second].Nazev;
}

// Finds the id of a name, adding the name when the lists are writable. An empty result means
// either a read-only list or a failed addition.
std::optional<int32_t> CiselnikyJson::Id(Ciselnik c, const TNString& nazev) {
  Index& x = seznamy_[static_cast<size_t>(c)];
  if (const auto it = x.podleNazvu.find(nazev.bytes()); it != x.podleNazvu.end()) return it->second;
  if (!x.zapis) return std::nullopt;
  const int i = x.zapis->Pridej(nazev);
  if (i < 0) return std::nullopt;
  const int32_t id = (*x.zapis)[i].ID;
  // Both indexes take in the new entry, so the next use of this name finds it above and does not
  // add it twice, and Nazev can name the new id at once.
  x.podleNazvu.emplace(nazev.bytes(), id);
  x.podleId[id] = i;
  return id;
}

// ---- records ----

QString Sha256Hex(std::string_view bajty) {
  // The view hashes the bytes without copying them; the result is 64 lowercase hexadecimal digits.
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArrayView(bajty.data(), static_cast<qsizetype>(bajty.size())),
                               QCryptographicHash::Sha256)
          .toHex());
}

// Appends to `out` without clearing it, so a caller can write several records into one text, but
// has to add its own separators.
void ZaznamDoTextu(std::string& out, const TNMediaItem& z, const CiselnikyJson& c,
                   const MoznostiJson& m) {
  out += '{';
  json_pole::Zapis<Z>(out, z, kZaznam);
  Klic(out, "Barva");
  out += '{';
  for (const auto& [klic, hodnota] :
       {std::pair{"R", z.Barva.R}, {"G", z.Barva.G}, {"B", z.Barva.B}}) {
    Klic(out, klic);
    json_pole::Cislo(out, hodnota, D::U8);
  }
  Zavri(out, '}');
  nazvy(out, "Kategorie", z.Kategorie, Ciselnik::Kategorie, c);
  nazvy(out, "Keywords", z.Keywords, Ciselnik::KlicovaSlova, c);
  obaly(out, z.Obaly, m);
  cast(out, "AudioInfo", z.AudioInfo, [&](const TNMediaAudio& a) { audio(out, a); });
  cast(out, "VideoInfo", z.VideoInfo, [&](const TNMediaVideo& v) { video(out, v, c); });
  cast(out, "KnihaInfo", z.KnihaInfo, [&](const TNMediaKniha& k) { kniha(out, k); });
  Zavri(out, '}');
  out.pop_back();  // the comma after the object
}

// Parses the text form instead of building the object separately, so the two forms cannot drift
// apart.
QJsonObject ZaznamDoJson(const TNMediaItem& z, const CiselnikyJson& c, const MoznostiJson& m) {
  std::string text;
  ZaznamDoTextu(text, z, c, m);
  return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

bool ZaznamZJson(const QJsonObject& o, TNMediaItem& z, CiselnikyJson& c, QString& chyba,
                 const MoznostiJson& m) {
  Cteni cteni{{chyba}, c, m};
  TNMediaItem t;
  // Gives the record its starting values before any field is read into it.
  t.Inicializuj();
  const QString kde;
  // The first failure ends the chain and leaves `z` as it was. The empty `kde` makes top-level
  // places start with the key itself, such as "Nazev" or "Obaly[0].Soubor".
  if (!json_pole::Cti<Z>(cteni, o, t, kZaznam, kde) || !ctiBarvu(cteni, o, t.Barva) ||
      !ctiIds(cteni, o, "Kategorie", kde, Ciselnik::Kategorie, t.Kategorie) ||
      !ctiIds(cteni, o, "Keywords", kde, Ciselnik::KlicovaSlova, t.Keywords) ||
      !ctiSeznam(cteni, o, "Obaly", kde, t.Obaly,
                 [&](const QJsonObject& oo, TNMediaObal& obal, const QString& k) {
                   return ctiObal(cteni, oo, obal, k);
                 }) ||
      !ctiCast(cteni, o, t)) {
    return false;
  }
  // These two flags are not part of the JSON, so they are carried over from the record being
  // replaced; without this the move below would reset them.
  t.Oznaceno = z.Oznaceno;
  t.VyhovujeHledani = z.VyhovujeHledani;
  z = std::move(t);
  return true;
}

}  // namespace vymena
