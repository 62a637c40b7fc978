/*
 * Converts one book chapter to and from its stored bytes. Both directions name the fields in the
 * same order and widths; with empty texts they take 2+2+2+1+4 = 11 bytes, the kMinBajtu of the
 * type.
 */
#include "TNMediaKnihaKapitoly.h"

#include "media/StoredFields.h"

bool TNMediaKnihaKapitola::Nacti(ByteReader& in) {
  TNMediaKnihaKapitola k;
  fields::number(in, 2, k.Cislo);
  fields::number(in, 2, k.OdStranky);
  fields::number(in, 2, k.PocetStran);
  fields::text(in, k.Nazev, 8);
  fields::text(in, k.Popis, 32);
  if (!in.ok()) return false;
  *this = std::move(k);
  return true;
}

void TNMediaKnihaKapitola::Uloz(ByteWriter& out) const {
  fields::number(out, 2, Cislo);
  fields::number(out, 2, OdStranky);
  fields::number(out, 2, PocetStran);
  fields::text(out, Nazev, 8);
  fields::text(out, Popis, 32);
}
