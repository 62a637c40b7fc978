/*
 * Converts audio media and their tracks to and from the stored form, a medium's own fields first
 * and its track list last. The fields carry no tags, so each Nacti must name them in the same
 * order and with the same widths as its Uloz.
 */
#include "TNMediaAudioMedia.h"

#include "media/StoredFields.h"

bool TNMediaAudioStopa::Nacti(ByteReader& in) {
  // Filled aside and moved over only after the whole track was read, so a failed read leaves this
  // track unchanged.
  TNMediaAudioStopa s;
  fields::number(in, 1, s.TypStopy);
  fields::number(in, 2, s.Cislo);
  fields::number(in, 1, s.Rezerva1);
  fields::number(in, 1, s.DelkaMinuty);
  fields::number(in, 1, s.DelkaSekundy);
  fields::text(in, s.Nazev, 8);
  fields::text(in, s.Interpret, 8);
  fields::text(in, s.Text, 8);
  fields::text(in, s.Hudba, 8);
  fields::text(in, s.Popis, 16);
  fields::number(in, 4, s.DatovyTok);
  fields::number(in, 4, s.VelikostSouboru);
  fields::text(in, s.Komprese, 8);
  if (!in.ok()) return false;
  *this = std::move(s);
  return true;
}

void TNMediaAudioStopa::Uloz(ByteWriter& out) const {
  // With empty texts a track takes 6 bytes up to DelkaSekundy, 4 for four short texts, 2 for
  // Popis, 8 for two numbers and 1 for Komprese: the 21 of kMinBajtu.
  fields::number(out, 1, TypStopy);
  fields::number(out, 2, Cislo);
  fields::number(out, 1, Rezerva1);
  fields::number(out, 1, DelkaMinuty);
  fields::number(out, 1, DelkaSekundy);
  fields::text(out, Nazev, 8);
  fields::text(out, Interpret, 8);
  fields::text(out, Text, 8);
  fields::text(out, Hudba, 8);
  fields::text(out, Popis, 16);
  fields::number(out, 4, DatovyTok);
  fields::number(out, 4, VelikostSouboru);
  fields::text(out, Komprese, 8);
}

bool TNMediaAudioMedium::Nacti(ByteReader& in) {
  TNMediaAudioMedium m;
  fields::number(in, 1, m.Typ);
  fields::number(in, 1, m.Rezerva1);
  fields::number(in, 1, m.Rezerva2);
  fields::number(in, 1, m.Rezerva3);
  fields::text(in, m.Oznaceni, 8);
  fields::text(in, m.Nazev, 8);
  fields::text(in, m.Obsah, 8);
  fields::text(in, m.RezervaText, 16);
  // The track list is tried only when the fields before it were read in full.
  if (!in.ok() || !m.Stopy.Nacti(in)) return false;
  *this = std::move(m);
  return true;
}

void TNMediaAudioMedium::Uloz(ByteWriter& out) const {
  fields::number(out, 1, Typ);
  fields::number(out, 1, Rezerva1);
  fields::number(out, 1, Rezerva2);
  fields::number(out, 1, Rezerva3);
  fields::text(out, Oznaceni, 8);
  fields::text(out, Nazev, 8);
  fields::text(out, Obsah, 8);
  fields::text(out, RezervaText, 16);
  Stopy.Uloz(out);
}
