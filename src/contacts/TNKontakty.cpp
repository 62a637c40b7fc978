/*
 * Holds the contacts in memory, reads and writes them as one binary file and keeps them in name
 * order. OtevriSoubor parses the whole file into locals and replaces the current data only when
 * all of it was valid; Uloz first makes sure that the file on disk is still the one that was read.
 * Sorting and deleting move contacts, so a position is good only until the next such call, while a
 * contact's ID stays with it. Code that changes contacts sets Prepocitat, because Setrid otherwise
 * skips a mode it has already applied. The lock is recursive, so methods holding it may call each
 * other.
 */
#include "TNKontakty.h"

#include <QFile>
#include <algorithm>

#include "core/AutomatickaKopie.h"
#include "core/Binary.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/FileIO.h"
#include "core/Identita.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"

TNKontakty::TNKontakty(Kontext& k) : k_(k) {
  Inicializuj();
}

// Leaves Sloupce and the remembered file alone; Vymaz resets those too. PosledniTrideni becomes
// -1, which matches no sort mode used here, so the next Setrid(0, ...) does sort.
void TNKontakty::Inicializuj() {
  std::lock_guard lock(zamek_);
  kontakty_.clear();
  Poradi.clear();
  Zmeneno = false;
  Prepocitat = false;
  Znacka = TNString("pelimor-2");
  DalsiID = 1;
  Prilohy = 0;
  DelkaPrilohy = 0;
  Trideni = 0;
  Sestupne = false;
  PosledniTrideni = -1;
  PosledneSestupne = false;
  VybranyKontakt = -1;
  Skupiny.VytvorVychozi();
  // Other groups and other contacts: the address book starts again from all groups.
  IndexySkupin = TNIndexySkupin();
  IndexyKontaktu = TNIndexyKontaktu();
}

// With nactenySoubor_ empty, smiPrepsat has no file left to compare with.
void TNKontakty::Vymaz() {
  Inicializuj();
  Sloupce.Vymaz();
  nactenySoubor_.clear();
}

// Growing adds default contacts and zeros in Poradi, shrinking cuts from the end. DalsiID, Zmeneno
// and Prepocitat stay as they were.
bool TNKontakty::ZmenPocet(int n) {
  if (n < 0) return false;
  std::lock_guard lock(zamek_);
  kontakty_.resize(static_cast<size_t>(n));
  Poradi.resize(static_cast<size_t>(n));
  return true;
}

// The contact goes to the end, outside the name order, and neither Zmeneno nor Prepocitat is set:
// both are left to the caller.
int TNKontakty::PridejKontakt(const TNString& celeJmeno) {
  if (Pocet() >= kKapacita) return -1;
  std::lock_guard lock(zamek_);
  TNKontakt kontakt;
  kontakt.ID = DalsiID++;
  kontakt.CeleJmeno = celeJmeno;
  kontakty_.push_back(std::move(kontakt));
  // Pocet() already counts the new contact: with 3 contacts before, the entry and the returned
  // position are both 3.
  Poradi.push_back(Pocet() - 1);
  return Pocet() - 1;
}

bool TNKontakty::KontrolaKapacity() {
  if (Pocet() < kKapacita) return true;
  k_.dialogy.Zprava(
      cz("Nelze přidat další kontakty do Adresáře!\nMaximální počet kontaktů je ") +
          TNString(std::to_string(kKapacita)) +
          cz(".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu."),
      cz("Nelze přidat další kontakty"), Ikona::Informace);
  return false;
}

bool TNKontakty::VymazKontakt(int pozice) {
  if (pozice < 0 || pozice >= Pocet()) return false;
  const Odpoved o =
      k_.dialogy.Otazka(cz("Opravdu si přejete vymazat kontakt ") + (*this)[pozice].CeleJmeno + "?",
                        cz("Vymazání kontaktu"), Tlacitka::AnoNe);
  if (o != Odpoved::Ano) return false;
  {
    std::lock_guard lock(zamek_);
    (*this)[pozice].Vymazat = true;
    // Marked contacts go to the end, swapped with the last unmarked one, and are cut off.
    int konec = Pocet();
    // Going from the back, everything from konec on is already marked. With A, B, C, D and B
    // marked, konec drops from 4 to 3, B and D change places, and the cut leaves A, D, C.
    for (int i = Pocet() - 1; i >= 0; --i) {
      if (!kontakty_[static_cast<size_t>(i)].Vymazat) continue;
      --konec;
      std::swap(kontakty_[static_cast<size_t>(i)], kontakty_[static_cast<size_t>(konec)]);
    }
    kontakty_.resize(static_cast<size_t>(konec));
    Poradi.resize(static_cast<size_t>(konec));
    // The swap has broken the name order, so Setrid must not take its early return.
    Prepocitat = true;
  }
  Setrid(Trideni, Sestupne);
  Zmeneno = true;
  return true;
}

// The path of a restored backup is used exactly as given.
QString TNKontakty::skutecnaCesta(const QString& cesta, bool pamatovat) const {
  return pamatovat ? k_.slozky.SkutecnaCesta(cesta) : cesta;
}

// A missing file empties the address book; NelzeCist and Neplatny leave it as it was.
TNKontakty::Otevreni TNKontakty::OtevriSoubor(const QString& cesta, bool pamatovat) {
  const QString soubor = skutecnaCesta(cesta, pamatovat);
  if (soubor.size() <= 3 || !QFile::exists(soubor)) {
    if (k_.setup.JeZapnuto("PrvniSouborKontaktyUspesneOtevren")) {
      k_.dialogy.Zprava(
          cz("Soubor kontaktů \"") + tn(soubor) +
              cz("\" se nepodařilo otevřít!\nPříkazem menu Kontakty - Otevřít soubor... "
                 "otevřete jiný soubor.\nNyní bude vytvořena nová databáze kontaktů."),
          cz("Kontakty nelze otevřít"), Ikona::Chyba);
      // Told once; the new address book is written only when it gets something.
      k_.setup.NastavCislo("PrvniSouborKontaktyUspesneOtevren", 0, typ::Bool);
    }
    // An empty address book is nothing the user changed: closing asks nothing.
    Vymaz();
    return Otevreni::Chybi;
  }
  std::string data;
  const fileio::Stamp otisk = fileio::stampOf(soubor);  // a write from now on shows at the save
  if (!fileio::readWholeFile(soubor, data)) return Otevreni::NelzeCist;

  // Everything is read into scratch objects first: a damaged file changes nothing.
  ByteReader in(data);
  TNString znacka;
  int32_t n = 0, dalsiID = 0, prilohy = 0, delkaPriloh = 0;
  TNSkupinyKontaktu skupiny;
  TNSloupce sloupce;
  int idAplikace = 0;  // any writer's id is accepted
  if (TNCommon::NactiHlavicku(in, kHlavicka, &idAplikace) != 1) return Otevreni::Neplatny;
  // The fields must be read in the order in which Uloz writes them. A negative attachment length
  // is refused here because it is cast to size_t below.
  if (!znacka.Nacti(in, true, 8, true) || !in.u32(n) || !skupiny.Nacti(in) || !in.u32(dalsiID) ||
      !sloupce.Nacti(in) || !in.u32(prilohy) || !in.u32(delkaPriloh) ||
      (prilohy > 0 && delkaPriloh < 0)) {
    return Otevreni::Neplatny;
  }
  // With attachments, each record is followed by this many bytes, which are skipped. For 1 and 16
  // every record has 16 extra bytes; for 0 and 16 it has none.
  const size_t navic = prilohy > 0 ? static_cast<size_t>(delkaPriloh) : 0;
  // The count is tested against the smallest possible record before the vector is sized by it, so
  // a damaged count ends as Neplatny.
  if (!in.fits(n, TNKontakt::MinDelka() + navic)) return Otevreni::Neplatny;
  std::vector<TNKontakt> kontakty(static_cast<size_t>(n));
  for (TNKontakt& kontakt : kontakty) {
    if (!kontakt.Nacti(in) || !in.skip(navic)) return Otevreni::Neplatny;
  }

  // Must come before the values are moved in, since it resets the same members.
  Vymaz();
  {
    std::lock_guard lock(zamek_);
    Znacka = std::move(znacka);
    Skupiny = std::move(skupiny);
    DalsiID = dalsiID;
    Sloupce = std::move(sloupce);
    Prilohy = prilohy;
    DelkaPrilohy = delkaPriloh;
    kontakty_ = std::move(kontakty);
    Poradi.assign(kontakty_.size(), 0);
    Prepocitat = true;
  }
  Setrid(Trideni, Sestupne);
  // Makes the missing-file message possible again after it was switched off.
  k_.setup.NastavCislo("PrvniSouborKontaktyUspesneOtevren", 1, typ::Bool);
  Zmeneno = !pamatovat;
  Prepocitat = true;
  k_.setup.NastavText("SouborKontakty", pamatovat ? tn(soubor) : TNString(), typ::Str16);
  nactenySoubor_ = pamatovat ? soubor : QString();
  nactenyOtisk_ = otisk;
  return Otevreni::Otevreno;
}

// Asks only when the target is the very file that was read, still exists and has another stamp.
// Any other path, or a file deleted since, is written without a question.
bool TNKontakty::smiPrepsat(const QString& soubor) {
  if (soubor != nactenySoubor_) return true;
  const fileio::Stamp ted = fileio::stampOf(soubor);
  if (!ted.exists || ted == nactenyOtisk_) return true;
  return k_.dialogy.Otazka(
             cz("Soubor kontaktů ") + tn(soubor) +
                 cz(" byl od načtení změněn, pravděpodobně jiným programem (například importem "
                    "z příkazové řádky).\nPřejete si jej přesto přepsat? Kontakty, které v něm "
                    "mezitím přibyly, se ztratí.\n\nZvolíte-li Ne, soubor zůstane beze změny a "
                    "kontakty můžete uložit jinam příkazem Uložit jako..."),
             cz("Soubor byl změněn"), Tlacitka::AnoNe, Ikona::Varovani) == Odpoved::Ano;
}

bool TNKontakty::Uloz(const QString& cesta, bool pamatovat) {
  const QString soubor = skutecnaCesta(cesta, pamatovat);
  PrepsaniOdmitnuto = pamatovat && !smiPrepsat(soubor);
  if (PrepsaniOdmitnuto) return false;
  ByteWriter out;
  TNCommon::UlozHlavicku(out, kHlavicka, 1, identita::IDAplikace);
  Znacka.Uloz(out, true, 8, true, true);
  {
    // Held from the count to the last record, so that the number written matches the records that
    // follow.
    std::lock_guard lock(zamek_);
    out.u32(static_cast<uint32_t>(kontakty_.size()));
    Skupiny.Uloz(out);
    out.i32(DalsiID);
    Sloupce.Uloz(out);
    out.u32(0);  // no attachment bytes follow the records
    out.u32(0);
    for (const TNKontakt& kontakt : kontakty_)
      kontakt.Uloz(out);
  }
  if (soubor.size() <= 3 || !fileio::writeFileAtomic(soubor, out.data())) return false;
  if (pamatovat) {
    Zmeneno = false;
    k_.setup.NastavText("SouborKontakty", tn(soubor), typ::Str16);
    nactenySoubor_ = soubor;
    // Without a new stamp the next save would take this write for somebody else's.
    nactenyOtisk_ = fileio::stampOf(soubor);
  }
  // Runs only after a successful write, and its outcome does not change the result of Uloz.
  AutomatickaKopie(k_, soubor,
                   {"PovolitZalohovaniKontaktu", "SlozkaZalohovaniKontaktu",
                    cz("Složka pro automatické zálohování kontaktů neexistuje!\nAutomatické "
                       "zálohování bude nyní vypnuto."),
                    cz("Automatické zálohování kontaktů se nezdařilo!\nDisk může být plný nebo "
                       "nemáte dostatečná přístupová práva do složky pro zálohování.Automatické "
                       "zálohování bude nyní vypnuto.")});
  return true;
}

// Only mode 0 reorders the contacts, by full name; other modes keep their order. Poradi is then
// simply 0 to n - 1.
void TNKontakty::Setrid(int rezim, bool sestupne) {
  Trideni = rezim;
  Sestupne = sestupne;
  if (rezim == PosledniTrideni && !Prepocitat) return;
  {
    PresypaciHodiny hodiny(k_.dialogy);
    std::lock_guard lock(zamek_);
    if (rezim == 0) {
      const TNCommon& c = TNCommon::instance();
      std::stable_sort(kontakty_.begin(), kontakty_.end(),
                       [&](const TNKontakt& a, const TNKontakt& b) {
                         const int r = c.PorovnejAbecedne(a.CeleJmeno, b.CeleJmeno);
                         return sestupne ? r > 0 : r < 0;
                       });
    }
    Poradi.resize(kontakty_.size());
    for (size_t i = 0; i < Poradi.size(); ++i)
      Poradi[i] = static_cast<int32_t>(i);
  }
  PosledniTrideni = rezim;
  PosledneSestupne = sestupne;
  Prepocitat = false;
}

// The positions returned are those at the time of the scan; a later sort or deletion can shift
// them.
std::vector<InformaceNarozeniny> TNKontakty::Narozeniny(const QDate& dnes) const {
  std::lock_guard lock(zamek_);
  std::vector<InformaceNarozeniny> out;
  for (int i = 0; i < Pocet(); ++i) {
    const TNKontakt& kontakt = (*this)[i];
    if (!kontakt.Upozornovat || kontakt.DatumNarozeni.Den != dnes.day() ||
        kontakt.DatumNarozeni.Mesic != dnes.month()) {
      continue;
    }
    out.push_back({i, kontakt.CeleJmeno + cz(" má dnes narozeniny."),
                   cz("Kliknutím sem otevřete okno s informacemi o kontaktu...")});
  }
  return out;
}
