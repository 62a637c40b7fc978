#include "exchange/PoleZaznamu.h"

#include "exchange/PrevodHodnot.h"
#include "media/TNMediaItem.h"

#include <charconv>
#include <cstdio>
#include <unordered_set>
#include <variant>

#include "core/Cp1250.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

using P = TNMediaItemPole;
using Cislo32 = int32_t P::*;
using Priznak = bool P::*;
using Retezec = TNString P::*;
using Datum = TNDatumCas P::*;
using Clen = std::variant<Cislo32, Priznak, Retezec, Datum, std::vector<int32_t> P::*>;

struct Radek {
  PoleZaznamu pole;
  Clen clen;
};

constexpr DruhPole C = DruhPole::Cislo, B = DruhPole::Priznak, T = DruhPole::Text,
                   D = DruhPole::Datum, DC = DruhPole::DatumCas;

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

const std::vector<PoleZaznamu> kPole = [] {
  std::vector<PoleZaznamu> v;
  for (const Radek& r : kRadky)
    v.push_back(r.pole);
  return v;
}();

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
  return v >= INT32_MIN && v <= INT32_MAX;
}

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
    if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + static_cast<unsigned>(t[i] - '0');
  }
  return true;
}

// Reads "RRRR-MM-DD" and, with a time, "RRRR-MM-DD HH:MM:SS"; the date must exist.
bool cteniData(std::string_view t, bool sCasem, TNDatumCas& d) {
  unsigned r = 0, m = 0, den = 0, h = 12, mi = 0, s = 0;
  const bool jenDatum = t.size() == 10;
  if (!jenDatum && !(sCasem && t.size() == 19)) return false;
  if (!cislice(t, 0, 4, r) || t[4] != '-' || !cislice(t, 5, 2, m) || t[7] != '-' ||
      !cislice(t, 8, 2, den))
    return false;
  if (!jenDatum && (t[10] != ' ' || !cislice(t, 11, 2, h) || t[13] != ':' ||
                    !cislice(t, 14, 2, mi) || t[16] != ':' || !cislice(t, 17, 2, s)))
    return false;
  if (!QDate::isValid(static_cast<int>(r), static_cast<int>(m), static_cast<int>(den)) || r == 0 ||
      h > 23 || mi > 59 || s > 59)
    return false;
  d = TNDatumCas{};
  d.Rok = static_cast<uint16_t>(r);
  d.Mesic = static_cast<uint16_t>(m);
  d.Den = static_cast<uint16_t>(den);
  d.Hodina = static_cast<uint16_t>(h);
  d.Minuta = static_cast<uint16_t>(mi);
  d.Sekunda = static_cast<uint16_t>(s);
  return true;
}

// Names differing only in the case of ASCII letters are one name to a lookup list.
std::string klicNazvu(std::string_view nazev) {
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
  char b[32];
  std::snprintf(b, sizeof b, " %02u:%02u:%02u", d.Hodina, d.Minuta, d.Sekunda);
  return s + b;
}

}  // namespace

std::span<const PoleZaznamu> VsechnaPole() {
  return kPole;
}

namespace {

const PoleZaznamu kPoleCasti[] = {
    {"ISBN", T, true, "Kniha: ISBN", 3},
    {"Nakladatelstvi", T, true, "Kniha: nakladatelství", 3},
    {"JmenoPrekladatele", T, true, "Kniha: překladatel", 3},
    {"JmenoIlustratora", T, true, "Kniha: ilustrátor", 3},
    {"PocetStran", C, true, "Kniha: počet stran", 3},
    {"CisloVydani", C, true, "Kniha: číslo vydání", 3},
    {"PocetSvazku", C, true, "Kniha: počet svazků", 3},
    {"FormatKnihy", T, true, "Kniha: formát", 3},
    {"NarodnostAutora", T, true, "Kniha: národnost autora", 3},
    {"MistoNarozeniAutora", T, true, "Kniha: místo narození autora", 3},
    {"UdajeOAutorovi", T, true, "Kniha: údaje o autorovi", 3},
    {"WwwStrankyAutora", T, true, "Kniha: www stránky autora", 3},
    {"WwwStrankyNakladatelstvi", T, true, "Kniha: www stránky nakladatelství", 3},
    {"Vydavatel", T, true, "Audio: vydavatel", 1},
    {"WwwStrankyVydavatele", T, true, "Audio: www stránky vydavatele", 1},
    {"OSA", T, true, "Audio: OSA", 1},
    {"Distributor", T, true, "Video: distributor", 2},
    {"Producent", T, true, "Video: producent", 2},
    {"Scenar", T, true, "Video: scénář", 2},
    {"Hudba", T, true, "Video: hudba", 2},
    {"Kamera", T, true, "Video: kamera", 2},
    {"Delka", C, true, "Video: délka (minuty)", 2},
    {"Namet", T, true, "Video: námět", 2},
    {"Zvuk", T, true, "Video: zvuk", 2},
    {"VideoOSA", T, true, "Video: OSA", 2},
    {"WwwStrankyDistributora", T, true, "Video: www stránky distributora", 2},
    {"WwwStrankyIMDB", T, true, "Video: www stránky IMDb", 2},
    {"Regiony", T, true, "Video: regiony", 2},
    {"Zvuky", T, true, "Video: zvukové stopy", 2},
    {"Titulky", T, true, "Video: titulky", 2},
};

}  // namespace

std::span<const PoleZaznamu> PoleCasti() {
  return kPoleCasti;
}

const PoleZaznamu* NajdiPoleImportu(std::string_view nazev) {
  if (const PoleZaznamu* p = NajdiPole(nazev)) return p;
  for (const PoleZaznamu& p : kPoleCasti) {
    if (nazev == p.nazev) return &p;
  }
  return nullptr;
}

namespace {

// The text field of a part that `p` names, in a record of that kind; nullptr otherwise.
TNString* textCasti(TNMediaItem& z, const PoleZaznamu& p) {
  const std::string_view n = p.nazev;
  if (z.KnihaInfo && p.cast == 3) {
    TNMediaKniha& k = *z.KnihaInfo;
    return n == "ISBN"                       ? &k.ISBN
           : n == "Nakladatelstvi"           ? &k.Nakladatelstvi
           : n == "JmenoPrekladatele"        ? &k.JmenoPrekladatele
           : n == "JmenoIlustratora"         ? &k.JmenoIlustratora
           : n == "FormatKnihy"              ? &k.FormatKnihy
           : n == "NarodnostAutora"          ? &k.NarodnostAutora
           : n == "MistoNarozeniAutora"      ? &k.MistoNarozeniAutora
           : n == "UdajeOAutorovi"           ? &k.UdajeOAutorovi
           : n == "WwwStrankyAutora"         ? &k.WwwStrankyAutora
           : n == "WwwStrankyNakladatelstvi" ? &k.WwwStrankyNakladatelstvi
                                             : nullptr;
  }
  if (z.AudioInfo && p.cast == 1) {
    TNMediaAudio& a = *z.AudioInfo;
    return n == "Vydavatel"              ? &a.Vydavatel
           : n == "WwwStrankyVydavatele" ? &a.WwwStrankyVydavatele
           : n == "OSA"                  ? &a.OSA
                                         : nullptr;
  }
  if (z.VideoInfo && p.cast == 2) {
    TNMediaVideo& v = *z.VideoInfo;
    return n == "Distributor"              ? &v.Distributor
           : n == "Producent"              ? &v.Producent
           : n == "Scenar"                 ? &v.Scenar
           : n == "Hudba"                  ? &v.Hudba
           : n == "Kamera"                 ? &v.Kamera
           : n == "Namet"                  ? &v.Namet
           : n == "Zvuk"                   ? &v.Zvuk
           : n == "VideoOSA"               ? &v.OSA
           : n == "WwwStrankyDistributora" ? &v.WwwStrankyDistributora
           : n == "WwwStrankyIMDB"         ? &v.WwwStrankyIMDB
                                           : nullptr;
  }
  return nullptr;
}

int32_t* cisloCasti(TNMediaItem& z, const PoleZaznamu& p) {
  const std::string_view n = p.nazev;
  if (z.KnihaInfo && p.cast == 3 && n == "PocetStran") return &z.KnihaInfo->PocetStran;
  if (z.KnihaInfo && p.cast == 3 && n == "CisloVydani") return &z.KnihaInfo->CisloVydani;
  if (z.KnihaInfo && p.cast == 3 && n == "PocetSvazku") return &z.KnihaInfo->PocetSvazku;
  if (z.VideoInfo && p.cast == 2 && n == "Delka") return &z.VideoInfo->Delka;
  return nullptr;
}

// A video's lookup list and ids that `p` names.
std::pair<const TNCiselnik*, const std::vector<int32_t>*> seznamCasti(const TNMediaList& db,
                                                                      const TNMediaItem& z,
                                                                      const PoleZaznamu& p) {
  if (!z.VideoInfo || p.cast != 2) return {};
  const std::string_view n = p.nazev;
  if (n == "Regiony") return {&db.SeznamRegionu, &z.VideoInfo->Regiony};
  if (n == "Zvuky") return {&db.SeznamZvuku, &z.VideoInfo->Zvuky};
  if (n == "Titulky") return {&db.SeznamTitulku, &z.VideoInfo->Titulky};
  return {};
}

}  // namespace

std::string TextCasti(const TNMediaList& db, const TNMediaItem& z, const PoleZaznamu& p) {
  // Only read: the lookups are shared with NastavCast.
  auto& zaznam = const_cast<TNMediaItem&>(z);
  if (const TNString* t = textCasti(zaznam, p)) return cp1250::toUtf8(t->view());
  if (const int32_t* c = cisloCasti(zaznam, p)) return std::to_string(*c);
  const auto [seznam, ids] = seznamCasti(db, z, p);
  std::string out;
  for (int32_t id : ids ? *ids : std::vector<int32_t>{}) {
    const int i = seznam->IndexID(id);
    if (i >= 0) out += (out.empty() ? "" : "; ") + cp1250::toUtf8((*seznam)[i].Nazev.view());
  }
  return out;
}

bool NastavCast(TNMediaItem& z, const PoleZaznamu& p, std::string_view text) {
  if (p.druh == DruhPole::Text) {
    TNString* cil = textCasti(z, p);
    if (cil) *cil = TNString(cp1250::fromUtf8(text));
    return cil != nullptr;
  }
  int32_t* cil = cisloCasti(z, p);
  if (!cil) return false;
  if (text.empty()) return true;
  bool ok = false;
  const int h = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toInt(&ok);
  if (!ok || h < 0) return false;
  *cil = h;
  return true;
}

const PoleZaznamu* NajdiPole(std::string_view nazev) {
  for (const PoleZaznamu& p : kPole) {
    if (nazev == p.nazev) return &p;
  }
  return nullptr;
}

std::string DatumText(int rok, int mesic, int den) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", rok, mesic, den);
  return b;
}

std::vector<std::string> Nazvy(const TNMediaList& db, const TNMediaItem& z, bool kategorie) {
  const TNCiselnik& seznam =
      kategorie ? static_cast<const TNCiselnik&>(db.SeznamKategorii) : db.SeznamKlicovychSlov;
  std::vector<std::string> out;
  for (int32_t id : kategorie ? z.Kategorie : z.Keywords) {
    const int i = seznam.IndexID(id);
    if (i >= 0) out.push_back(cp1250::toUtf8(seznam[i].Nazev.view()));
  }
  return out;
}

long long Cislo(const TNMediaItem& z, const PoleZaznamu& p) {
  const Clen& c = clen(p);
  if (const auto* m = std::get_if<Cislo32>(&c)) return z.*(*m);
  if (const auto* m = std::get_if<Priznak>(&c)) return (z.*(*m)) ? 1 : 0;
  return 0;
}

bool MaDatum(const TNMediaItem& z, const PoleZaznamu& p) {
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
  const Clen& c = clen(p);
  switch (p.druh) {
    case DruhPole::Cislo: {
      long long v = 0;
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
    case DruhPole::DatumCas: {
      TNDatumCas d;
      if (text.empty()) {
        d.Rok = 0;
      } else if (!cteniData(text, p.druh == DruhPole::DatumCas, d) &&
                 !CtiDatum(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                           d)) {
        return false;
      }
      z.*std::get<Datum>(c) = d;
      return true;
    }
    default:
      return false;
  }
}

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
    if (k == std::string_view::npos) break;
    text.remove_prefix(k + 1);
  }
  return out;
}

PrirazeniNazvu::PrirazeniNazvu(TNMediaList& db, bool kategorie)
    : seznam_(kategorie ? static_cast<TNCiselnik&>(db.SeznamKategorii) : db.SeznamKlicovychSlov),
      kategorie_(kategorie) {
  for (int i = 0; i < seznam_.Pocet(); ++i)
    ids_.try_emplace(klicNazvu(seznam_[i].Nazev.view()), seznam_[i].ID);
}

PrirazeniNazvu::PrirazeniNazvu(TNCiselnik& seznam) : seznam_(seznam) {
  for (int i = 0; i < seznam_.Pocet(); ++i)
    ids_.try_emplace(klicNazvu(seznam_[i].Nazev.view()), seznam_[i].ID);
}

void PrirazeniNazvu::Prirad(TNMediaItem& z, const std::vector<std::string>& nazvy) {
  Prirad(kategorie_ ? z.Kategorie : z.Keywords, nazvy);
}

void PrirazeniNazvu::Prirad(std::vector<int32_t>& ids, const std::vector<std::string>& nazvy) {
  ids.clear();
  std::unordered_set<int32_t> videne;
  for (const std::string& n : nazvy) {
    const TNString nazev(cp1250::fromUtf8(n));
    auto [it, novy] = ids_.try_emplace(klicNazvu(nazev.view()), 0);
    if (novy) {
      const int i = seznam_.Pridej(nazev);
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
