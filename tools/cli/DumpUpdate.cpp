/*
 * Parses the update state into a scratch object, then writes its own fields followed by one object
 * for each file of the update. The parse ends before the first key goes out, so a refused state
 * leaves the writer untouched.
 */
#include "DumpKinds.h"
#include "Messages.h"
#include "online/TNUpdateStav.h"

namespace cli::dump {

Odmitnuti Aktualizace(const Vstup& vstup, JsonWriter& w) {
  TNUpdateStav s;
  if (!s.Nacti(vstup.data)) return messages::UpdateInvalid(vstup.cesta);
  w.beginObject();
  w.key("format").utf8("update");
  // Taken from the state itself, not a constant as in the settings and users dumps; the same value
  // decides below which keys each file gets.
  w.key("version").number(s.VerzeSouboru);
  w.key("Verze").number(s.Verze);
  w.key("Pripraveno").boolean(s.Pripraveno);
  w.key("Dokonceno").boolean(s.Dokonceno);
  w.key("Adresa").text(s.Adresa);
  w.key("SeznamSouboru").text(s.SeznamSouboru);
  w.key("SeznamSlozek").text(s.SeznamSlozek);
  w.key("Soubory").beginArray();
  for (const TNSouborAktualizace& e : s.Soubory) {
    w.beginObject();
    w.key("Stazen").boolean(e.Stazen);
    w.key("Nainstalovan").boolean(e.Nainstalovan);
    w.key("Nazev").text(e.Nazev);
    w.key("Slozka").text(e.Slozka);
    w.key("Velikost").number(e.Velikost);
    w.key("StazenoBajtu").number(e.StazenoBajtu);
    // Version-1 states have no signatures and modes: their dump stays as it was.
    if (s.VerzeSouboru >= 2) {
      w.key("Podpis").text(e.Podpis);
      w.key("Spustitelny").boolean(e.Spustitelny);
    }
    w.endObject();
  }
  w.endArray();
  w.endObject();
  w.finish();
  // An empty result means the document is complete.
  return std::nullopt;
}

}  // namespace cli::dump
