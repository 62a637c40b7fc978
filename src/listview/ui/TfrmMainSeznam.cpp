// The main window's record list: tabs, header, filters, selection, preview, status
// summary and the search requests.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/SestaveniSeznamu.h"
#include "listview/THledani.h"
#include "listview/ui/HlavickaSeznamu.h"
#include "listview/ui/NahledZaznamu.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "users/ui/Mnemoniky.h"

namespace {
// Indexed by the tab number, 0 to 3, so the order must match the tabs; ZobrazZalozku puts the
// entry before the database name.
constexpr const char* kPredpony[] = {"", "[Seznam přání] ", "[Smazané] ", "[Hledání] "};
}

// The clamp lets a stored value outside 0 to 3 still pick an existing column set. The result is a
// reference into the database object, so sorting and width changes made by callers stay there.
TNSloupce& TfrmMain::AktivniSloupce() {
  const int rezim = std::clamp(p_.setup.Cislo("TypZobrazeniSloupcu"), 0, 3);
  return p_.databaze.Sloupce[static_cast<size_t>(rezim)];
}

// An unknown mode falls back to 0, whereas AktivniSloupce clamps: 7 becomes 0 here but would read
// as 3 there. The mode is stored first because ObnovSeznam reads it back through AktivniSloupce.
void TfrmMain::nastavRezimZobrazeni(int rezim) {
  if (rezim < 0 || rezim > 3) rezim = 0;
  p_.setup.NastavCislo("TypZobrazeniSloupcu", rezim, typ::U8);
  const char* jmena[] = {"mnuZobrZakladni", "mnuZobrBezNahledu", "mnuZobrPujcovna",
                         "mnuZobrVlastni"};
  Akce(jmena[rezim])->setChecked(true);
  // Another layout may sort by another column: every tab is sorted again.
  p_.databaze.OznacZmeny(true, false);
  ObnovSeznam();
}

// Rebuilds everything from the active columns. They are stretched to the header's width before the
// header and the list receive them, so both work with the same widths. The tab comes from the
// setup value, which ZobrazZalozku writes, and not from the tab bar.
void TfrmMain::ObnovSeznam() {
  TNSloupce& s = AktivniSloupce();
  s.RoztahniSloupec(hlavicka_->width());
  hlavicka_->Nastav(s.NastavHlavicku());
  seznam_->NastavSloupce(&s);
  ZobrazZalozku(std::clamp(p_.setup.Cislo("ZalozkaMediaListu"), 0, 3));
  ZobrazPoTerminu();
  NastavTitulky();  // another database may be open now, perhaps read-only
}

void TfrmMain::ZobrazZalozku(int zalozka) {
  TNMediaList& db = p_.databaze;
  p_.setup.NastavCislo("ZalozkaMediaListu", zalozka, typ::U8);
  if (zalozky_->currentIndex() != zalozka) {
    // setCurrentIndex emits its signal before it returns; the flag is up only during that call, so
    // that a handler can tell this change from the user's click.
    zmenaZalozkySvou_ = true;
    zalozky_->setCurrentIndex(zalozka);
    zmenaZalozkySvou_ = false;
  }
  nadpis_->setText(QString::fromUtf8(kPredpony[zalozka]) + qs(db.NazevDatabaze));
  // Set before SestavSeznam, which receives no tab number of its own.
  db.Zalozka = zalozka;
  seznam::SestavSeznam(db, AktivniSloupce(), p_.dialogy);
  seznam_->NastavSloupce(&AktivniSloupce());
  seznam_->NastavVyskuRadku(seznam_->SpocitejVyskuRadku());
  seznam_->Obnov();
  const TNFiltr& f = db.Filtry[static_cast<size_t>(zalozka)];
  const int pocet = seznam_->PocetRadku();
  // Restores the tab's remembered place. A negative row means none, so the list starts at the top.
  // A row past the end falls back to the last one: with row 12 remembered and 10 rows left, row 9
  // is selected and the list scrolls to its end.
  if (f.VybranyRadek < 0) {
    seznam_->VyberRadek(0);
    seznam_->NastavPrvniRadek(0);
  } else if (f.VybranyRadek < pocet) {
    seznam_->VyberRadek(f.VybranyRadek);
    seznam_->NastavPrvniRadek(f.PrvniRadek);
  } else {
    seznam_->VyberRadek(pocet - 1);
    seznam_->NastavPrvniRadek(pocet - seznam_->RadkuNaStranku());
  }
  // Writes the selection really reached back into the filter, then refreshes the commands, the
  // preview and the summary.
  priKliku();
}

// Stores the selected row and the scroll position in the current tab's filter, where ZobrazZalozku
// finds them when the tab is shown again.
void TfrmMain::priKliku() {
  TNMediaList& db = p_.databaze;
  if (db.Zalozka >= 0 && db.Zalozka <= 3) {
    TNFiltr& f = db.Filtry[static_cast<size_t>(db.Zalozka)];
    f.VybranyRadek = seznam_->AktualniRadek();
    f.PrvniRadek = seznam_->PrvniRadek();
  }
  NastavStavPrikazu();
  ObnovNahled();
  ZobrazSouhrn();
}

// `index` is the record's place in the database, while the list needs its position among the tab's
// filtered and sorted entries, so the entry is searched for.
void TfrmMain::vyberZaznam(int index) {
  const TNMediaList& db = p_.databaze;
  if (index < 0 || db.Zalozka < 0 || db.Zalozka > 3) return;
  const TNFiltr& f = db.Filtry[static_cast<size_t>(db.Zalozka)];
  const auto it = std::find_if(f.Polozky.begin(), f.Polozky.end(),
                               [index](const TNJedenFiltr& e) { return e.Index == index; });
  if (it == f.Polozky.end()) return;  // the record does not belong to this tab
  const int radek = static_cast<int>(it - f.Polozky.begin());
  seznam_->VyberRadek(radek);
  const int prvni = seznam_->PrvniRadek();
  const int naStranku = seznam_->RadkuNaStranku();
  // Scrolls only when the row is off the page, and then puts it near the middle: with 20 rows a
  // page starting at 0, row 50 makes 40 the first row, and row 25 makes it 15.
  if (radek < prvni || radek >= prvni + naStranku)
    seznam_->NastavPrvniRadek(std::max(0, radek - naStranku / 2));
  priKliku();
}

// A press beside the rows forgets the tab's selection and sets BezVyberu, which priDvojkliku
// reads: a double click on empty space then adds a record instead of editing one. A press on a row
// only clears the flag.
void TfrmMain::priStiskuMysi(bool mimoRadky) {
  TNMediaList& db = p_.databaze;
  if (db.Zalozka < 0 || db.Zalozka > 3) return;
  TNFiltr& f = db.Filtry[static_cast<size_t>(db.Zalozka)];
  f.BezVyberu = mimoRadky;
  if (mimoRadky) {
    f.VybranyRadek = -1;
    f.PrvniRadek = -1;
  }
}

void TfrmMain::priDvojkliku() {
  const TNFiltr& f = p_.databaze.Filtry[static_cast<size_t>(std::clamp(p_.databaze.Zalozka, 0, 3))];
  if (f.VybranyRadek < 0 || f.BezVyberu) {
    Akce("mnuDBNovyZaznam")->trigger();
  } else {
    Akce("mnuDBUpravit")->trigger();
  }
}

void TfrmMain::priKlikuHlavicky(int sekce) {
  if (!AktivniSloupce().KlikNaHlavicku(sekce)) return;
  p_.databaze.OznacZmeny(true, false);  // the order changes, the data do not
  ObnovSeznam();
}

// Only widths change here, so the header is refilled and the viewport repainted without building
// the rows again.
void TfrmMain::priRoztazeniHlavicky(int sirka) {
  TNSloupce& s = AktivniSloupce();
  s.RoztahniSloupec(sirka);
  hlavicka_->Nastav(s.NastavHlavicku());
  seznam_->viewport()->update();
}

// Here the widths travel from the header into the columns. The flags are the reverse of those for
// a header click: the row order stays valid.
void TfrmMain::priZmeneSirek() {
  AktivniSloupce().PrevezmiSirky(hlavicka_->Sirky());
  p_.databaze.OznacZmeny(false, true);
  seznam_->viewport()->update();
}

void TfrmMain::priZmeneFiltru() {
  TNFiltr& f = p_.databaze.Filtry[static_cast<size_t>(std::clamp(p_.databaze.Zalozka, 0, 3))];
  // Index 0, or -1 when nothing is selected, lets all three kinds through; 1, 2 and 3 leave one
  // each, so 2 keeps only Video.
  const int i = filtr_->currentIndex();
  f.Audio = i <= 0 || i == 1;
  f.Video = i <= 0 || i == 2;
  f.Knihy = i <= 0 || i == 3;
  // Marks the tab's entries as outdated before ZobrazZalozku has them built.
  f.Neplatny = true;
  ZobrazZalozku(p_.databaze.Zalozka);
}

void TfrmMain::priZmeneFiltruPujcenych() {
  TNFiltr& f = p_.databaze.Filtry[static_cast<size_t>(std::clamp(p_.databaze.Zalozka, 0, 3))];
  f.FiltrPujcene = filtrPujcene_->currentIndex();
  f.Neplatny = true;
  ZobrazZalozku(p_.databaze.Zalozka);
}

void TfrmMain::zrusitFiltr() {
  filtr_->setCurrentIndex(0);
  filtrPujcene_->setCurrentIndex(0);
  TNFiltr& f = p_.databaze.Filtry[static_cast<size_t>(std::clamp(p_.databaze.Zalozka, 0, 3))];
  // The fields are set directly too, because setCurrentIndex emits no change signal when a box
  // already stands at 0.
  f.Audio = f.Video = f.Knihy = true;
  f.FiltrPujcene = 0;
  f.Neplatny = true;
  ZobrazZalozku(p_.databaze.Zalozka);
}

void TfrmMain::ObnovNahled() {
  const bool zobrazit = p_.setup.JeZapnuto("ZobrazitNahled");
  nahled_->setVisible(zobrazit);
  // A row number must be translated to a record index first. Without a usable record, or with the
  // preview hidden, `z` is null and the button keeps its neutral text.
  const int i = prikazy::ZaznamRadku(p_.databaze, seznam_->AktualniRadek());
  const TNMediaItem* z =
      zobrazit && i >= 0 && seznam_->PocetRadku() > 0 ? &p_.databaze[i] : nullptr;
  nahled_->Zobraz(z);
  QString tlacitko = QStringLiteral("Půjčit / Vrátit");
  // The range test guards the index into `druhy`; a lent record of Typ 2 gives "Vrátit video".
  if (z != nullptr && z->Typ >= 1 && z->Typ <= 3) {
    const char* druhy[] = {"audio", "video", "knihu"};
    tlacitko = (z->Pujceno ? QStringLiteral("Vrátit ") : QStringLiteral("Půjčit ")) +
               QString::fromUtf8(druhy[z->Typ - 1]);
  }
  mnemoniky::ZmenText(navigace_[4], tlacitko);
  mnemoniky::ZmenText(Akce("mnuDBPujcitVratit"), tlacitko + QStringLiteral("..."));
}

void TfrmMain::NastavStavPrikazu() {
  const bool zaznam = prikazy::ZaznamRadku(p_.databaze, seznam_->AktualniRadek()) >= 0;
  // The enabled state of the new-record command stands for the editor being available, so it must
  // be settled before this runs.
  const bool editor = Akce("mnuDBNovyZaznam")->isEnabled();
  navigace_[3]->setEnabled(zaznam && editor);
  Akce("mnuDBUpravit")->setEnabled(zaznam && editor);
  Akce("mnuDBVymazat")->setEnabled(zaznam);
  Akce("mnuDBDuplikovat")->setEnabled(zaznam);
  Akce("mnuDBObnovit")->setEnabled(p_.databaze.Zalozka == 2);
  // An unset callback counts as a missing dialog and is not called.
  const bool pujcky = dialogExistuje_ && dialogExistuje_(QStringLiteral("Pujcka"));
  navigace_[4]->setEnabled(zaznam && pujcky);
  Akce("mnuDBPujcitVratit")->setEnabled(zaznam && pujcky);
}

void TfrmMain::ZobrazSouhrn() {
  const TNMediaList& db = p_.databaze;
  const int polozek = db.Filtry[static_cast<size_t>(std::clamp(db.Zalozka, 0, 3))].Pocet();
  // The first number counts the tab's filtered entries, the third the whole database. The file
  // name is filled in last, so a "%1" inside it is not replaced by a later argument.
  NastavStatusText(QStringLiteral("Položek: %1 | Označených: %2 | Celkem: %3 | Soubor: %4")
                       .arg(polozek)
                       .arg(seznam_->PocetVybranych())
                       .arg(db.Pocet())
                       .arg(QFileInfo(qs(db.CestaSouboru)).fileName()));
}

void TfrmMain::NastavStatusText(const QString& text) {
  statusText_->setText(text);
}

void TfrmMain::umistiProgres() {
  // Leaves 20 pixels on either side, so a list 300 wide gives a bar of 260; below 40 the width
  // stops at 0.
  progres_->setGeometry(20, 20, std::max(seznam_->width() - 40, 0), 16);
  progres_->setFixedWidth(std::max(seznam_->width() - 40, 0));
  progres_->show();
  progres_->raise();
}

void TfrmMain::SpustHledani() {
  if (hledat_->text().size() < 2) {
    p_.dialogy.Chyba(cz("Pro hledání zadejte nejméně dva znaky!"));
    hledat_->setFocus();
    return;
  }
  zalozky_->setCurrentIndex(3);
  p_.databaze.HledaniAktivni = false;
  // Must come before the request, which goes through hledani_.
  zajistiHledani();
  hledani_->Pozadej(cp1250::fromQString(hledat_->text()), kdeHledat_->currentIndex());
}
