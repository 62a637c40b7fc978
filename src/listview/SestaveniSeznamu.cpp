/*
 * Picks the records that show in the current tab and puts them in order. A marked list is rebuilt
 * by testing each record against the tab and its type and loan filters; the entries keep just a
 * record's ID and index, and the sort reads the key values through that index. Both steps take the
 * database's lock for themselves while they touch records. A change of sort column alone needs
 * just Setrid.
 */
#include "SestaveniSeznamu.h"

#include <optional>

#include "core/Dialogy.h"
#include "core/TNCommon.h"
#include "listview/TridiciKlic.h"
#include "media/TNMediaList.h"

namespace seznam {

// The deleted flag wins over the others: a deleted wish shows in tab 2 and not in tab 1. A search
// hit shows in tab 3 as well as in its own tab.
bool PatriDoZalozky(const TNMediaList& db, int index, int zalozka) {
  const TNMediaItem& z = db[index];
  switch (zalozka) {
    case kZalozkaDatabaze:
      return !z.NaSeznamuPrani && !z.Smazano;
    case kZalozkaPrani:
      return z.NaSeznamuPrani && !z.Smazano;
    case kZalozkaSmazane:
      return z.Smazano;
    case kZalozkaHledani:
      return db.HledaniAktivni && z.VyhovujeHledani && !z.Smazano;
    default:
      return false;
  }
}

void SestavSeznam(TNMediaList& db, TNSloupce& sloupce, Dialogy& dialogy) {
  if (db.Zalozka < 0 || db.Zalozka >= TNMediaList::kPocetZalozek) return;
  TNFiltr& f = db.Filtry[static_cast<size_t>(db.Zalozka)];
  if (!f.Neplatny) return;
  // The optional object lives until the function returns, so it covers the sort too; 5000 records
  // or fewer do without it.
  std::optional<PresypaciHodiny> hodiny;
  if (db.Pocet() > 5000) hodiny.emplace(dialogy);
  {
    std::lock_guard lock(db.Zamek);
    f.Polozky.clear();
    f.Polozky.reserve(static_cast<size_t>(db.Pocet()));
    for (int i = 0; i < db.Pocet(); ++i) {
      const TNMediaItem& z = db[i];
      if (PatriDoZalozky(db, i, db.Zalozka) && f.Propusti(z.Typ, z.Pujceno)) {
        f.Polozky.push_back({static_cast<uint32_t>(z.ID), i});
      }
    }
  }
  // Setrid locks db.Zamek itself, so the block above has to end first.
  Setrid(db, sloupce);
  f.Neplatny = false;
}

void Setrid(TNMediaList& db, TNSloupce& sloupce) {
  if (db.Zalozka < 0 || db.Zalozka >= TNMediaList::kPocetZalozek) return;
  const int s = UrciTridiciSloupec(sloupce);
  if (s < 0) return;
  TNFiltr& f = db.Filtry[static_cast<size_t>(db.Zalozka)];
  const std::string_view jmeno = sloupce[s].Jmeno.view();
  const bool vzestupne = sloupce[s].Vzestupne;
  std::lock_guard lock(db.Zamek);
  // Entries are resolved by Index, not by ID, so after records have moved the list needs a
  // rebuild, not just a sort.
  const auto z = [&](const TNJedenFiltr& e) -> const TNMediaItem& { return db[e.Index]; };
  const auto text = [&](TNString TNMediaItemPole::*pole) {
    tridit::podleTextu(f, vzestupne, [&](const TNJedenFiltr& e) { return (z(e).*pole).view(); });
  };
  const auto datum = [&](TNDatumCas TNMediaItemPole::*pole) {
    tridit::podleData(f, vzestupne,
                      [&](const TNJedenFiltr& e) -> const TNDatumCas& { return z(e).*pole; });
  };
  const auto cislo = [&](auto pole) {
    tridit::podleCisla(f, vzestupne, [&](const TNJedenFiltr& e) { return z(e).*pole; });
  };
  // A name without a branch, such as slPujceno, leaves the entries in the order they had.
  if (jmeno == "slID")
    cislo(&TNMediaItemPole::ID);
  else if (jmeno == "slTyp")
    cislo(&TNMediaItemPole::Typ);
  else if (jmeno == "slKod")
    text(&TNMediaItemPole::Kod);
  else if (jmeno == "slNazev" || jmeno == "slNazev2")
    text(&TNMediaItemPole::Nazev);
  else if (jmeno == "slPuvodniNazev")
    text(&TNMediaItemPole::PuvodniNazev);
  else if (jmeno == "slInterpret")
    text(&TNMediaItemPole::Interpret);
  else if (jmeno == "slDatumPorizeni")
    datum(&TNMediaItemPole::DatumPorizeni);
  else if (jmeno == "slPorizovaciCena")
    cislo(&TNMediaItemPole::PorizovaciCena);
  else if (jmeno == "slDatumVydani")
    datum(&TNMediaItemPole::DatumVydani);
  else if (jmeno == "slRokVydani") {
    // Just the year counts here: 3 May 1999 and 1 January 1999 are equal and keep their order,
    // while slDatumVydani would separate them.
    tridit::podleCisla(f, vzestupne, [&](const TNJedenFiltr& e) { return z(e).DatumVydani.Rok; });
  } else if (jmeno == "slJazyk")
    text(&TNMediaItemPole::Jazyk);
  else if (jmeno == "slZeme")
    text(&TNMediaItemPole::ZemePuvodu);
  else if (jmeno == "slOriginal")
    cislo(&TNMediaItemPole::Original);
  else if (jmeno == "slHodnoceni")
    cislo(&TNMediaItemPole::Hodnoceni);
  else if (jmeno == "slPujcovne")
    cislo(&TNMediaItemPole::Pujcovne);
  else if (jmeno == "slHomepage")
    text(&TNMediaItemPole::Homepage);
  else if (jmeno == "slFanClubHomepage")
    text(&TNMediaItemPole::FanClubHomepage);
  else if (jmeno == "slEAN")
    text(&TNMediaItemPole::EAN);
  else if (jmeno == "slMamShlednuto")
    cislo(&TNMediaItemPole::MamShlednuto);
  else if (jmeno == "slUmisteni")
    text(&TNMediaItemPole::Umisteni);
  else if (jmeno == "slVytvoreno")
    datum(&TNMediaItemPole::Vytvoreno);
  else if (jmeno == "slZmeneno")
    datum(&TNMediaItemPole::Zmeneno);
}

}  // namespace seznam
