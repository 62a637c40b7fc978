// The main window's menus, toolbar and the commands they run.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "app/Program.h"
#include "contacts/SouborKontaktu.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Instalace.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/TNSloupce.h"
#include "listview/VychoziSloupce.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/Mnemoniky.h"
#include "users/ui/UpravyTextu.h"

namespace {
// Returns the action so that creating it, adding it to the menu and connecting it fit in one
// expression. The menu doesn't take ownership; the window stays the parent.
QAction* pridej(QMenu* menu, QAction* a) {
  menu->addAction(a);
  return a;
}
}  // namespace

// Creates the action as a child of the window and registers it in akce_ under its name, which is
// how the toolbar, the sidebar and the other parts of the window find it. Names must be unique: a
// second action of the same name would replace the first in the map, and Akce would no longer find
// the first.
QAction* TfrmMain::akce(const QString& jmeno, const QString& text, const QKeySequence& klavesa) {
  auto* a = new QAction(text, this);
  a->setObjectName(jmeno);
  if (!klavesa.isEmpty()) a->setShortcut(klavesa);
  akce_[jmeno] = a;
  return a;
}

// Returns nullptr for a name that was never registered. Many callers dereference the result at
// once, so they depend on the action having been created before them.
QAction* TfrmMain::Akce(const QString& jmeno) const {
  const auto it = akce_.find(jmeno);
  return it == akce_.end() ? nullptr : it->second;
}

void TfrmMain::vytvorMenu() {
  QMenuBar* m = menuBar();
  const auto u = [](const char* t) { return QString::fromUtf8(t); };

  QMenu* soubor = m->addMenu(u("Soubor"));
  connect(pridej(soubor, akce("mnuNovaDatabaze", u("Nová databáze"))), &QAction::triggered, this,
          &TfrmMain::novaDatabaze);
  connect(pridej(soubor, akce("mnuOtevrit", u("Otevřít..."), QKeySequence(Qt::CTRL | Qt::Key_O))),
          &QAction::triggered, this, &TfrmMain::otevrit);
  connect(pridej(soubor, akce("mnuUlozit", u("Uložit"), QKeySequence(Qt::CTRL | Qt::Key_S))),
          &QAction::triggered, this, &TfrmMain::ulozit);
  connect(pridej(soubor,
                 akce("mnuUlozitJako", u("Uložit jako..."), QKeySequence(Qt::CTRL | Qt::Key_D))),
          &QAction::triggered, this, &TfrmMain::ulozitJako);
  soubor->addSeparator();
  QAction* flash =
      akce("mnuFlashDisk", u("Tato instalace je umístěna na přenosném flash disku..."));
  flash->setCheckable(true);
  connect(pridej(soubor, flash), &QAction::triggered, this, &TfrmMain::flashDisk);
  connect(pridej(soubor, akce("mnuCestaDB", u("Cesta aktuálního souboru databáze..."))),
          &QAction::triggered, this, [this] { prikazy::Cesta(p_.databaze); });
  soubor->addSeparator();
  connect(pridej(soubor, akce("mnuKonec", u("Konec"))), &QAction::triggered, this, [this] {
    // A "No" here means: close without saving that file.
    if (!prikazy::UlozitZmeny(p_.databaze) ||
        !soubor_kontaktu::UlozitZmeny(p_.kontext, p_.kontakty))
      return;
    p_.databaze.NeulozeneZmeny = false;
    p_.kontakty.Zmeneno = false;
    close();
  });

  QMenu* upravy = m->addMenu(u("Úpravy"));
  // The shared edit commands act on the focused text control of this window.
  const std::tuple<const char*, const char*, QKeySequence, void (*)(QWidget*)> upravyPolozky[] = {
      {"mnuZpet", "Zpět", QKeySequence(Qt::CTRL | Qt::Key_Z), UpravyZpet},
      {"mnuKopirovat", "Kopírovat", QKeySequence(Qt::CTRL | Qt::Key_C), UpravyKopirovat},
      {"mnuVyjmout", "Vyjmout", QKeySequence(Qt::CTRL | Qt::Key_X), UpravyVyjmout},
      {"mnuVlozit", "Vložit", QKeySequence(Qt::CTRL | Qt::Key_V), UpravyVlozit},
      {"mnuOdstranit", "Odstranit", QKeySequence(Qt::CTRL | Qt::Key_Delete), UpravyOdstranit},
      {"mnuVybratVse", "Vybrat vše", QKeySequence(Qt::CTRL | Qt::Key_A), UpravyVybratVse},
      {"mnuKopirovatVse", "Kopírovat vše", QKeySequence(Qt::CTRL | Qt::Key_B), UpravyKopirovatVse},
  };
  for (const auto& [jmeno, text, klavesa, prace] : upravyPolozky) {
    QAction* a = akce(QString::fromLatin1(jmeno), u(text), klavesa);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* f = prace;
    connect(a, &QAction::triggered, this, [this, f] { f(this); });
    upravy->addAction(a);
  }

  QMenu* db = m->addMenu(u("Databáze"));
  connect(pridej(db, akce("mnuDBNovyZaznam", u("Přidat nový záznam..."), QKeySequence(Qt::Key_F2))),
          &QAction::triggered, this, [this] { pridatZaznam(0); });
  QMenu* primo = db->addMenu(u("Přidat nový záznam přímo"));
  const char* typy[] = {"Audio...", "Video...", "Kniha..."};
  for (int typ = 1; typ <= 3; ++typ) {
    QAction* a = akce(QStringLiteral("mnuDBPrimo%1").arg(typ), u(typy[typ - 1]),
                      QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
                                                   static_cast<Qt::Key>(Qt::Key_0 + typ))));
    connect(pridej(primo, a), &QAction::triggered, this, [this, typ] { pridatZaznam(typ); });
  }
  connect(pridej(db, akce("mnuDBUpravit", u("Upravit záznam / Detail..."))), &QAction::triggered,
          this, &TfrmMain::upravitZaznam);
  connect(pridej(db, akce("mnuDBDuplikovat", u("Duplikovat záznam..."))), &QAction::triggered, this,
          &TfrmMain::duplikovat);
  connect(pridej(db, akce("mnuDBVymazat", u("Vymazat záznam..."))), &QAction::triggered, this,
          &TfrmMain::vymazat);
  connect(pridej(db, akce("mnuDBObnovit", u("Obnovit vymazaný záznam..."))), &QAction::triggered,
          this, &TfrmMain::obnovit);
  db->addSeparator();
  db->addAction(akce("mnuDBPujcitVratit", u("Půjčit / Vrátit...")));
  db->addAction(akce("mnuDBPrehledPujcek", u("Přehled půjček...")));
  db->addSeparator();
  connect(pridej(db, akce("mnuDBKategorie", u("Kategorie..."))), &QAction::triggered, this,
          [this] { otevriDialog(QStringLiteral("Kategorie")); });
  connect(pridej(db, akce("mnuDBKlicovaSlova", u("Klíčová slova..."))), &QAction::triggered, this,
          [this] { otevriDialog(QStringLiteral("KlicovaSlova")); });
  db->addAction(
      akce("mnuDBVlastnosti", u("Vlastnosti..."), QKeySequence(Qt::ALT | Qt::Key_Return)));
  vytvorMenuVymeny(soubor, db);
  vytvorMenuSynchronizace(soubor);

  QMenu* zobrazit = m->addMenu(u("Zobrazit"));
  rezimy_ = new QActionGroup(this);
  const char* rezimy[][2] = {{"mnuZobrZakladni", "Základní s náhledy"},
                             {"mnuZobrBezNahledu", "Bez náhledů"},
                             {"mnuZobrPujcovna", "Půjčovna"},
                             {"mnuZobrVlastni", "Vlastní"}};
  for (int r = 0; r < 4; ++r) {
    QAction* a = akce(QString::fromLatin1(rezimy[r][0]), u(rezimy[r][1]));
    a->setCheckable(true);
    rezimy_->addAction(a);
    zobrazit->addAction(a);
    connect(a, &QAction::triggered, this, [this, r] { nastavRezimZobrazeni(r); });
  }
  zobrazit->addSeparator();
  zobrazit->addAction(akce("mnuNastaveniSloupcu", u("Sloupce...")));
  connect(Akce("mnuNastaveniSloupcu"), &QAction::triggered, this, [this] {
    otevriDialog(QStringLiteral("Sloupce"));
    ObnovSeznam();
  });
  connect(pridej(zobrazit, akce("mnuObnovitSloupce", u("Obnovit výchozí nastavení sloupců"))),
          &QAction::triggered, this, [this] {
            p_.databaze.VytvorVychoziSloupce(p_.setup.Cislo("TypZobrazeniSloupcu"));
            p_.databaze.OznacZmeny(true, true);
            ObnovSeznam();
          });
  // Sorting without the mouse: the sortable columns of the active set, the sort column
  // checked; choosing it again turns the order round, as a header click does.
  QMenu* serazeni = zobrazit->addMenu(u("Seřadit podle"));
  serazeni->setObjectName(QStringLiteral("mnuSeraditPodle"));
  connect(serazeni, &QMenu::aboutToShow, this, [this, serazeni] {
    serazeni->clear();
    const TNSloupce& s = AktivniSloupce();
    for (int i = 0, sekce = 0; i < s.Pocet(); ++i) {
      if (!s[i].Viditelny) continue;
      const int k = sekce++;
      if (!s[i].Tridici) continue;
      QAction* a = serazeni->addAction(qs(s[i].Titulek.empty() ? s[i].Popis : s[i].Titulek));
      a->setCheckable(true);
      a->setChecked(s[i].TriditPodle);
      connect(a, &QAction::triggered, this, [this, k] { priKlikuHlavicky(k); });
    }
  });
  QAction* nahled = akce("mnuZobrNahled", u("Náhled záznamu"));
  nahled->setCheckable(true);
  connect(pridej(zobrazit, nahled), &QAction::triggered, this, [this] {
    p_.setup.NastavCislo("ZobrazitNahled", p_.setup.JeZapnuto("ZobrazitNahled") ? 0 : 1, typ::Bool);
    nastavNahled();
  });
  QAction* status = akce("mnuZobrazitStavovyRadek", u("Stavový řádek"));
  status->setCheckable(true);
  connect(pridej(zobrazit, status), &QAction::triggered, this, [this] {
    p_.setup.NastavCislo("ZobrazovatStavovyRadek",
                         p_.setup.JeZapnuto("ZobrazovatStavovyRadek") ? 0 : 1, typ::Bool);
    statusBar()->setVisible(p_.setup.JeZapnuto("ZobrazovatStavovyRadek"));
    Akce("mnuZobrazitStavovyRadek")->setChecked(p_.setup.JeZapnuto("ZobrazovatStavovyRadek"));
  });
  QMenu* panel = zobrazit->addMenu(u("Boční panel"));
  const std::pair<const char*, int> pozice[] = {{"Skrýt", 0}, {"Vlevo", 4}, {"Vpravo", 2}};
  for (const auto& [text, hodnota] : pozice) {
    QAction* a = akce(
        QStringLiteral("mnuSidebar") + u(text).replace(QStringLiteral("ý"), QStringLiteral("y")),
        u(text));
    a->setCheckable(true);
    const int h = hodnota;
    connect(pridej(panel, a), &QAction::triggered, this, [this, h] {
      p_.setup.NastavCislo("PoziceSidebaru2", h, typ::U8);
      nastavSidebar(h);
    });
  }
  zobrazit->addSeparator();
  connect(pridej(zobrazit,
                 akce("mnuDalsiZalozku", u("Další záložku"), QKeySequence(Qt::CTRL | Qt::Key_Tab))),
          &QAction::triggered, this,
          [this] { zalozky_->setCurrentIndex((zalozky_->currentIndex() + 1) % 4); });
  connect(pridej(zobrazit, akce("mnuPredchoziZalozku", u("Předchozí záložku"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab))),
          &QAction::triggered, this,
          [this] { zalozky_->setCurrentIndex((zalozky_->currentIndex() + 3) % 4); });

  vytvorMenuZalohovani(m->addMenu(u("Zálohování")));

  QMenu* kontakty = m->addMenu(u("Kontakty"));
  kontakty->addAction(akce("mnuAdresar", u("Adresář kontaktů..."), QKeySequence(Qt::Key_F5)));
  kontakty->addAction(akce("mnuPridatNovyKontakt", u("Přidat nový kontakt..."),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)));
  kontakty->addAction(akce("mnuUpravitSkupiny", u("Upravit skupiny kontaktů...")));
  QMenu* souborKontaktu = kontakty->addMenu(u("Soubor kontaktů"));
  connect(pridej(souborKontaktu, akce("mnuKontaktyNovy", u("Nový..."))), &QAction::triggered, this,
          [this] { soubor_kontaktu::Novy(p_.kontext, p_.kontakty); });
  connect(pridej(souborKontaktu, akce("mnuKontaktyOtevrit", u("Otevřít..."))), &QAction::triggered,
          this, [this] { soubor_kontaktu::Otevrit(p_.kontext, p_.kontakty); });
  connect(pridej(souborKontaktu, akce("mnuKontaktyUlozit", u("Uložit"))), &QAction::triggered, this,
          [this] { soubor_kontaktu::Ulozit(p_.kontext, p_.kontakty); });
  connect(pridej(souborKontaktu, akce("mnuKontaktyUlozitJako", u("Uložit jako..."))),
          &QAction::triggered, this,
          [this] { soubor_kontaktu::UlozitJako(p_.kontext, p_.kontakty); });
  connect(
      pridej(souborKontaktu, akce("mnuKontaktyCesta", u("Cesta aktuálního souboru kontaktů..."))),
      &QAction::triggered, this, [this] { soubor_kontaktu::Cesta(p_.kontext); });

  QMenu* nastaveni = m->addMenu(u("Nastavení"));
  nastaveni->addAction(
      akce("mnuPrihlasit", u("Odhlásit / Přihlásit uživatele..."), QKeySequence(Qt::Key_F9)));
  nastaveni->addAction(akce("mnuProxy", u("Proxy server...")));
  nastaveni->addAction(akce("mnuOnlineSluzby", u("Online služby...")));
  nastaveni->addAction(akce("mnuPovolitZvuk", u("Povolit zvuk")));
  QAction* aktualizace =
      akce("mnuPovolitAutomatickouAktualizaci", u("Povolit automatickou aktualizaci"));
  aktualizace->setCheckable(true);
  nastaveni->addAction(aktualizace);
  connect(aktualizace, &QAction::triggered, this,
          &TfrmMain::mnuPovolitAutomatickouAktualizaciClick);
  // The package manager updates an installed program: automatic update stays off there
  // whatever the setting says (instalace::AutomatickaAktualizaceMozna), and the item
  // tells why.
  if (!instalace::AutomatickaAktualizaceMozna(p_.slozky.SlozkaProgramu())) {
    aktualizace->setToolTip(u("Tuto instalaci aktualizuje správce balíčků systému."));
    aktualizace->setStatusTip(aktualizace->toolTip());
    aktualizace->setEnabled(false);
    nastaveni->setToolTipsVisible(true);
  }
  QAction* odkaz = akce("mnuZobrDoporucit", u("Zobrazovat odkaz Doporučit program známému"));
  odkaz->setCheckable(true);
  connect(pridej(nastaveni, odkaz), &QAction::triggered, this, [this](bool zapnuto) {
    p_.setup.NastavCislo("ZobrazovatOdkazDoporucitProgramZnamemu", zapnuto ? 1 : 0, typ::Bool);
    doporucit_->setVisible(zapnuto);
  });

  QMenu* napoveda = m->addMenu(u("Nápověda"));
  napoveda->addAction(akce("mnuPrirucka", u("Uživatelská příručka...")));
  connect(pridej(napoveda, akce("mnuHomepage", u("Domovská www stránka programu..."),
                                QKeySequence(Qt::CTRL | Qt::Key_H))),
          &QAction::triggered, this,
          [this] { p_.web.OtevriWeb(p_.setup.Text("Homepage"), true, true); });
  connect(pridej(napoveda, akce("mnuKontaktNaVyrobce", u("Kontakt na výrobce programu..."))),
          &QAction::triggered, this, [this] { otevriDialog(QStringLiteral("KontaktNaVyrobce")); });
  connect(pridej(napoveda,
                 akce("mnuOProgramu", u("O programu..."), QKeySequence(Qt::SHIFT | Qt::Key_F1))),
          &QAction::triggered, this, [this] { otevriDialog(QStringLiteral("OProgramu")); });
  connect(pridej(napoveda, akce("mnuDoporucit", u("Doporučit program známému..."))),
          &QAction::triggered, this, [this] { otevriDialog(QStringLiteral("DoporucitProgram")); });

  popupSeznam_ = new QMenu(this);
  popupSeznam_->addAction(Akce("mnuDBNovyZaznam"));
  popupSeznam_->addAction(Akce("mnuDBUpravit"));
  popupSeznam_->addAction(Akce("mnuDBDuplikovat"));
  popupSeznam_->addAction(Akce("mnuDBVymazat"));
  popupSeznam_->addAction(Akce("mnuDBObnovit"));
  popupSeznam_->addSeparator();
  popupSeznam_->addAction(Akce("mnuDBPujcitVratit"));
}

void TfrmMain::vytvorNastroje() {
  QToolBar* t = addToolBar(QStringLiteral("Panel nástrojů"));
  t->setObjectName(QStringLiteral("pFast"));
  t->setMovable(false);
  t->setFixedHeight(32);
  barvy::Styl(t, [](const barvy::Barvy& b) {
    return QStringLiteral(
               "QToolBar { background-color: %1; border: none; border-top: 2px solid %2; "
               "spacing: 2px; } QToolButton { color: %3; padding: 2px; } "
               "QToolButton:hover { color: %4; background: %5; }")
        .arg(barvy::Css(b.lista), barvy::Css(b.listaCara), barvy::Css(b.tlacitkoText),
             barvy::Css(b.najetiText), barvy::Css(b.najeti));
  });
  t->setIconSize(QSize(16, 16));
  t->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Icon buttons of 24 x 24; the three wide ones show their caption beside the icon
  // and grow when the font needs more room.
  const auto siroke = [t](QAction* a, int sirka) {
    if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(a))) {
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      b->setMinimumSize(sirka, 24);
      b->setMaximumSize(QWIDGETSIZE_MAX, 24);
    }
  };
  const auto tlacitko = [&](const char* text, const char* napoveda, QAction* cil) {
    QAction* a = t->addAction(cil->icon(), QString::fromUtf8(text));
    a->setToolTip(QString::fromUtf8(napoveda));
    connect(a, &QAction::triggered, cil, &QAction::trigger);
    if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(a))) b->setFixedSize(24, 24);
    return a;
  };
  tlacitko("Nový", "Nový soubor databáze", Akce("mnuNovaDatabaze"));
  tlacitko("Otevřít", "Otevřít soubor databáze", Akce("mnuOtevrit"));
  tlacitko("Uložit", "Uložit soubor databáze", Akce("mnuUlozit"));
  t->addSeparator();
  tlacitko("Kopírovat", "Kopírovat", Akce("mnuKopirovat"));
  tlacitko("Vyjmout", "Vyjmout", Akce("mnuVyjmout"));
  tlacitko("Vložit", "Vložit", Akce("mnuVlozit"));
  tlacitko("Odstranit", "Odstranit", Akce("mnuOdstranit"));
  t->addSeparator();
  siroke(tlacitko("Nový záznam", "Přidat nový záznam do databáze", Akce("mnuDBNovyZaznam")), 100);
  siroke(tlacitko("Adresář kontaktů", "Otevít Adresář kontaktů", Akce("mnuAdresar")), 116);
  siroke(tlacitko("Synchronizovat", "Synchronizovat sbírku se serverem", Akce("mnuSynchronizovat")),
         110);
  t->addSeparator();
  QAction* napoveda = t->addAction(Akce("mnuPrirucka")->icon(), QStringLiteral("Nápověda"));
  napoveda->setToolTip(QStringLiteral("Uživatelská příručka"));
  siroke(napoveda, 84);
}

void TfrmMain::NastavDialogy(OtevritDialog otevrit, std::function<bool(const QString&)> existuje) {
  otevritDialog_ = std::move(otevrit);
  dialogExistuje_ = std::move(existuje);
  // Commands whose dialog is not part of this build stay disabled.
  const std::pair<const char*, const char*> zavisle[] = {
      {"mnuNastaveniSloupcu", "Sloupce"},
      {"mnuOProgramu", "OProgramu"},
      {"mnuKontaktNaVyrobce", "KontaktNaVyrobce"},
      {"mnuDBKategorie", "Kategorie"},
      {"mnuDBKlicovaSlova", "KlicovaSlova"},
      {"mnuDBVlastnosti", "VlastnostiDatabaze"},
      {"mnuDBPujcitVratit", "Pujcka"},
      {"mnuDBPrehledPujcek", "Pujcky"},
      {"mnuAdresar", "Adresar"},
      {"mnuPridatNovyKontakt", "NovyKontakt"},
      {"mnuUpravitSkupiny", "SkupinyKontaktu"},
      {"mnuPrihlasit", "Login"},
      {"mnuProxy", "Proxy"},
      {"mnuOnlineSluzby", "OnlineSluzby"},
      {"mnuDoporucit", "DoporucitProgram"},
      {"mnuDBNovyZaznam", "ZaznamAudioVideoKniha"},
      {"mnuDBUpravit", "ZaznamAudioVideoKniha"},
  };
  for (const auto& [jmeno, druh] : zavisle) {
    if (QAction* a = Akce(jmeno))
      a->setEnabled(dialogExistuje_ && dialogExistuje_(QString::fromLatin1(druh)));
  }
  Akce("mnuPrirucka")->setEnabled(false);
  for (int typ = 1; typ <= 3; ++typ)
    Akce(QStringLiteral("mnuDBPrimo%1").arg(typ))->setEnabled(Akce("mnuDBNovyZaznam")->isEnabled());
  for (int i = 0; i < 3; ++i)
    navigace_[static_cast<size_t>(i)]->setEnabled(Akce("mnuDBNovyZaznam")->isEnabled());
}

bool TfrmMain::otevriDialog(const QString& druh, int index, int varianta) {
  if (!otevritDialog_ || (dialogExistuje_ && !dialogExistuje_(druh))) return false;
  // The dialogs that change the database, refused in one place while it is read-only.
  static const QStringList meni = {QStringLiteral("PridatZaznam"),
                                   QStringLiteral("ZaznamAudioVideoKniha"),
                                   QStringLiteral("Kategorie"),
                                   QStringLiteral("KlicovaSlova"),
                                   QStringLiteral("Pujcka"),
                                   QStringLiteral("Pujcky"),
                                   QStringLiteral("VlastnostiDatabaze")};
  if (meni.contains(druh) && !prikazy::LzeMenit(p_.databaze)) return false;
  return otevritDialog_(druh, index, varianta);
}

// Common end of the commands that report whether they changed anything; without a change the list
// isn't rebuilt.
void TfrmMain::po(bool zmena) {
  if (zmena) ObnovSeznam();
}

// Capacity is checked before the user is asked anything, so a full database ends the command at
// once.
void TfrmMain::pridatZaznam(int typ) {
  if (!prikazy::KontrolaKapacity(p_.databaze)) return;
  if (typ == 0) {
    // The dialog hands back its choice through VybranyTypZaznamu. It is cleared first, so if the
    // dialog is cancelled or can't be opened the type stays 0 and otevriEditor returns without
    // doing anything, instead of reusing the previous choice.
    p_.VybranyTypZaznamu = 0;
    otevriDialog(QStringLiteral("PridatZaznam"));
    typ = p_.VybranyTypZaznamu;
  }
  otevriEditor(typ, -1);
}

// A row of the list isn't an index into the database, so ZaznamRadku translates it; a negative
// result means there is no record to edit. The type comes from the record itself.
void TfrmMain::upravitZaznam() {
  const int i = prikazy::ZaznamRadku(p_.databaze, seznam_->AktualniRadek());
  if (i < 0) return;
  otevriEditor(p_.databaze[i].Typ, i);
}

// Shared by adding, with index -1, and editing, with the record's index. Types outside 1 to 3 are
// ignored, which is how a choice that wasn't made ends.
void TfrmMain::otevriEditor(int typ, int index) {
  if (typ < 1 || typ > 3) return;
  // The editor reports its result through these two fields. They are reset before it opens, so a
  // result left by an earlier edit can't be taken for this one.
  p_.ZaznamUlozen = false;
  p_.UlozenyZaznam = -1;
  if (!otevriDialog(QStringLiteral("ZaznamAudioVideoKniha"), index, typ) || !p_.ZaznamUlozen)
    return;
  seznam_->ZahodObrazky();  // the record's covers may have changed
  ObnovSeznam();
  // Selected only after the list has been rebuilt. The index comes from the editor because a new
  // record had none when it was opened.
  vyberZaznam(p_.UlozenyZaznam);
}

// Like vymazat and obnovit below, works on the whole selection, unlike upravitZaznam, which takes
// only the current row. The command's result decides through po whether the list is refreshed.
void TfrmMain::duplikovat() {
  po(prikazy::Duplikovat(p_.databaze, seznam_->Vyber()));
}
void TfrmMain::vymazat() {
  po(prikazy::Vymazat(p_.databaze, seznam_->Vyber()));
}
void TfrmMain::obnovit() {
  po(prikazy::Obnovit(p_.databaze, seznam_->Vyber()));
}

// When the command returns false, everything stays as it was. Otherwise the images of the former
// database are dropped before the list is rebuilt, so they can't appear beside the new records.
void TfrmMain::novaDatabaze() {
  if (!prikazy::NovaDatabaze(p_.databaze)) return;
  seznam_->ZahodObrazky();
  ObnovSeznam();
  otevriDialog(QStringLiteral("VlastnostiDatabaze"));
}

void TfrmMain::otevrit() {
  if (!prikazy::Otevrit(p_.databaze)) return;
  seznam_->ZahodObrazky();
  // The first tab is made current before the refresh, so the list is rebuilt for that tab and not
  // for the one used with the previous file.
  zalozky_->setCurrentIndex(0);
  ObnovSeznam();
  zkontrolujHeslo();
}

void TfrmMain::ulozit() {
  prikazy::Ulozit(p_.databaze);
  ZobrazSouhrn();
  NastavTitulky();  // saved elsewhere, a read-only database is the new file's
  poUlozeni();
}

void TfrmMain::ulozitJako() {
  prikazy::UlozitJako(p_.databaze);
  ZobrazSouhrn();
  NastavTitulky();
}

void TfrmMain::flashDisk() {
  p_.PrepniRezimUkladani();
  // Qt has already toggled the check mark on the click. It is set again from the mode actually in
  // force, so a switch that didn't take place leaves the mark correct.
  Akce("mnuFlashDisk")->setChecked(p_.slozky.Rezim() == FlashDisk);
}
