/*
 * Resets, copies, reads and writes one loan. Nacti and Uloz share a fixed field order without
 * names or tags, so a change in one needs the same change in the other. Nacti also understands
 * older layouts, while Uloz writes a single one.
 */
#include "TNMediaPujcka.h"

#include <QDateTime>
#include <algorithm>

#include "core/Binary.h"

// Everything is reset, including the ID, which returns to 0xFFFFFFFF.
void TNMediaPujcka::Pripravit() {
  *this = TNMediaPujcka();
  const QDateTime ted = QDateTime::currentDateTime();
  PujcenoDne.NastavDatumCas(ted);
  MaVratitDne.NastavDatumCas(ted);
  VracenoDne.NastavDatumCas(ted);
}

void TNMediaPujcka::Kopiruj(const TNMediaPujcka& zdroj, bool sCislem) {
  // Saved beforehand because the assignment overwrites every field. With sCislem false the target
  // keeps its own number.
  const uint32_t id = ID;
  *this = zdroj;
  if (!sCislem) ID = id;
}

// Late only if already returned and the due date precedes the return date; a loan still out gives
// false.
bool TNMediaPujcka::VracenoPozde() const {
  return Vraceno && TNDatumCas::Porovnej(MaVratitDne, VracenoDne) < 0;
}

bool TNMediaPujcka::Nacti(ByteReader& in, int verze) {
  // Reading goes into a local loan, so a truncated or damaged input returns false and leaves this
  // object unchanged.
  TNMediaPujcka p;
  uint32_t id = 0;
  uint16_t typ = 0, pujcovne = 0, splaceno = 0;
  const auto s8 = [&](TNString& s) { return s.Nacti(in, true, 8, true); };
  const auto s16 = [&](TNString& s) { return s.Nacti(in, true, 16, true); };
  bool ok = in.u32(id) && in.u16(typ);
  if (verze == 1) {
    // Version 1 has no code and no returned flag; titles are longer fields.
    ok = ok && s16(p.Nazev) && s16(p.PuvodniNazev) && s8(p.Interpret) && p.DatumVydani.Nacti(in) &&
         p.PujcenoDne.Nacti(in) && p.MaVratitDne.Nacti(in) && p.VracenoDne.Nacti(in);
  } else {
    // The chain stops at the first failed read. Before version 3 the returned flag is not read and
    // Vraceno keeps its default, false.
    ok = ok && s8(p.Kod) && s8(p.Nazev) && s8(p.PuvodniNazev) && s8(p.Interpret) &&
         p.DatumVydani.Nacti(in) && p.PujcenoDne.Nacti(in) && p.MaVratitDne.Nacti(in) &&
         (verze < 3 || in.bool8(p.Vraceno)) && p.VracenoDne.Nacti(in);
  }
  ok = ok && in.u16(pujcovne) && in.u16(splaceno) && s16(p.CeleJmeno);
  // The order of this list is the order in the file and must equal the one in Uloz.
  for (TNString* s : {&p.Ulice, &p.PSC, &p.Obec, &p.Okres, &p.Kraj, &p.Stat, &p.PevnaLinka,
                      &p.CisloPrukazu, &p.Telefon, &p.Email, &p.Poznamka}) {
    ok = ok && s8(*s);
  }
  if (!ok) return false;
  p.ID = id;
  p.Typ = typ;
  p.Pujcovne = pujcovne;
  p.Splaceno = splaceno;
  *this = std::move(p);
  return true;
}

void TNMediaPujcka::Uloz(ByteWriter& out) const {
  const auto s8 = [&](const TNString& s) { s.Uloz(out, true, 8, true, true); };
  out.u32(ID);
  out.u16(static_cast<uint32_t>(Typ));
  s8(Kod);
  s8(Nazev);
  s8(PuvodniNazev);
  s8(Interpret);
  DatumVydani.Uloz(out);
  PujcenoDne.Uloz(out);
  MaVratitDne.Uloz(out);
  out.bool8(Vraceno);
  VracenoDne.Uloz(out);
  // The file holds 16-bit amounts: a larger one is kept at the largest, not wrapped.
  out.u16(static_cast<uint32_t>(std::clamp(Pujcovne, 0, kMaxCastka)));
  // For example, 70000 is written as 65535 and a negative amount as 0; without the clamp 70000
  // would come back as 4464.
  out.u16(static_cast<uint32_t>(std::clamp(Splaceno, 0, kMaxCastka)));
  CeleJmeno.Uloz(out, true, 16, true, true);
  for (const TNString* s : {&Ulice, &PSC, &Obec, &Okres, &Kraj, &Stat, &PevnaLinka, &CisloPrukazu,
                            &Telefon, &Email, &Poznamka}) {
    s8(*s);
  }
}
