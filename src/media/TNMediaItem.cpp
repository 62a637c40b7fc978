/*
 * Copies, resets, searches, compares and serialises a record whose common fields sit in the base
 * TNMediaItemPole and whose kind-specific part hangs off one of three pointers. Typ decides which
 * part is copied, read or written, and VytvorCast sets Typ and part together. Nacti and Uloz walk
 * the same fields in the same order, so a change in one has to be mirrored in the other. Nacti,
 * Kopiruj and copy assignment build their result aside and move it in at the end, which is why a
 * failure halfway leaves the target untouched.
 */
#include "TNMediaItem.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <new>

#include "media/StoredFields.h"

namespace {

// Only A-Z fold, as in TNString::Najdi.
constexpr std::array<unsigned char, 256> kFold = [] {
  // Filled at compile time: 'A' (65) maps to 97, while bytes from 128 up map to themselves, so
  // accented letters match only in the same case.
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
  return t;
}();

unsigned char fold(char c) {
  // Where char is signed, a byte above 127 would be a negative index without the cast.
  return kFold[static_cast<unsigned char>(c)];
}

// Case-insensitive search as TNString::Najdi does it, but free of any state so that
// the search thread may call it.
bool containsFolded(std::string_view hay, std::string_view needle) {
  // Both tests must come first: needle[0] needs a non-empty needle, and the unsigned subtraction
  // for `last` would wrap round if the needle were longer than the text.
  if (needle.empty() || needle.size() > hay.size()) return false;
  const unsigned char first = fold(needle[0]);
  // Last start at which the needle still fits: 5 bytes searched for 3 gives 2, so starts 0, 1 and
  // 2 are tried and hay[i + k] stays inside the text.
  const size_t last = hay.size() - needle.size();
  for (size_t i = 0; i <= last; ++i) {
    if (fold(hay[i]) != first) continue;
    size_t k = 1;
    while (k < needle.size() && fold(hay[i + k]) == fold(needle[k]))
      ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

template <class T>
std::unique_ptr<T> copyPart(const std::unique_ptr<T>& source) {
  // A null source yields a blank part rather than null, so a copy made by Kopiruj has the part its
  // Typ calls for. The copy constructor, by contrast, keeps null as null.
  return source ? std::make_unique<T>(*source) : std::make_unique<T>();
}

}  // namespace

// The unique_ptr members rule out a defaulted copy, so each part is cloned by hand. Fields added
// to the base are copied by themselves, but a member added to TNMediaItem itself must be listed
// here too.
TNMediaItem::TNMediaItem(const TNMediaItem& other)
    : TNMediaItemPole(other),
      AudioInfo(other.AudioInfo ? std::make_unique<TNMediaAudio>(*other.AudioInfo) : nullptr),
      VideoInfo(other.VideoInfo ? std::make_unique<TNMediaVideo>(*other.VideoInfo) : nullptr),
      KnihaInfo(other.KnihaInfo ? std::make_unique<TNMediaKniha>(*other.KnihaInfo) : nullptr),
      Oznaceno(other.Oznaceno),
      VyhovujeHledani(other.VyhovujeHledani) {}

TNMediaItem& TNMediaItem::operator=(const TNMediaItem& other) {
  // The temporary is an rvalue, so this calls the move assignment and does not recurse. If the
  // copy throws, this record has not been touched yet.
  if (&other != this) *this = TNMediaItem(other);
  return *this;
}

void TNMediaItem::Inicializuj() {
  // Assigning through the base resets only the common fields; the parts and the two marks lie
  // outside it and are cleared one by one.
  static_cast<TNMediaItemPole&>(*this) = TNMediaItemPole{};
  AudioInfo.reset();
  VideoInfo.reset();
  KnihaInfo.reset();
  Oznaceno = false;
  VyhovujeHledani = false;
}

void TNMediaItem::Vymaz() {
  Inicializuj();
  Vytvoreno.NastavDatumCas(QDateTime::currentDateTime());
  DatumPorizeni.NastavDatum(QDate::currentDate());
  // Has to follow Inicializuj, which resets this date as well; Rok 0 is the mark for no release
  // date.
  DatumVydani.Rok = 0;
}

void TNMediaItem::VytvorCast(int typ) {
  // Dropping the three parts first keeps a change from 1 to 2 from leaving the audio part behind.
  // For a typ such as 7 no part is made, yet Typ still becomes 7.
  AudioInfo.reset();
  VideoInfo.reset();
  KnihaInfo.reset();
  if (typ == 1) AudioInfo = std::make_unique<TNMediaAudio>();
  if (typ == 2) VideoInfo = std::make_unique<TNMediaVideo>();
  if (typ == 3) KnihaInfo = std::make_unique<TNMediaKniha>();
  Typ = typ;
}

bool TNMediaItem::Kopiruj(const TNMediaItem& other, bool sIdentitou) {
  if (&other == this) return true;
  try {
    // Built aside first, so that running out of memory leaves this record whole.
    TNMediaItemPole pole = other;
    std::unique_ptr<TNMediaAudio> audio;
    std::unique_ptr<TNMediaVideo> video;
    std::unique_ptr<TNMediaKniha> kniha;
    // Typ picks the part, not the pointers that happen to be set: a part that does not belong to
    // other.Typ is left out, and a missing one is replaced by a blank.
    if (other.Typ == 1) audio = copyPart(other.AudioInfo);
    if (other.Typ == 2) video = copyPart(other.VideoInfo);
    if (other.Typ == 3) kniha = copyPart(other.KnihaInfo);
    if (!sIdentitou) {
      // The ids are put into the copy before it is moved in, since the assignment below overwrites
      // the whole base.
      pole.ID = ID;
      pole.IDPujcky = IDPujcky;
    }
    // The copying that needs memory is done by now and only moves follow. Oznaceno and
    // VyhovujeHledani are not assigned, so this record keeps its own marks.
    static_cast<TNMediaItemPole&>(*this) = std::move(pole);
    AudioInfo = std::move(audio);
    VideoInfo = std::move(video);
    KnihaInfo = std::move(kniha);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TNMediaItem::NastavPocetKategorii(int n) {
  return fields::resizeIds(Kategorie, n);
}

bool TNMediaItem::NastavPocetKlicovychSlov(int n) {
  return fields::resizeIds(Keywords, n);
}

bool TNMediaItem::Obsahuje(std::string_view text, int pole) const {
  // The order must match enum Pole, whose values start at 1: kPopis is 4 and is found at index 3.
  const TNString* const podlePole[] = {&Nazev,    &PuvodniNazev, &Interpret, &Popis,
                                       &Poznamka, &Jazyk,        &ZemePuvodu};
  if (pole == kVsechnaPole) {
    return std::any_of(std::begin(podlePole), std::end(podlePole),
                       [&](const TNString* s) { return containsFolded(s->view(), text); });
  }
  // Guards the index below; 0 was handled above, so 1 to 7 remain.
  if (pole < kNazev || pole > kZemePuvodu) return false;
  return containsFolded(podlePole[pole - 1]->view(), text);
}

bool TNMediaItem::Nacti(ByteReader& in, int verze) {
  if (verze != 1 && verze != 2) return false;
  const bool v2 = verze == 2;
  // Read into a record with the list defaults: what a version-1 record lacks keeps them.
  TNMediaItem t;
  // The sizes passed here and below must equal those in Uloz, or the fields that follow are read
  // from the wrong place.
  fields::number(in, 4, t.ID);
  fields::flag(in, t.Smazano);
  fields::flag(in, t.NaSeznamuPrani);
  t.Vytvoreno.Nacti(in);
  t.Zmeneno.Nacti(in);
  // Kept in a local because the part comes last in the stored form; VytvorCast sets t.Typ once the
  // common fields are read.
  int32_t typ = 0;
  fields::number(in, 2, typ);
  if (v2) fields::flag(in, t.MamShlednuto);
  fields::text(in, t.Kod, 8);
  t.Barva.Nacti(in);
  fields::text(in, t.Nazev, 8);
  fields::text(in, t.PuvodniNazev, 8);
  fields::text(in, t.Interpret, 8);
  t.DatumPorizeni.NactiDatum(in);
  if (v2) fields::number(in, 2, t.PorizovaciCena);
  t.DatumVydani.NactiDatum(in);
  fields::text(in, t.Jazyk, 8);
  fields::text(in, t.ZemePuvodu, 8);
  fields::text(in, t.Poznamka, 16);
  if (v2) fields::text(in, t.Popis, 16);
  fields::text(in, t.EAN, 8);
  fields::number(in, 1, t.Original);
  fields::flag(in, t.Rezerva1);
  fields::flag(in, t.PovolitOdeslani);
  fields::number(in, 1, t.Hodnoceni);
  fields::number(in, 1, t.Rezerva2);
  fields::number(in, 4, t.IDZaznamu);
  if (v2) {
    fields::number(in, 4, t.Odeslano);
    fields::number(in, 4, t.Rezerva3);
  }
  // The stream is tested first, so that no id list is read after an earlier field has failed.
  if (!in.ok() || !fields::ids(in, t.Kategorie) || !fields::ids(in, t.Keywords)) return false;
  fields::flag(in, t.Pujceno);
  // The loan number is stored only for a lent record; otherwise IDPujcky keeps its default of -1.
  if (t.Pujceno) fields::number(in, 4, t.IDPujcky);
  fields::number(in, 2, t.Pujcovne);
  if (v2 && in.ok()) t.Obaly.Nacti(in);
  fields::text(in, t.Homepage, 8);
  fields::text(in, t.FanClubHomepage, 8);
  if (v2) fields::text(in, t.Umisteni, 8);
  if (!in.ok()) return false;

  // Reached only when the common fields were read whole, so typ is a value from the file. Outside
  // 1 to 3 no part exists and nothing more is read.
  t.VytvorCast(typ);
  bool ok = true;
  if (t.AudioInfo) ok = t.AudioInfo->Nacti(in, verze);
  if (t.VideoInfo) ok = t.VideoInfo->Nacti(in, verze);
  if (t.KnihaInfo) ok = t.KnihaInfo->Nacti(in, verze);
  if (!ok || !in.ok()) return false;

  // The move below replaces the whole object, so the marks, which are not stored, are carried over
  // first.
  t.Oznaceno = Oznaceno;
  t.VyhovujeHledani = VyhovujeHledani;
  *this = std::move(t);
  return true;
}

bool TNMediaItem::Uloz(ByteWriter& out, int verze) const {
  // Checked before the first byte goes out. Version 1 omits the fields under v2, so saving in it
  // loses, for example, Popis, Obaly and Umisteni.
  if (verze != 1 && verze != 2) return false;
  const bool v2 = verze == 2;
  fields::number(out, 4, ID);
  fields::flag(out, Smazano);
  fields::flag(out, NaSeznamuPrani);
  Vytvoreno.Uloz(out);
  Zmeneno.Uloz(out);
  fields::number(out, 2, Typ);
  if (v2) fields::flag(out, MamShlednuto);
  fields::text(out, Kod, 8);
  Barva.Uloz(out);
  fields::text(out, Nazev, 8);
  fields::text(out, PuvodniNazev, 8);
  fields::text(out, Interpret, 8);
  DatumPorizeni.UlozDatum(out);
  if (v2) fields::number(out, 2, PorizovaciCena);
  DatumVydani.UlozDatum(out);
  fields::text(out, Jazyk, 8);
  fields::text(out, ZemePuvodu, 8);
  fields::text(out, Poznamka, 16);
  if (v2) fields::text(out, Popis, 16);
  fields::text(out, EAN, 8);
  fields::number(out, 1, Original);
  fields::flag(out, Rezerva1);
  fields::flag(out, PovolitOdeslani);
  fields::number(out, 1, Hodnoceni);
  fields::number(out, 1, Rezerva2);
  fields::number(out, 4, IDZaznamu);
  if (v2) {
    fields::number(out, 4, Odeslano);
    fields::number(out, 4, Rezerva3);
  }
  fields::ids(out, Kategorie);
  fields::ids(out, Keywords);
  fields::flag(out, Pujceno);
  if (Pujceno) fields::number(out, 4, IDPujcky);
  fields::number(out, 2, Pujcovne);
  if (v2) Obaly.Uloz(out);
  fields::text(out, Homepage, 8);
  fields::text(out, FanClubHomepage, 8);
  if (v2) fields::text(out, Umisteni, 8);
  // The part follows Typ; a record whose part is missing still writes a blank one, so
  // that the file stays readable.
  static const TNMediaAudio kAudio;
  static const TNMediaVideo kVideo;
  static const TNMediaKniha kKniha;
  // Both operands are lvalues, so the part is written in place without a copy. Typ chooses, as it
  // does in Nacti.
  if (Typ == 1) (AudioInfo ? *AudioInfo : kAudio).Uloz(out, verze);
  if (Typ == 2) (VideoInfo ? *VideoInfo : kVideo).Uloz(out, verze);
  if (Typ == 3) (KnihaInfo ? *KnihaInfo : kKniha).Uloz(out, verze);
  return true;
}

namespace {

template <class Cast>
bool stejnaCast(const std::unique_ptr<Cast>& a, const std::unique_ptr<Cast>& b) {
  // Two missing parts are equal, but a missing and a blank one are not: a record of Typ 1 without
  // AudioInfo differs from itself after saving and reading, which gives it a blank part.
  return a && b ? *a == *b : !a && !b;
}

}  // namespace

bool TNMediaItem::StejnaData(const TNMediaItem& other) const {
  // ID and IDPujcky are compared too, so a copy made by Kopiruj without identity normally counts
  // as different.
  return static_cast<const TNMediaItemPole&>(*this) == static_cast<const TNMediaItemPole&>(other) &&
         stejnaCast(AudioInfo, other.AudioInfo) && stejnaCast(VideoInfo, other.VideoInfo) &&
         stejnaCast(KnihaInfo, other.KnihaInfo);
}
