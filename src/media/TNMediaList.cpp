/*
 * Keeps the open database's records and state: resetting to an empty database, adding and removing
 * records, finding them by id, code or loan, and cleaning up cover pictures. Ids come from the
 * counter DalsiID, and removal reorders records, so an index is good only until the next removal.
 * Picture names are queued in odebraneObaly_ when records go, and smazOdebraneObaly later deletes
 * the files no record names any more.
 */
#include "TNMediaList.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>

#include "core/Cp1250.h"
#include "core/Kontext.h"
#include "listview/VychoziSloupce.h"
#include "loans/TNMediaPujcky.h"
#include "media/SkladObalu.h"

TNMediaList::TNMediaList(Kontext& k, TNMediaPujcky& pujcky) : k_(k), pujcky_(pujcky) {
  NovaDatabaze();
}

void TNMediaList::NovaDatabaze() {
  {
    // Held only for the records and lookup lists, which the search thread shares; the block ends
    // before the header fields are reset.
    std::lock_guard lock(Zamek);
    zaznamy_.clear();
    zaznamy_.shrink_to_fit();
    texty_.clear();  // after the records that borrow from it
    // A new database numbers the built-in entries from 1 again.
    for (TNCiselnik* c :
         {static_cast<TNCiselnik*>(&SeznamKategorii),
          static_cast<TNCiselnik*>(&SeznamKategoriiKopie), static_cast<TNCiselnik*>(&SeznamRegionu),
          static_cast<TNCiselnik*>(&SeznamRegionuKopie), static_cast<TNCiselnik*>(&SeznamZvuku),
          static_cast<TNCiselnik*>(&SeznamZvukuKopie), static_cast<TNCiselnik*>(&SeznamTitulku),
          static_cast<TNCiselnik*>(&SeznamTitulkuKopie)}) {
      // Needed before NastavVychozi, which takes the next free ids and does not reset the counter
      // itself.
      c->Inicializuj();
      c->NastavVychozi();
    }
    // Keywords have no built-in entries, so these two lists are only emptied.
    SeznamKlicovychSlov.Inicializuj();
    SeznamKlicovychSlovKopie.Inicializuj();
  }
  // The file that was open is no longer this database's.
  zamek_.Uvolni();
  JenProCteni = false;
  nactenySoubor_.clear();
  nactenyOtisk_ = {};
  NeulozeneZmeny = false;
  OtevrenJakoKopie = false;
  PuvodniSoubor = TNString();
  VerzeSouboru = kVerze;
  CestaSouboru = TNString();
  Aplikace = cz("Orbenta Vitrolan");
  Vytvoreno.NastavDatumCas(QDateTime::currentDateTime());
  Ulozeno.NastavVychozi();
  NazevDatabaze = cz("Moje multimediální databáze");
  JmenoVlastnika = TNString();
  ChranitHeslem = false;
  HesloDatabaze = TNString();
  PoznamkaDatabaze = TNString();
  DalsiID = 1;
  AktivniZaznam.Vymaz();
  NalezenyZaznam.Vymaz();
  VytvorVychoziSloupce(-1);
  SloupceKopie.Vymaz();
  for (TNFiltr& f : Filtry)
    f.Reset();
  Zalozka = 0;
  HledaniAktivni = false;
  // Pictures still waiting for deletion are forgotten, so their files stay on disk.
  odebraneObaly_.clear();
}

void TNMediaList::OznacZmeny(bool prestavet, bool zmeneno) {
  if (zmeneno) NeulozeneZmeny = true;
  // Only flags the filters as out of date; nothing is rebuilt here. Passing zmeneno as false does
  // not clear an earlier unsaved mark.
  if (prestavet) {
    for (TNFiltr& f : Filtry)
      f.Neplatny = true;
  }
}

int TNMediaList::PridejZaznam(int typ) {
  if (Pocet() >= kKapacita) return -1;
  std::lock_guard lock(Zamek);
  TNMediaItem& z = zaznamy_.emplace_back();
  z.Inicializuj();
  // With DalsiID at 7 the record gets 7 and the counter moves to 8. The unsaved mark is not set
  // here; that takes a call to OznacZmeny.
  z.ID = DalsiID++;
  z.VytvorCast(typ);
  return Pocet() - 1;
}

void TNMediaList::OdstranOznacene() {
  std::vector<int32_t> odstranena;
  {
    std::lock_guard lock(Zamek);
    odstranOznacene(odstranena);
  }
  // Called after the lock is released: std::mutex is not recursive, so a handler that takes Zamek
  // would otherwise deadlock.
  if (PriOdstraneni && !odstranena.empty()) PriOdstraneni(odstranena);
}

void TNMediaList::odstranOznacene(std::vector<int32_t>& odstranena) {
  // Records from konec on are marked ones to be dropped. With A, B*, C, D* (* marked), j = 1 first
  // lowers konec from 4 to 3 past D, then swaps B with C and lowers it to 2, leaving A, C in
  // front. Moving only the last unmarked record into each hole avoids shifting the rest.
  int konec = Pocet();
  for (int j = 0; j < konec; ++j) {
    if (!zaznamy_[static_cast<size_t>(j)].Oznaceno) continue;
    while (konec > j + 1 && zaznamy_[static_cast<size_t>(konec - 1)].Oznaceno)
      --konec;
    if (konec - 1 > j)
      std::swap(zaznamy_[static_cast<size_t>(j)], zaznamy_[static_cast<size_t>(konec - 1)]);
    --konec;
  }
  // Ids and picture names must be collected before the resize below destroys the records.
  for (size_t i = static_cast<size_t>(std::max(konec, 0)); i < zaznamy_.size(); ++i) {
    odstranena.push_back(zaznamy_[i].ID);
    for (const TNMediaObal& o : zaznamy_[i].Obaly) {
      if (!o.Soubor.empty()) odebraneObaly_.push_back(o.Soubor);
    }
  }
  zaznamy_.resize(static_cast<size_t>(std::max(konec, 0)));
}

bool TNMediaList::KodJeVolny(const TNString& kod, int krome) const {
  // Records without a code never clash with each other. Otherwise krome is the index of the record
  // to skip, so that its own code does not count as taken; -1 skips none.
  if (kod.empty()) return true;
  for (int i = 0; i < Pocet(); ++i) {
    if (i != krome && (*this)[i].Kod == kod) return false;
  }
  return true;
}

void TNMediaList::DoplnID() {
  bool zmena = false;
  for (TNMediaItem& z : zaznamy_) {
    if (z.ID > 0) continue;
    z.ID = DalsiID++;
    zmena = true;
  }
  if (zmena) OznacZmeny(true, true);
}

void TNMediaList::VytvorVychoziSloupce(int rezim) {
  // A negative rezim empties the sets first, so those past kPocetRezimu end up empty. A single
  // mode touches only its own set, and one too large does nothing.
  if (rezim < 0) {
    for (TNSloupce& s : Sloupce)
      s.Vymaz();
    for (int m = 0; m < vychozi_sloupce::kPocetRezimu; ++m)
      vychozi_sloupce::MediaList(Sloupce[m], m);
  } else if (rezim < vychozi_sloupce::kPocetRezimu) {
    vychozi_sloupce::MediaList(Sloupce[static_cast<size_t>(rezim)], rezim);
  }
}

int TNMediaList::NajdiZaznam(int32_t id) const {
  for (int i = 0; i < Pocet(); ++i) {
    if ((*this)[i].ID == id) return i;
  }
  return -1;
}

int TNMediaList::NajdiPujckuZaznamu(const TNMediaItem& zaznam) const {
  // Tested before the cast, which would turn -1 into 4294967295.
  if (zaznam.IDPujcky < 0) return -1;
  return pujcky_.NajdiPujcku(static_cast<uint32_t>(zaznam.IDPujcky));
}

int TNMediaList::NajdiPujckuZaznamu(int32_t idZaznamu) const {
  const int i = NajdiZaznam(idZaznamu);
  // The result -1 can mean either no such record or no loan for it.
  return i < 0 ? -1 : NajdiPujckuZaznamu((*this)[i]);
}

void TNMediaList::OdebranyObal(const TNString& soubor) {
  if (!soubor.empty()) odebraneObaly_.push_back(soubor);
}

std::vector<TNString> TNMediaList::ObrazkyZaznamu() const {
  std::vector<TNString> out;
  for (const TNMediaItem& z : zaznamy_) {
    for (const TNMediaObal& o : z.Obaly) {
      if (!o.Soubor.empty()) out.push_back(o.Soubor);
    }
  }
  return out;
}

void TNMediaList::smazOdebraneObaly() {
  if (odebraneObaly_.empty()) return;
  const std::vector<TNString> pouzite = ObrazkyZaznamu();
  const QString slozka = obaly::SlozkaObalu(*this, false);
  for (const TNString& soubor : odebraneObaly_) {
    // Another record may name the same picture, so each name is checked against those in use now,
    // not when it was queued. A name still in use leaves the queue as well and returns only when a
    // record drops it again.
    if (std::find(pouzite.begin(), pouzite.end(), soubor) != pouzite.end()) continue;
    // The name is checked before it becomes part of a path; one that fails is skipped.
    if (obaly::PlatnyNazev(qs(soubor))) QFile::remove(slozka + QLatin1Char('/') + qs(soubor));
  }
  odebraneObaly_.clear();
}
