// The settings file exactly as stored: items in file order, duplicates included, not
// merged into the predefined store, protected values left sealed.
#include <vector>

#include "DumpKinds.h"
#include "Messages.h"
#include "core/Binary.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"

namespace cli::dump {
namespace {

void polozka(JsonWriter& w, const TNSetupItem& p) {
  w.beginObject();
  w.key("Typ").number(p.Typ);
  w.key("Klic").text(p.Klic);
  switch (p.Typ) {
    case typ::U8:
    case typ::U16:
    case typ::U32:
      w.key("Cislo").number(p.Cislo);
      break;
    case typ::Bool:
      w.key("Cislo").boolean(p.Cislo != 0);
      break;
    case typ::Str8:
    case typ::Str16:
    case typ::Str32:
      w.key("Text").text(p.Text);
      break;
    case typ::Datum:
      Datum(w.key("DatumCas"), p.DatumCas);
      break;
    case typ::Cas:
      Cas(w.key("DatumCas"), p.DatumCas);
      break;
    case typ::DatumCas:
      DatumCas(w.key("DatumCas"), p.DatumCas);
      break;
    case typ::PoleU32:
    case typ::PoleU8:
    case typ::PoleU16:
      w.key("Cisla").numbers(p.Cisla);
      break;
    case typ::PoleStr32:
    case typ::PoleStr8:
    case typ::PoleStr16:
      w.key("Texty").beginArray();
      for (const TNString& t : p.Texty)
        w.text(t);
      w.endArray();
      break;
    default:
      break;  // a type the program does not know carries no value
  }
  w.endObject();
}

}  // namespace

Odmitnuti Nastaveni(const Vstup& vstup, JsonWriter& w) {
  ByteReader in(vstup.data);
  int32_t pocet = 0;
  // Each item holds at least its type and the length of its key.
  if (TNCommon::NactiHlavicku(in, TNSetup::kHlavicka) != 1 || !in.u32(pocet) ||
      !in.fits(pocet, 2)) {
    return messages::SettingsInvalid(vstup.cesta);
  }
  std::vector<TNSetupItem> polozky(static_cast<size_t>(pocet));
  for (TNSetupItem& p : polozky) {
    if (!p.Nacti(in)) return messages::SettingsInvalid(vstup.cesta);
  }
  w.beginObject();
  w.key("format").utf8("setup");
  w.key("version").number(1);
  w.key("Polozky").beginArray();
  for (const TNSetupItem& p : polozky)
    polozka(w, p);
  w.endArray();
  w.endObject();
  w.finish();
  return std::nullopt;
}

}  // namespace cli::dump
