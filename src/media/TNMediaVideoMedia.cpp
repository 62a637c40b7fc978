/*
 * Converts the media of a film and their tracks to and from stored bytes. A medium holds its own
 * list of tracks, so reading or writing one runs through the nested list, which calls the track
 * methods in turn. Field order and widths must agree in both directions.
 */
#include "TNMediaVideoMedia.h"

#include "media/StoredFields.h"

bool TNMediaVideoStopa::Nacti(ByteReader& in) {
  TNMediaVideoStopa s;
  fields::number(in, 1, s.TypStopy);
  fields::number(in, 1, s.Delka);
  fields::text(in, s.Nazev, 8);
  fields::text(in, s.Popis, 16);
  fields::text(in, s.Komprese, 8);
  fields::number(in, 4, s.DatovyTok);
  fields::text(in, s.KompreseZvuku, 8);
  fields::number(in, 4, s.DatovyTokZvuku);
  fields::number(in, 4, s.VelikostSouboru);
  fields::number(in, 1, s.FormatObrazu);
  fields::text(in, s.Rozliseni, 8);
  // One check at the end covers all the reads above; on failure the half-filled local is dropped
  // and this track stays as it was.
  if (!in.ok()) return false;
  *this = std::move(s);
  return true;
}

void TNMediaVideoStopa::Uloz(ByteWriter& out) const {
  fields::number(out, 1, TypStopy);
  fields::number(out, 1, Delka);
  fields::text(out, Nazev, 8);
  fields::text(out, Popis, 16);
  fields::text(out, Komprese, 8);
  fields::number(out, 4, DatovyTok);
  fields::text(out, KompreseZvuku, 8);
  fields::number(out, 4, DatovyTokZvuku);
  fields::number(out, 4, VelikostSouboru);
  fields::number(out, 1, FormatObrazu);
  fields::text(out, Rozliseni, 8);
}

bool TNMediaVideoMedium::Nacti(ByteReader& in) {
  TNMediaVideoMedium m;
  fields::number(in, 1, m.Typ);
  fields::number(in, 1, m.Rezerva1);
  fields::number(in, 1, m.Rezerva2);
  fields::number(in, 1, m.Rezerva3);
  fields::text(in, m.Oznaceni, 8);
  fields::text(in, m.Nazev, 8);
  fields::text(in, m.Obsah, 8);
  // The track list comes last and carries its own version and count, so an empty one still takes 6
  // bytes: 4 + 3 + 6 = 13, the kMinBajtu of a medium.
  if (!in.ok() || !m.Stopy.Nacti(in)) return false;
  *this = std::move(m);
  return true;
}

void TNMediaVideoMedium::Uloz(ByteWriter& out) const {
  fields::number(out, 1, Typ);
  fields::number(out, 1, Rezerva1);
  fields::number(out, 1, Rezerva2);
  fields::number(out, 1, Rezerva3);
  fields::text(out, Oznaceni, 8);
  fields::text(out, Nazev, 8);
  fields::text(out, Obsah, 8);
  Stopy.Uloz(out);
}
