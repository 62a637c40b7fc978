/*
 * Moves record fields to and from UTF-8 text through two static tables, one for members common to
 * all records and one for members of the book, audio or video part. A row joins a column's
 * description with a pointer to member or an accessor function; readers and writers find the row
 * by the column's name and branch on what its variant holds. Text and TextCasti write values,
 * Nastav and NastavCast parse them and leave the member as it was when they return false. Lists
 * such as categories or subtitles are stored as ids, so reading them needs the database's lookup
 * lists, and PrirazeniNazvu turns names back into ids, adding new names to the list.
 */
#include "exchange/PoleZaznamu.h"

#include "exchange/PrevodHodnot.h"
#include "media/TNMediaItem.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <unordered_set>
#include <variant>

#include "core/Cp1250.h"
#include "media/TNMediaList.h"
#include "media/TabulkyKodu.h"

namespace vymena {
namespace {

using P = TNMediaItemPole;
using Cislo32 = int32_t P::*;
using Priznak = bool P::*;
using Retezec = TNString P::*;
using Datum = TNDatumCas P::*;
using Clen = std::variant<Cislo32, Priznak, Retezec, Datum, std::vector<int32_t> P::*>;

// `pole.druh` and the alternative held by `clen` must agree: Text and Nastav pick the alternative
// with std::get according to `druh`, which throws on a mismatch. The id vectors of categories and
// keywords are never fetched this way; Nazvy reads them from the record directly.
struct Radek {
  PoleZaznamu pole;
  Clen clen;
};

constexpr DruhPole C = DruhPole::Cislo, B = DruhPole::Priznak, T = DruhPole::Text,
                   D = DruhPole::Datum, DC = DruhPole::DatumCas;

// The order of the rows is the order of VsechnaPole. Names must be unique, since rows are found by
// name.
const Radek kRadky[] = {
    {{"ID", C, false, "ID"}, &P::ID},
    {{"Smazano", B, true, "Smazáno"}, &P::Smazano},
    {{"NaSeznamuPrani", B, true, "Na seznamu přání"}, &P::NaSeznamuPrani},
    {{"Vytvoreno", DC, true, "Vytvořeno"}, &P::Vytvoreno},
    {{"Zmeneno", DC, true, "Změněno"}, &P::Zmeneno},
    {{"Typ", C, true, "Druh (1 audio, 2 video, 3 kniha)"}, &P::Typ},
    {{"MamShlednuto", B, true, "Mám shlédnuto"}, &P::MamShlednuto},
    {{"Kod", T, true, "Označení"}, &P::Kod},
    {{"Nazev", T, true, "Název"}, &P::Nazev},
    {{"PuvodniNazev", T, true, "Původní název"}, &P::PuvodniNazev},
    {{"Interpret", T, true, "Interpret / režie / autor"}, &P::Interpret},
    {{"DatumPorizeni", D, true, "Datum pořízení"}, &P::DatumPorizeni},
    {{"PorizovaciCena", C, true, "Pořizovací cena (haléře)"}, &P::PorizovaciCena},
    {{"DatumVydani", D, true, "Datum vydání"}, &P::DatumVydani},
    {{"Jazyk", T, true, "Jazyk"}, &P::Jazyk},
    {{"ZemePuvodu", T, true, "Země původu"}, &P::ZemePuvodu},
    {{"Poznamka", T, true, "Poznámka"}, &P::Poznamka},
    {{"Popis", T, true, "Popis"}, &P::Popis},
    {{"EAN", T, true, "EAN"}, &P::EAN},
    {{"Original", C, true, "Originál (1) nebo kopie (2)"}, &P::Original},
    {{"PovolitOdeslani", B, true, "Povolit odeslání"}, &P::PovolitOdeslani},
    {{"Hodnoceni", C, true, "Hodnocení (%)"}, &P::Hodnoceni},
    {{"IDZaznamu", C, false, "ID záznamu na serveru"}, &P::IDZaznamu},
    {{"Odeslano", C, false, "Odesláno"}, &P::Odeslano},
    {{"Kategorie", DruhPole::Kategorie, true, "Kategorie"}, &P::Kategorie},
    {{"Keywords", DruhPole::KlicovaSlova, true, "Klíčová slova"}, &P::Keywords},
    {{"Pujceno", B, false, "Půjčeno"}, &P::Pujceno},
    {{"IDPujcky", C, false, "ID půjčky"}, &P::IDPujcky},
    {{"Pujcovne", C, true, "Půjčovné (haléře)"}, &P::Pujcovne},
    {{"Homepage", T, true, "Www stránky"}, &P::Homepage},
    {{"FanClubHomepage", T, true, "Www fanklubu"}, &P::FanClubHomepage},
    {{"Umisteni", T, true, "Umístění"}, &P::Umisteni},
};

// Copies the descriptions into one contiguous array that VsechnaPole can hand out as a span. It is
// not changed afterwards, so pointers from NajdiPole stay valid. It must stay below kRadky,
// because statics of one source file are initialised in order of definition.
const std::vector<PoleZaznamu> kPole = [] {
  std::vector<PoleZaznamu> v;
  for (const Radek& r : kRadky)
    v.push_back(r.pole);
  return v;
}();

// Compares the text of the name, not the address, so a copied PoleZaznamu works too. A name
// without a row gets the row of ID, so pass only common fields here.
const Clen& clen(const PoleZaznamu& p) {
  for (const Radek& r : kRadky) {
    if (std::string_view(r.pole.nazev) == p.nazev) return r.clen;
  }
  return kRadky[0].clen;
}

// Ranges a value of each numeric field may take.
bool vRozsahu(const PoleZaznamu& p, long long v) {
  const std::string_view n = p.nazev;
  if (n == "Typ") return v >= 1 && v <= 3;
  if (n == "Original") return v >= 0 && v <= 2;
  if (n == "Hodnoceni") return v >= 0 && v <= 100;
  // The remaining numbers only have to fit int32_t, so that the cast in Nastav keeps their value:
  // 2147483647 passes, 2147483648 does not.
  return v >= INT32_MIN && v <= INT32_MAX;
}

// The whole text has to be the number: "12a" stops at the letter, so `konec` is not the end and
// the result is false, and a space fails likewise. from_chars does not accept a leading plus,
// hence its removal first. `v` may have changed even when the result is false.
bool cteniCisla(std::string_view t, long long& v) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto [konec, chyba] = std::from_chars(t.data(), t.data() + t.size(), v);
  return chyba == std::errc() && konec == t.data() + t.size() && !t.empty();
}

// Digits only, as many as the form has, so that a date read exports as the same text
// (a sign once made "-990" the year 64546).
bool cislice(std::string_view t, size_t od, size_t delka, unsigned& v) {
  v = 0;
  for (size_t i = od; i < od + delka; ++i) {
    // The length test comes first, so a text that is too short gives false instead of a read past
    // its end.
    if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + static_cast<unsigned>(t[i] - '0');
  }
  return true;
}

// Reads "RRRR-MM-DD" and, with a time, "RRRR-MM-DD HH:MM:SS"; the date must exist.
bool cteniData(std::string_view t, bool sCasem, TNDatumCas& d) {
  // The hour starts at 12, so a date without a time is stored as noon: "2024-05-01" read into a
  // field with a time is later written as "2024-05-01 12:00:00".
  unsigned r = 0, m = 0, den = 0, h = 12, mi = 0, s = 0;
  const bool jenDatum = t.size() == 10;
  // The length alone selects the form, 10 characters for a date and 19 with a time, the latter
  // only where a time is allowed. It also guarantees that the fixed positions indexed below exist.
  if (!jenDatum && !(sCasem && t.size() == 19)) return false;
  if (!cislice(t, 0, 4, r) || t[4] != '-' || !cislice(t, 5, 2, m) || t[7] != '-' ||
      !cislice(t, 8, 2, den))
    return false;
  if (!jenDatum && (t[10] != ' ' || !cislice(t, 11, 2, h) || t[13] != ':' ||
                    !cislice(t, 14, 2, mi) || t[16] != ':' || !cislice(t, 17, 2, s)))
    return false;
  // Rejects days the calendar lacks, such as 2023-02-29. Year 0 is refused because a stored `Rok`
  // of 0 means that there is no date.
  if (!QDate::isValid(static_cast<int>(r), static_cast<int>(m), static_cast<int>(den)) || r == 0 ||
      h > 23 || mi > 59 || s > 59)
    return false;
  // `d` is written only after every check has passed, so cteniDataPole can hand the same untouched
  // value on to CtiDatum when this form does not match.
  d = TNDatumCas{};
  d.Rok = static_cast<uint16_t>(r);
  d.Mesic = static_cast<uint16_t>(m);
  d.Den = static_cast<uint16_t>(den);
  d.Hodina = static_cast<uint16_t>(h);
  d.Minuta = static_cast<uint16_t>(mi);
  d.Sekunda = static_cast<uint16_t>(s);
  return true;
}

// A date field's value: ISO, a form people type, or empty for none; false leaves `cil`.
bool cteniDataPole(std::string_view text, bool sCasem, TNDatumCas& cil) {
  // Parsing goes into a local value that is copied to `cil` only on success.
  TNDatumCas d;
  if (text.empty()) {
    // Year 0 marks a missing date; MaDatum and datumCasText test for it, so an empty text reads
    // back as an empty text.
    d.Rok = 0;
  } else if (!cteniData(text, sCasem, d) &&
             !CtiDatum(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), d)) {
    return false;
  }
  cil = d;
  return true;
}

// Names differing only in the case of ASCII letters are one name to a lookup list.
std::string klicNazvu(std::string_view nazev) {
  // Works on the single bytes of cp1250 text. Accented letters lie outside A to Z and keep their
  // case, so "Česky" and "česky" remain two keys while "DRAMA" and "drama" share one.
  std::string k(nazev);
  for (char& c : k) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return k;
}

std::string datumCasText(const TNDatumCas& d, bool sCasem) {
  if (d.Rok == 0) return {};
  std::string s = DatumText(d.Rok, d.Mesic, d.Den);
  if (!sCasem) return s;
  // Large enough even for stored values out of range: three 16-bit numbers of five digits with
  // their separators take 18 characters.
  char b[32];
  std::snprintf(b, sizeof b, " %02u:%02u:%02u", d.Hodina, d.Minuta, d.Sekunda);
  return s + b;
}

}  // namespace

std::span<const PoleZaznamu> VsechnaPole() {
  return kPole;
}

namespace {

// Where a part's field is in a record, or nothing when the record has no such part.
using Misto = std::variant<std::monostate, TNString*, int32_t*, bool*, TNDatumCas*>;
using Pristup = Misto (*)(TNMediaItem&);

// Each member pointer given as a template argument makes a separate function, which a table row
// can store as a plain function pointer. The member's type decides which alternative of Misto
// comes back, so the row needs no type tag of its own. The returned pointer leads into the record
// and is valid only as long as its part is.
template <auto Clen>
Misto kniha(TNMediaItem& z) {
  return z.KnihaInfo ? Misto(&(*z.KnihaInfo.*Clen)) : Misto();
}
template <auto Clen>
Misto audio(TNMediaItem& z) {
  return z.AudioInfo ? Misto(&(*z.AudioInfo.*Clen)) : Misto();
}
template <auto Clen>
Misto video(TNMediaItem& z) {
  return z.VideoInfo ? Misto(&(*z.VideoInfo.*Clen)) : Misto();
}

// A null `misto` marks a field kept as a list of ids: TextCasti then reads it through seznamCasti,
// and NastavCast refuses it. `kody` has an effect only where `misto` yields an int32_t.
struct RadekCasti {
  PoleZaznamu pole;
  Pristup misto;
  // A coded field takes its code or the name the editor shows for it.
  std::optional<TabulkaKodu> kody = std::nullopt;
};

using K = TNMediaKniha;
using A = TNMediaAudio;
using V = TNMediaVideo;
using TK = TabulkaKodu;

// The fields a clash of names would hide (OSA, the copy protection of audio and video)
// carry their kind in the name.
const RadekCasti kRadkyCasti[] = {
    {{"ISBN", T, true, "Kniha: ISBN", 3}, kniha<&K::ISBN>},
    {{"Nakladatelstvi", T, true, "Kniha: nakladatelství", 3}, kniha<&K::Nakladatelstvi>},
    {{"JmenoPrekladatele", T, true, "Kniha: překladatel", 3}, kniha<&K::JmenoPrekladatele>},
    {{"JmenoIlustratora", T, true, "Kniha: ilustrátor", 3}, kniha<&K::JmenoIlustratora>},
    {{"PocetStran", C, true, "Kniha: počet stran", 3}, kniha<&K::PocetStran>},
    {{"CisloVydani", C, true, "Kniha: číslo vydání", 3}, kniha<&K::CisloVydani>},
    {{"PocetSvazku", C, true, "Kniha: počet svazků", 3}, kniha<&K::PocetSvazku>},
    {{"FormatKnihy", T, true, "Kniha: formát", 3}, kniha<&K::FormatKnihy>},
    {{"NarodnostAutora", T, true, "Kniha: národnost autora", 3}, kniha<&K::NarodnostAutora>},
    {{"DatumNarozeniAutora", D, true, "Kniha: datum narození autora", 3},
     kniha<&K::DatumNarozeniAutora>},
    {{"MistoNarozeniAutora", T, true, "Kniha: místo narození autora", 3},
     kniha<&K::MistoNarozeniAutora>},
    {{"UdajeOAutorovi", T, true, "Kniha: údaje o autorovi", 3}, kniha<&K::UdajeOAutorovi>},
    {{"WwwStrankyAutora", T, true, "Kniha: www stránky autora", 3}, kniha<&K::WwwStrankyAutora>},
    {{"WwwStrankyNakladatelstvi", T, true, "Kniha: www stránky nakladatelství", 3},
     kniha<&K::WwwStrankyNakladatelstvi>},
    {{"DatumVydaniOriginalu", D, true, "Kniha: datum vydání originálu", 3},
     kniha<&K::DatumVydaniOriginalu>},
    {{"TypKnihy", C, true, "Kniha: typ knihy", 3}, kniha<&K::TypKnihy>, TK::TypKnihy},
    {{"Desky", C, true, "Kniha: desky", 3}, kniha<&K::Desky>, TK::Desky},
    {{"Vazba", C, true, "Kniha: vazba", 3}, kniha<&K::Vazba>, TK::Vazba},
    {{"Papir", C, true, "Kniha: druh papíru", 3}, kniha<&K::Papir>, TK::Papir},
    {{"ObsahujeObrazky", C, true, "Kniha: obrázky", 3},
     kniha<&K::ObsahujeObrazky>,
     TK::ObsahujeObrazky},
    {{"StavKnihy", C, true, "Kniha: stav knihy", 3}, kniha<&K::StavKnihy>, TK::StavKnihy},
    {{"PapirovaObalka", B, true, "Kniha: papírová obálka (0/1)", 3}, kniha<&K::PapirovaObalka>},
    {{"Zalozka", B, true, "Kniha: záložka (0/1)", 3}, kniha<&K::Zalozka>},
    {{"ViceSvazkovaKniha", B, true, "Kniha: vícesvazková kniha (0/1)", 3},
     kniha<&K::ViceSvazkovaKniha>},
    {{"KnihaJeBarevna", B, true, "Kniha: kniha je barevná (0/1)", 3}, kniha<&K::KnihaJeBarevna>},
    {{"Vydavatel", T, true, "Audio: vydavatel", 1}, audio<&A::Vydavatel>},
    {{"WwwStrankyVydavatele", T, true, "Audio: www stránky vydavatele", 1},
     audio<&A::WwwStrankyVydavatele>},
    {{"AudioOSA", T, true, "Audio: OSA", 1}, audio<&A::OSA>},
    {{"AudioOchranaProtiKopirovani", B, true, "Audio: ochrana proti kopírování (0/1)", 1},
     audio<&A::OchranaProtiKopirovani>},
    {{"Distributor", T, true, "Video: distributor", 2}, video<&V::Distributor>},
    {{"Producent", T, true, "Video: producent", 2}, video<&V::Producent>},
    {{"Scenar", T, true, "Video: scénář", 2}, video<&V::Scenar>},
    {{"Hudba", T, true, "Video: hudba", 2}, video<&V::Hudba>},
    {{"Kamera", T, true, "Video: kamera", 2}, video<&V::Kamera>},
    {{"Delka", C, true, "Video: délka (minuty)", 2}, video<&V::Delka>},
    {{"Namet", T, true, "Video: námět", 2}, video<&V::Namet>},
    {{"Zvuk", T, true, "Video: zvuk", 2}, video<&V::Zvuk>},
    {{"VideoOSA", T, true, "Video: OSA", 2}, video<&V::OSA>},
    {{"WwwStrankyDistributora", T, true, "Video: www stránky distributora", 2},
     video<&V::WwwStrankyDistributora>},
    {{"WwwStrankyIMDB", T, true, "Video: www stránky IMDb", 2}, video<&V::WwwStrankyIMDB>},
    {{"VideoOchranaProtiKopirovani", B, true, "Video: ochrana proti kopírování (0/1)", 2},
     video<&V::OchranaProtiKopirovani>},
    {{"Barevny", B, true, "Video: video je barevné (0/1)", 2}, video<&V::Barevny>},
    {{"ObsahujeMenu", B, true, "Video: obsahuje menu (0/1)", 2}, video<&V::ObsahujeMenu>},
    {{"NormaObrazu", C, true, "Video: norma obrazu", 2}, video<&V::NormaObrazu>, TK::NormaObrazu},
    {{"FormatObrazu", C, true, "Video: formát obrazu", 2},
     video<&V::FormatObrazu>,
     TK::FormatObrazu},
    {{"KvalitaObrazu", C, true, "Video: kvalita obrazu", 2},
     video<&V::KvalitaObrazu>,
     TK::KvalitaObrazu},
    // Lookup lists: the import takes their names itself (PripravenyZaznam).
    {{"Regiony", T, true, "Video: regiony", 2}, nullptr},
    {{"Zvuky", T, true, "Video: zvukové stopy", 2}, nullptr},
    {{"Titulky", T, true, "Video: titulky", 2}, nullptr},
};

const std::vector<PoleZaznamu> kPoleCasti = [] {
  std::vector<PoleZaznamu> v;
  for (const RadekCasti& r : kRadkyCasti)
    v.push_back(r.pole);
  return v;
}();

// A code of the table by its number or by its name in any case; 0 (and an empty text) unsets.
bool kodZTextu(TabulkaKodu t, std::string_view text, int32_t& kod) {
  // An empty text skips the parse and leaves `v` at 0, the unset code. Anything that reads as a
  // number is judged as a code only: one outside 0 to PocetKodu is refused without being tried as
  // a name.
  long long v = 0;
  if (text.empty() || cteniCisla(text, v)) {
    if (v < 0 || v > PocetKodu(t)) return false;
    kod = static_cast<int32_t>(v);
    return true;
  }
  // The comparison is done in Unicode, so accented letters match in either case too, unlike in
  // klicNazvu. The first matching code wins.
  const QString hledany = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (int i = 1; i <= PocetKodu(t); ++i) {
    if (hledany.compare(qs(NazevKodu(t, i)), Qt::CaseInsensitive) == 0) {
      kod = i;
      return true;
    }
  }
  return false;
}

}  // namespace

std::span<const PoleZaznamu> PoleCasti() {
  return kPoleCasti;
}

// Common fields are searched first, so a part's field must not reuse a common name or it could not
// be reached. The result's `cast` tells which setter fits: 0 for Nastav, otherwise NastavCast.
const PoleZaznamu* NajdiPoleImportu(std::string_view nazev) {
  if (const PoleZaznamu* p = NajdiPole(nazev)) return p;
  for (const PoleZaznamu& p : kPoleCasti) {
    if (nazev == p.nazev) return &p;
  }
  return nullptr;
}

namespace {

// Null for a common field, which TextCasti turns into an empty text and NastavCast into false.
const RadekCasti* radekCasti(const PoleZaznamu& p) {
  for (const RadekCasti& k : kRadkyCasti) {
    if (std::string_view(k.pole.nazev) == p.nazev) return &k;
  }
  return nullptr;
}

// A video's lookup list and ids that `p` names.
std::pair<const TNCiselnik*, const std::vector<int32_t>*> seznamCasti(const TNMediaList& db,
                                                                      const TNMediaItem& z,
                                                                      const PoleZaznamu& p) {
  // The two pointers are either both set or both null, and TextCasti relies on this when it tests
  // only `ids` before using the list.
  if (!z.VideoInfo || p.cast != 2) return {};
  const std::string_view n = p.nazev;
  if (n == "Regiony") return {&db.SeznamRegionu, &z.VideoInfo->Regiony};
  if (n == "Zvuky") return {&db.SeznamZvuku, &z.VideoInfo->Zvuky};
  if (n == "Titulky") return {&db.SeznamTitulku, &z.VideoInfo->Titulky};
  return {};
}

}  // namespace

std::string TextCasti(const TNMediaList& db, const TNMediaItem& z, const PoleZaznamu& p) {
  const RadekCasti* r = radekCasti(p);
  // Only read: the places are shared with NastavCast.
  auto& zaznam = const_cast<TNMediaItem&>(z);
  // Stays empty for a record of another kind, even if it carries such a part, for a missing part
  // and for the list fields. Every get_if below then yields null and control reaches the lists.
  const Misto m = r && r->misto && r->pole.cast == z.Typ ? r->misto(zaznam) : Misto();
  if (auto* t = std::get_if<TNString*>(&m)) return cp1250::toUtf8((*t)->view());
  if (auto* b = std::get_if<bool*>(&m)) return **b ? "1" : "0";
  if (auto* d = std::get_if<TNDatumCas*>(&m)) return datumCasText(**d, false);
  if (auto* c = std::get_if<int32_t*>(&m)) {
    // A code as the name the editor shows, which the import takes back.
    if (r->kody && **c >= 1 && **c <= PocetKodu(*r->kody))
      return cp1250::toUtf8(NazevKodu(*r->kody, **c).view());
    // Plain numbers and codes without a name go out as digits. An unset code gives "0", which
    // kodZTextu reads as unset again.
    return std::to_string(**c);
  }
  const auto [seznam, ids] = seznamCasti(db, z, p);
  std::string out;
  // Without a list this loops over an empty temporary, which the range-for keeps alive, and
  // `seznam` is never dereferenced.
  for (int32_t id : ids ? *ids : std::vector<int32_t>{}) {
    const int i = seznam->IndexID(id);
    // An id the list does not find is left out. The separator depends on what has been written so
    // far, so a skipped first id leaves no stray "; " at the start.
    if (i >= 0) out += (out.empty() ? "" : "; ") + cp1250::toUtf8((*seznam)[i].Nazev.view());
  }
  return out;
}

bool NastavCast(TNMediaItem& z, const PoleZaznamu& p, std::string_view text) {
  const RadekCasti* r = radekCasti(p);
  const Misto m = r && r->misto && r->pole.cast == z.Typ ? r->misto(z) : Misto();
  if (auto* t = std::get_if<TNString*>(&m)) {
    **t = TNString(cp1250::fromUtf8(text));
    return true;
  }
  if (auto* b = std::get_if<bool*>(&m)) {
    // An empty text keeps the flag and counts as success, and plain numbers below behave the same.
    // For the other types an empty text does change the record: it clears a text, removes a date
    // and sets a code to 0.
    if (text.empty()) return true;
    if (text != "0" && text != "1") return false;
    **b = text == "1";
    return true;
  }
  if (auto* d = std::get_if<TNDatumCas*>(&m)) return cteniDataPole(text, false, **d);
  auto* c = std::get_if<int32_t*>(&m);
  // Reached with null when no place was found: another kind of record, a missing part, an unknown
  // field or one of the list fields.
  if (!c) return false;
  if (r->kody) return kodZTextu(*r->kody, text, **c);
  if (text.empty()) return true;
  long long v = 0;
  // Unlike Nastav, this refuses negative numbers; the upper bound keeps the cast below from
  // changing the value.
  if (!cteniCisla(text, v) || v < 0 || v > INT32_MAX) return false;
  **c = static_cast<int32_t>(v);
  return true;
}

const PoleZaznamu* NajdiPole(std::string_view nazev) {
  for (const PoleZaznamu& p : kPole) {
    if (nazev == p.nazev) return &p;
  }
  return nullptr;
}

// Zero padding gives the ten characters cteniData expects: 2024, 5, 1 becomes "2024-05-01". The
// parts are not checked here.
std::string DatumText(int rok, int mesic, int den) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", rok, mesic, den);
  return b;
}

std::vector<std::string> Nazvy(const TNMediaList& db, const TNMediaItem& z, bool kategorie) {
  // The cast gives both branches a common type, so the reference binds to the database's own list.
  const TNCiselnik& seznam =
      kategorie ? static_cast<const TNCiselnik&>(db.SeznamKategorii) : db.SeznamKlicovychSlov;
  std::vector<std::string> out;
  for (int32_t id : kategorie ? z.Kategorie : z.Keywords) {
    const int i = seznam.IndexID(id);
    // Ids the list does not find are skipped, so the result can be shorter than the record's id
    // vector.
    if (i >= 0) out.push_back(cp1250::toUtf8(seznam[i].Nazev.view()));
  }
  return out;
}

long long Cislo(const TNMediaItem& z, const PoleZaznamu& p) {
  const Clen& c = clen(p);
  if (const auto* m = std::get_if<Cislo32>(&c)) return z.*(*m);
  if (const auto* m = std::get_if<Priznak>(&c)) return (z.*(*m)) ? 1 : 0;
  // Texts, dates and lists have no number and give 0, which cannot be told from a stored 0; check
  // `druh` first.
  return 0;
}

bool MaDatum(const TNMediaItem& z, const PoleZaznamu& p) {
  // clen returns a reference into the static table, so its address may be taken. For a field that
  // is not a date the pointer is null and the answer is false.
  const auto* m = std::get_if<Datum>(&clen(p));
  return m && (z.*(*m)).Rok != 0;
}

std::string Text(const TNMediaList& db, const TNMediaItem& z, const PoleZaznamu& p) {
  const Clen& c = clen(p);
  switch (p.druh) {
    case DruhPole::Cislo:
    case DruhPole::Priznak:
      return std::to_string(Cislo(z, p));
    case DruhPole::Text:
      return cp1250::toUtf8((z.*std::get<Retezec>(c)).view());
    case DruhPole::Datum:
    case DruhPole::DatumCas:
      return datumCasText(z.*std::get<Datum>(c), p.druh == DruhPole::DatumCas);
    case DruhPole::Kategorie:
    case DruhPole::KlicovaSlova: {
      std::string s;
      for (const std::string& n : Nazvy(db, z, p.druh == DruhPole::Kategorie))
        s += (s.empty() ? "" : "; ") + n;
      return s;
    }
  }
  return {};
}

bool Nastav(TNMediaItem& z, const PoleZaznamu& p, std::string_view text) {
  // `importovat` is not consulted here, so a caller that must keep ids or loan state has to test
  // it before the call.
  const Clen& c = clen(p);
  switch (p.druh) {
    case DruhPole::Cislo: {
      long long v = 0;
      // An empty text is no number and is refused here, whereas NastavCast accepts it and keeps
      // the old value. The member is assigned only after both the syntax and the range have
      // passed.
      if (!cteniCisla(text, v) || !vRozsahu(p, v)) return false;
      z.*std::get<Cislo32>(c) = static_cast<int32_t>(v);
      return true;
    }
    case DruhPole::Priznak:
      if (text != "0" && text != "1") return false;
      z.*std::get<Priznak>(c) = text == "1";
      return true;
    case DruhPole::Text:
      z.*std::get<Retezec>(c) = TNString(cp1250::fromUtf8(text));
      return true;
    case DruhPole::Datum:
    case DruhPole::DatumCas:
      return cteniDataPole(text, p.druh == DruhPole::DatumCas, z.*std::get<Datum>(c));
    // Categories and keywords need the database's lists to become ids, which this function does
    // not receive; PrirazeniNazvu sets them.
    default:
      return false;
  }
}

// Splits at the semicolon alone and trims spaces, so the space after it is optional: "a;b ; ;c"
// gives a, b and c. Order and repeated names are kept; Prirad drops the repeats.
std::vector<std::string> RozdelNazvy(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const size_t k = text.find(';');
    std::string_view n = text.substr(0, k);
    while (!n.empty() && n.front() == ' ')
      n.remove_prefix(1);
    while (!n.empty() && n.back() == ' ')
      n.remove_suffix(1);
    if (!n.empty()) out.emplace_back(n);
    // The last piece has no semicolon after it. The loop must end here, because npos + 1 wraps to
    // 0, nothing would be removed and the same piece would be read forever.
    if (k == std::string_view::npos) break;
    text.remove_prefix(k + 1);
  }
  return out;
}

// Holds a reference to the database's list, so the database must outlive this object. The index is
// built once here and later grows only through Prirad; names added to the list by other means are
// not seen.
PrirazeniNazvu::PrirazeniNazvu(TNMediaList& db, bool kategorie)
    : seznam_(kategorie ? static_cast<TNCiselnik&>(db.SeznamKategorii) : db.SeznamKlicovychSlov),
      kategorie_(kategorie) {
  // try_emplace keeps the first entry, so of several list names with the same key the earliest
  // one's id is used.
  for (int i = 0; i < seznam_.Pocet(); ++i)
    ids_.try_emplace(klicNazvu(seznam_[i].Nazev.view()), seznam_[i].ID);
}

// `kategorie_` keeps its default here, so use such an object with the overload that takes an id
// vector; the one taking a record would write to its categories.
PrirazeniNazvu::PrirazeniNazvu(TNCiselnik& seznam) : seznam_(seznam) {
  for (int i = 0; i < seznam_.Pocet(); ++i)
    ids_.try_emplace(klicNazvu(seznam_[i].Nazev.view()), seznam_[i].ID);
}

void PrirazeniNazvu::Prirad(TNMediaItem& z, const std::vector<std::string>& nazvy) {
  Prirad(kategorie_ ? z.Kategorie : z.Keywords, nazvy);
}

void PrirazeniNazvu::Prirad(std::vector<int32_t>& ids, const std::vector<std::string>& nazvy) {
  // The names replace the earlier ids, so an empty `nazvy` leaves the record with none.
  ids.clear();
  // Repeats are recognised by id, after case has been evened out: "Drama" and "drama" give one id,
  // at the place of the first.
  std::unordered_set<int32_t> videne;
  for (const std::string& n : nazvy) {
    // Converted before the lookup because the index keys are built from the list's cp1250 names.
    const TNString nazev(cp1250::fromUtf8(n));
    // One call both looks the name up and reserves its place. The 0 is only a placeholder, which
    // has to be replaced or erased before the next name.
    auto [it, novy] = ids_.try_emplace(klicNazvu(nazev.view()), 0);
    if (novy) {
      const int i = seznam_.Pridej(nazev);
      // The list did not take the name. Its key is removed, since otherwise a later occurrence
      // would find the placeholder 0 and store it as an id; the name itself is skipped.
      if (i < 0) {
        ids_.erase(it);
        continue;
      }
      it->second = seznam_[i].ID;
    }
    if (videne.insert(it->second).second) ids.push_back(it->second);
  }
}

void PriradNazvy(TNMediaList& db, TNMediaItem& z, const std::vector<std::string>& nazvy,
                 bool kategorie) {
  PrirazeniNazvu(db, kategorie).Prirad(z, nazvy);
}

}  // namespace vymena
