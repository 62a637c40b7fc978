/*
 * Stores settings as a list of typed items looked up by key, and moves that list to and from a
 * binary file. Inicializuj fills in the predefined keys, and Nacti then lays the file's items over
 * them, replacing those with the same key and appending the rest. The setters share
 * NajdiNeboPridej, which finds or creates an item and sets its type; that type decides how the
 * value is written. Two password keys are converted by the OchranaDat object on the way in and
 * out, so NastavOchranu has to come before Nacti and Uloz.
 */
#include "TNSetup.h"

#include "Binary.h"
#include "Cp1250.h"
#include "FileIO.h"
#include "Identita.h"
#include "OchranaDat.h"
#include "TNCommon.h"

namespace typ {
// The range test relies on the number array codes being consecutive, 100 to 102. The text array
// codes below follow the same rule with 110 to 112.
bool JePoleCisel(int t) {
  return t >= PoleU32 && t <= PoleU16;
}
bool JePoleTextu(int t) {
  return t >= PoleStr32 && t <= PoleStr16;
}
}  // namespace typ

namespace {

// One starting item. For text types `hodnota` lands in Cislo, which is not written for them, so
// the 0 has no effect on the file.
struct Predefined {
  const char* klic;
  int typ;
  int32_t hodnota;
};

// The predefined keys in creation order (= order in the file).
constexpr Predefined kVychozi[] = {
    {"PocetSpusteni", typ::U32, 0},
    {"PamatovatHesloDB", typ::Bool, 0},
    {"ZapamatovaneHesloDB", typ::Str8, 0},
    {"VlozeneHesloDB", typ::Str8, 0},
    {"TextDoporuceni", typ::Str16, 0},
    {"Proxy_Pouzivat", typ::Bool, 0},
    {"Proxy_Overovat", typ::Bool, 0},
    {"Proxy_AutomatickyZjisteno", typ::Bool, 0},
    {"ZobrazovatRozsirenyTitulek", typ::Bool, 1},
    {"ZobrazovatStavovyRadek", typ::Bool, 1},
    {"PoziceSidebaru2", typ::U8, 4},
    {"SirkaSidebaru", typ::U16, 160},
    {"SekceSidebaru", typ::U16, 0},
    {"PoziceFastu", typ::U8, 1},
    {"PoziceZalozek", typ::U8, 1},
    {"ZobrazitMoznostiKontaktu", typ::Bool, 1},
    {"OknoX", typ::U32, -1},
    {"OknoY", typ::U32, -1},
    {"SirkaOkna", typ::U32, 790},
    {"VyskaOkna", typ::U32, 560},
    {"Maximalizovano", typ::Bool, 0},
    {"ID", typ::U32, -1},
    {"TrideniKontaktu", typ::U8, 1},
    {"TriditKontaktySestupne", typ::Bool, 0},
    {"Predvolba", typ::U16, 0},
    {"Brana", typ::U16, 0},
    {"Archivovat", typ::Bool, 1},
    {"VymazatText", typ::Bool, 1},
    {"VymazatCislo", typ::Bool, 0},
    {"PovolitZvuk", typ::Bool, 1},
    {"DoNoveZpravyPouzitCisloPrijemce", typ::Bool, 1},
    {"Novinky_ID", typ::U32, -1},
    {"Novinky_Cas", typ::U32, -1},
    {"Podpis_Vkladat", typ::Bool, 0},
    {"Pozice0Kontaktu", typ::U8, 2},
    {"Sirka0Kontaktu", typ::U16, 180},
    {"PosledniSekce", typ::U8, 0},
    {"0Kontakty_Skupina", typ::U32, -1},
    {"TypUkladani", typ::U8, 0},
    {"PrvniSouborMediaListUspesneOtevren", typ::Bool, 0},
    {"PrvniSouborKontaktyUspesneOtevren", typ::Bool, 0},
    {"NezobrazovatViteZe", typ::Bool, 0},
    {"ZobrazovatOdkazDoporucitProgramZnamemu", typ::Bool, 1},
    {"ZalozkaMediaListu", typ::U8, 0},
    {"TypZobrazeniSloupcu", typ::U8, 0},
    {"PovolitZalohovaniMediaListu", typ::Bool, 0},
    {"PovolitZalohovaniKontaktu", typ::Bool, 0},
    {"ZobrazitNahled", typ::Bool, 1},
    {"VyskaNahledu", typ::U16, 145},
    {"PovolitAutomatickouAktualizaci", typ::Bool, 1},
};
// Adding or removing a key above requires changing kPocetVychozich as well, or the build stops
// here.
static_assert(std::size(kVychozi) == TNSetup::kPocetVychozich);

// The width of the length prefix in bits, as TNString::Nacti and Uloz take it. The default covers
// the 32-bit text and text array types.
int sirkaTextu(int t) {
  switch (t) {
    case typ::Str8:
    case typ::PoleStr8:
      return 8;
    case typ::Str16:
    case typ::PoleStr16:
      return 16;
    default:
      return 32;
  }
}

// The width of one number in bytes, unlike sirkaTextu, which counts bits. The default covers U32
// and PoleU32.
int sirkaCisla(int t) {
  switch (t) {
    case typ::U8:
    case typ::PoleU8:
      return 1;
    case typ::U16:
    case typ::PoleU16:
      return 2;
    default:
      return 4;
  }
}

}  // namespace

// Reads the type byte, the key and then a value whose form the type selects. Array elements are
// appended to the vectors, so the item must be fresh, and after a failure it may be partly filled.
// The caller therefore reads into scratch items.
bool TNSetupItem::Nacti(ByteReader& in) {
  uint8_t t = 0;
  if (!in.u8(t) || !Klic.Nacti(in, true, 8, true)) return false;
  Typ = t;
  switch (Typ) {
    case typ::U8:
    case typ::U16:
    case typ::U32: {
      uint32_t v = 0;
      if (!in.uint(sirkaCisla(Typ), v)) return false;
      // The cast restores negative values of 32-bit items: 0xFFFFFFFF comes back as -1.
      Cislo = static_cast<int32_t>(v);
      return true;
    }
    case typ::Bool: {
      bool b = false;
      if (!in.bool8(b)) return false;
      Cislo = b ? 1 : 0;
      return true;
    }
    case typ::Str8:
    case typ::Str16:
    case typ::Str32:
      return Text.Nacti(in, true, sirkaTextu(Typ), true);
    case typ::Datum:
      return DatumCas.NactiDatum(in);
    case typ::Cas:
      return DatumCas.NactiCas(in, true, false);
    case typ::DatumCas:
      return DatumCas.Nacti(in);
    default:
      break;
  }
  if (typ::JePoleCisel(Typ) || typ::JePoleTextu(Typ)) {
    int32_t n = 0;
    // The least space one element can take: a number's full width, or for an empty text just its
    // length prefix, so 2 bytes for PoleStr16.
    const size_t minItem = typ::JePoleCisel(Typ) ? sirkaCisla(Typ) : sirkaTextu(Typ) / 8;
    // The count comes from the file, so it is checked against the input before the loop relies on
    // it.
    if (!in.u32(n) || !in.fits(n, minItem)) return false;
    Cislo = n;
    for (int32_t i = 0; i < n; ++i) {
      if (typ::JePoleCisel(Typ)) {
        uint32_t v = 0;
        if (!in.uint(sirkaCisla(Typ), v)) return false;
        Cisla.push_back(static_cast<int32_t>(v));
      } else {
        TNString s;
        if (!s.Nacti(in, true, sirkaTextu(Typ), true)) return false;
        Texty.push_back(std::move(s));
      }
    }
  }
  return true;  // other codes carry no value
}

// Must write exactly what Nacti reads, field by field, because items carry no total length and one
// mismatch would shift all that follow.
void TNSetupItem::Uloz(ByteWriter& out) const {
  out.u8(static_cast<uint32_t>(Typ));
  // The key has an 8-bit length prefix, so TNString::Uloz cuts a key longer than 255 bytes, and it
  // would load under the shorter name.
  Klic.Uloz(out, true, 8, true, true);
  switch (Typ) {
    case typ::U8:
    case typ::U16:
    case typ::U32:
      out.uint(sirkaCisla(Typ), static_cast<uint32_t>(Cislo));
      return;
    case typ::Bool:
      out.bool8(Cislo != 0);
      return;
    case typ::Str8:
    case typ::Str16:
    case typ::Str32:
      Text.Uloz(out, true, sirkaTextu(Typ), true, true);
      return;
    case typ::Datum:
      DatumCas.UlozDatum(out);
      return;
    case typ::Cas:
      DatumCas.UlozCas(out, true, false);
      return;
    case typ::DatumCas:
      DatumCas.Uloz(out);
      return;
    default:
      break;
  }
  if (typ::JePoleCisel(Typ)) {
    // The count comes from the vector and not from Cislo, so it matches the elements that follow
    // even if the two differ.
    out.u32(static_cast<uint32_t>(Cisla.size()));
    for (int32_t v : Cisla)
      out.uint(sirkaCisla(Typ), static_cast<uint32_t>(v));
  } else if (typ::JePoleTextu(Typ)) {
    out.u32(static_cast<uint32_t>(Texty.size()));
    for (const TNString& s : Texty)
      s.Uloz(out, true, sirkaTextu(Typ), true, true);
  }
}

TNString TNSetup::VychoziTextDoporuceni() {
  return cz("Ahoj,\r\nvyzkoušel jsem nový program na organizování filmů, hudby, knih a dalších "
            "médií. Jmenuje se Orbenta Vitrolan a rád bych Ti ho doporučil.\r\nJe ke stažení na "
            "adrese ") +
         tn(identita::DomovskaStranka(
             QString::fromUtf8(identita::VychoziServer.data(), identita::VychoziServer.size()))) +
         cz("\r\n\r\nPřeji Ti hezký den...");
}

// Drops all items, also those added by a loaded file, and creates the predefined ones anew. The
// protection object stays set.
void TNSetup::Inicializuj() {
  items_.clear();
  for (const Predefined& p : kVychozi)
    NastavCislo(p.klic, p.hodnota, p.typ);
  // The key already exists from the loop, so it keeps its place in the order and only receives its
  // text.
  NastavText("TextDoporuceni", VychoziTextDoporuceni(), typ::Str16);
}

// The keys whose text is converted between memory and file. A new password key has to be added
// here, or Uloz writes its text as it stands.
bool TNSetup::JeChraneny(const TNString& klic) {
  return klic == std::string_view("ZapamatovaneHesloDB") || klic == std::string_view("Proxy_Pass");
}

bool TNSetup::Nacti(const QString& soubor) {
  std::string data;
  if (!fileio::readWholeFile(soubor, data)) return false;
  ByteReader in(data);
  // Only version 1 is accepted; a wrong name or a cut header gives 0 and is refused as well.
  if (TNCommon::NactiHlavicku(in, kHlavicka) != 1) return false;
  int32_t n = 0;
  // An item takes at least 2 bytes, its type and the key's length prefix. Checking this first
  // keeps a damaged count from asking for a huge vector.
  if (!in.u32(n) || !in.fits(n, 2)) return false;
  // The whole file is read first, so a damaged one changes nothing.
  std::vector<TNSetupItem> scratch(static_cast<size_t>(n));
  for (TNSetupItem& item : scratch) {
    if (!item.Nacti(in)) return false;
  }
  for (TNSetupItem& item : scratch) {
    if (JeChraneny(item.Klic) && ochrana_ != nullptr) item.Text = ochrana_->Odkryj(item.Text);
    // The whole item is replaced, type included. Keys missing from the file keep their current
    // values, and of two equal keys in the file the later one wins.
    const int i = NajdiNeboPridej(item.Klic.view(), item.Typ);
    if (i >= 0) items_[static_cast<size_t>(i)] = std::move(item);
  }
  return true;
}

// Writes the items in list order. Protected texts are converted in a copy, so the object in memory
// keeps the readable password.
bool TNSetup::Uloz(const QString& soubor) const {
  ByteWriter out;
  TNCommon::UlozHlavicku(out, kHlavicka, 1);
  out.u32(static_cast<uint32_t>(items_.size()));
  for (const TNSetupItem& item : items_) {
    if (!JeChraneny(item.Klic) || item.Text.empty()) {
      item.Uloz(out);
      continue;
    }
    // No password reaches the file in plain text; without protection it is left out.
    TNSetupItem chraneny = item;
    // Without a protection object the key is still written, with an empty text.
    chraneny.Text = ochrana_ != nullptr ? ochrana_->Chran(item.Text) : TNString();
    chraneny.Uloz(out);
  }
  return fileio::writeFileAtomic(soubor, out.data());
}

// A linear search with an exact, case-sensitive match as TNString compares it; -1 means the key is
// not there.
int TNSetup::NajdiKlic(std::string_view klic) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Klic == klic) return static_cast<int>(i);
  }
  return -1;
}

// The returned index stays valid until Inicializuj, since items are otherwise only appended. A
// reference to an item does not, because push_back may move the storage.
int TNSetup::NajdiNeboPridej(std::string_view klic, int t) {
  int i = NajdiKlic(klic);
  if (i < 0) {
    TNSetupItem item;
    item.Klic = TNString(klic);
    items_.push_back(std::move(item));
    i = static_cast<int>(items_.size()) - 1;
  }
  // The type is set for existing items too, so a setter called with another type changes the form
  // written to the file.
  items_[static_cast<size_t>(i)].Typ = t;
  return i;
}

// For array types `hodnota` is the new length: 3 gives three elements, keeping old ones and
// filling new numbers with 0. A negative length empties the array.
int TNSetup::NastavCislo(std::string_view klic, int32_t hodnota, int t) {
  const int i = NajdiNeboPridej(klic, t);
  TNSetupItem& item = items_[static_cast<size_t>(i)];
  if (typ::JePoleCisel(t) || typ::JePoleTextu(t)) {
    const size_t n = static_cast<size_t>(std::max(hodnota, 0));
    if (typ::JePoleCisel(t)) item.Cisla.resize(n, 0);
    if (typ::JePoleTextu(t)) item.Texty.resize(n);
  }
  item.Cislo = hodnota;
  return i;
}

int TNSetup::NastavText(std::string_view klic, const TNString& text, int t) {
  const int i = NajdiNeboPridej(klic, t);
  items_[static_cast<size_t>(i)].Text = text;
  return i;
}

// An unknown key reads as 0, the same as a stored 0, so JeZapnuto is false for it. NajdiKlic tells
// the two apart.
int32_t TNSetup::Cislo(std::string_view klic) const {
  const int i = NajdiKlic(klic);
  return i < 0 ? 0 : items_[static_cast<size_t>(i)].Cislo;
}

// An unknown key gives an empty text, as a key with no text does.
TNString TNSetup::Text(std::string_view klic) const {
  const int i = NajdiKlic(klic);
  return i < 0 ? TNString() : items_[static_cast<size_t>(i)].Text;
}

int TNSetup::DelkaTextu(std::string_view klic) const {
  const int i = NajdiKlic(klic);
  return i < 0 ? 0 : items_[static_cast<size_t>(i)].Text.Delka();
}
