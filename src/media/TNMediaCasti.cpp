/*
 * Stores, loads and copies the audio, video and book parts of a record. Each part starts with a
 * presence byte handled by the two presence helpers, which decide from the version whether fields
 * follow. Loading fills a temporary and moves it over at the end, so a failure halfway leaves the
 * part as it was. The fields are untagged, so each Nacti and its Uloz must change together, in
 * order and width.
 */
#include "TNMediaCasti.h"

#include <new>

#include "media/StoredFields.h"

namespace {

// Reads the presence byte; `fields` tells whether the part's fields follow.
bool presence(ByteReader& in, int verze, bool& fields) {
  // The byte is consumed in both versions. In version 1 a 7 still means no fields; in version 2 it
  // means that they follow. Another version fails before anything is read.
  uint8_t b = 0;
  if ((verze != 1 && verze != 2) || !in.u8(b)) return false;
  fields = verze == 2 && b != 0;
  return true;
}

// Writes the presence byte; true when the fields are to follow.
bool presence(ByteWriter& out, int verze) {
  // Version 1 gets a 0 and nothing more, so the fields of a part are not kept in such a file.
  out.u8(verze >= 2 ? 1 : 0);
  return verze >= 2;
}

// Turns running out of memory into a false result for the three Kopiruj methods, so callers need
// no exception handling for it.
template <class T>
bool copy(T& target, const T& source) {
  if (&target == &source) return true;
  try {
    target = source;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

bool TNMediaAudio::Kopiruj(const TNMediaAudio& other) {
  return copy(*this, other);
}

bool TNMediaAudio::Nacti(ByteReader& in, int verze) {
  bool follow = false;
  if (!presence(in, verze, follow)) return false;
  // Success without touching this object: it keeps what it held. TNMediaItem::Nacti calls this on
  // a part just created, which is why the result there is the defaults.
  if (!follow) return true;
  TNMediaAudio a;
  fields::text(in, a.Vydavatel, 8);
  fields::text(in, a.WwwStrankyVydavatele, 8);
  fields::text(in, a.OSA, 8);
  fields::flag(in, a.OchranaProtiKopirovani);
  fields::text(in, a.Rezerva1, 8);
  fields::text(in, a.Rezerva2, 8);
  // The media list comes last and is read only if the fields before it were.
  if (!in.ok() || !a.Media.Nacti(in)) return false;
  *this = std::move(a);
  return true;
}

void TNMediaAudio::Uloz(ByteWriter& out, int verze) const {
  if (!presence(out, verze)) return;
  fields::text(out, Vydavatel, 8);
  fields::text(out, WwwStrankyVydavatele, 8);
  fields::text(out, OSA, 8);
  fields::flag(out, OchranaProtiKopirovani);
  fields::text(out, Rezerva1, 8);
  fields::text(out, Rezerva2, 8);
  Media.Uloz(out);
}

bool TNMediaVideo::Kopiruj(const TNMediaVideo& other) {
  return copy(*this, other);
}

bool TNMediaVideo::Nacti(ByteReader& in, int verze) {
  bool follow = false;
  if (!presence(in, verze, follow)) return false;
  if (!follow) return true;
  TNMediaVideo v;
  // The order of this list is the order in the file. Uloz has the same ten names in the same
  // order; swapping two in one place only would exchange their texts without any read error.
  for (TNString* s : {&v.Distributor, &v.WwwStrankyDistributora, &v.Producent, &v.Namet, &v.Scenar,
                      &v.Kamera, &v.Hudba, &v.Zvuk, &v.OSA, &v.WwwStrankyIMDB}) {
    fields::text(in, *s, 8);
  }
  fields::flag(in, v.OchranaProtiKopirovani);
  fields::number(in, 4, v.Delka);
  fields::flag(in, v.Barevny);
  fields::flag(in, v.ObsahujeMenu);
  fields::number(in, 1, v.NormaObrazu);
  fields::number(in, 1, v.FormatObrazu);
  fields::number(in, 1, v.KvalitaObrazu);
  // The || chain stops at the first list that fails, so later ones are not read from a wrong
  // position. The three id lists look alike in the file and only their order tells them apart.
  if (!in.ok() || !fields::ids(in, v.Regiony) || !fields::ids(in, v.Zvuky) ||
      !fields::ids(in, v.Titulky) || !v.Postavy.Nacti(in) || !v.Media.Nacti(in)) {
    return false;
  }
  *this = std::move(v);
  return true;
}

void TNMediaVideo::Uloz(ByteWriter& out, int verze) const {
  if (!presence(out, verze)) return;
  for (const TNString* s : {&Distributor, &WwwStrankyDistributora, &Producent, &Namet, &Scenar,
                            &Kamera, &Hudba, &Zvuk, &OSA, &WwwStrankyIMDB}) {
    fields::text(out, *s, 8);
  }
  fields::flag(out, OchranaProtiKopirovani);
  fields::number(out, 4, Delka);
  fields::flag(out, Barevny);
  fields::flag(out, ObsahujeMenu);
  fields::number(out, 1, NormaObrazu);
  fields::number(out, 1, FormatObrazu);
  fields::number(out, 1, KvalitaObrazu);
  // Only ids are written; the names stay in the lookup lists, so a renamed entry needs no change
  // here.
  fields::ids(out, Regiony);
  fields::ids(out, Zvuky);
  fields::ids(out, Titulky);
  Postavy.Uloz(out);
  Media.Uloz(out);
}

bool TNMediaKniha::Kopiruj(const TNMediaKniha& other) {
  return copy(*this, other);
}

bool TNMediaKniha::Nacti(ByteReader& in, int verze) {
  bool follow = false;
  if (!presence(in, verze, follow)) return false;
  if (!follow) return true;
  TNMediaKniha k;
  fields::number(in, 1, k.TypKnihy);
  fields::text(in, k.WwwStrankyAutora, 8);
  fields::text(in, k.NarodnostAutora, 8);
  k.DatumNarozeniAutora.NactiDatum(in);
  fields::text(in, k.MistoNarozeniAutora, 8);
  // This text and WwwStrankyNakladatelstvi use width 16 where the other texts of a book use 8. The
  // width is part of the format and must match in Uloz.
  fields::text(in, k.UdajeOAutorovi, 16);
  fields::text(in, k.JmenoPrekladatele, 8);
  fields::text(in, k.JmenoIlustratora, 8);
  fields::text(in, k.Nakladatelstvi, 8);
  fields::text(in, k.WwwStrankyNakladatelstvi, 16);
  fields::text(in, k.ISBN, 8);
  fields::number(in, 2, k.CisloVydani);
  k.DatumVydaniOriginalu.NactiDatum(in);
  fields::text(in, k.FormatKnihy, 8);
  fields::number(in, 2, k.PocetStran);
  fields::number(in, 1, k.Desky);
  fields::number(in, 1, k.Vazba);
  fields::number(in, 1, k.Papir);
  fields::flag(in, k.PapirovaObalka);
  fields::flag(in, k.Zalozka);
  fields::flag(in, k.ViceSvazkovaKniha);
  // Present whatever ViceSvazkovaKniha says, so the layout does not depend on that flag.
  fields::number(in, 2, k.PocetSvazku);
  fields::number(in, 1, k.ObsahujeObrazky);
  fields::flag(in, k.KnihaJeBarevna);
  fields::number(in, 1, k.StavKnihy);
  if (!in.ok() || !k.Kapitoly.Nacti(in)) return false;
  *this = std::move(k);
  return true;
}

void TNMediaKniha::Uloz(ByteWriter& out, int verze) const {
  if (!presence(out, verze)) return;
  fields::number(out, 1, TypKnihy);
  fields::text(out, WwwStrankyAutora, 8);
  fields::text(out, NarodnostAutora, 8);
  // Dates go through UlozDatum, the counterpart of NactiDatum, and not through the Uloz and Nacti
  // pair that a record uses for its time stamps.
  DatumNarozeniAutora.UlozDatum(out);
  fields::text(out, MistoNarozeniAutora, 8);
  fields::text(out, UdajeOAutorovi, 16);
  fields::text(out, JmenoPrekladatele, 8);
  fields::text(out, JmenoIlustratora, 8);
  fields::text(out, Nakladatelstvi, 8);
  fields::text(out, WwwStrankyNakladatelstvi, 16);
  fields::text(out, ISBN, 8);
  fields::number(out, 2, CisloVydani);
  DatumVydaniOriginalu.UlozDatum(out);
  fields::text(out, FormatKnihy, 8);
  fields::number(out, 2, PocetStran);
  fields::number(out, 1, Desky);
  fields::number(out, 1, Vazba);
  fields::number(out, 1, Papir);
  fields::flag(out, PapirovaObalka);
  fields::flag(out, Zalozka);
  fields::flag(out, ViceSvazkovaKniha);
  fields::number(out, 2, PocetSvazku);
  fields::number(out, 1, ObsahujeObrazky);
  fields::flag(out, KnihaJeBarevna);
  fields::number(out, 1, StavKnihy);
  Kapitoly.Uloz(out);
}
