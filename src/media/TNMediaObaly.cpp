/*
 * Converts one cover to and from its stored bytes. The thumbnail bypasses the shared text helper
 * because its bytes are stored as they are; both directions must pass matching flags.
 */
#include "TNMediaObaly.h"

#include "media/StoredFields.h"

bool TNMediaObal::Nacti(ByteReader& in) {
  TNMediaObal o;
  fields::text(in, o.Soubor, 16);
  o.Nahled.Nacti(in, true, 32, false);
  fields::text(in, o.Nazev, 16);
  fields::text(in, o.Poznamka, 16);
  if (!in.ok()) return false;
  *this = std::move(o);
  return true;
}

void TNMediaObal::Uloz(ByteWriter& out) const {
  fields::text(out, Soubor, 16);
  Nahled.Uloz(out, true, 32, true, false);
  fields::text(out, Nazev, 16);
  fields::text(out, Poznamka, 16);
}
