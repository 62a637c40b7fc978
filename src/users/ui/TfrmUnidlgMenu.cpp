// The menu bar of the dialog window; only the address book shows it.
#include <QMenuBar>

#include "TfrmUnidlg.h"
#include "app/Program.h"

namespace {

// No pointer to the item is kept in the window, so the object name is the handle by which other
// code can find it below the menu.
QAction* polozka(QMenu* m, const char* jmeno, const QString& text) {
  QAction* a = m->addAction(text);
  a->setObjectName(QString::fromLatin1(jmeno));
  return a;
}

}  // namespace

// Called once from the constructor, when neither the page nor the popup menu exists yet. The
// handlers therefore look at the window's state when they are triggered, not here.
void TfrmUnidlg::vytvorMenu() {
  menuSoubor_ = JvMainMenu1->addMenu(QStringLiteral("Soubor"));
  // Goes through close and closeEvent, so this item is subject to the same closing steps as the
  // title bar button.
  connect(polozka(menuSoubor_, "mnuKonec", QStringLiteral("Zavřít toto okno")), &QAction::triggered,
          this, &TfrmUnidlg::mnuKonecClick);

  menuUpravy_ = JvMainMenu1->addMenu(QStringLiteral("Úpravy"));
  // The editing commands act on the control that holds the focus in this window, whichever page is
  // shown.
  connect(polozka(menuUpravy_, "mnuZpet", QStringLiteral("Zpět")), &QAction::triggered, this,
          &TfrmUnidlg::mnuZpetClick);
  menuUpravy_->addSeparator();
  connect(polozka(menuUpravy_, "mnuKopirovat", QStringLiteral("Kopírovat")), &QAction::triggered,
          this, &TfrmUnidlg::mnuKopirovatClick);
  connect(polozka(menuUpravy_, "mnuVyjmout", QStringLiteral("Vyjmout")), &QAction::triggered, this,
          &TfrmUnidlg::mnuVyjmoutClick);
  connect(polozka(menuUpravy_, "mnuVlozit", QStringLiteral("Vložit")), &QAction::triggered, this,
          &TfrmUnidlg::mnuVlozitClick);
  connect(polozka(menuUpravy_, "mnuOdstranit", QStringLiteral("Odstranit")), &QAction::triggered,
          this, &TfrmUnidlg::mnuOdstranitClick);
  menuUpravy_->addSeparator();
  connect(polozka(menuUpravy_, "mnuVybratVse", QStringLiteral("Vybrat vše")), &QAction::triggered,
          this, &TfrmUnidlg::mnuVybratVseClick);
  connect(polozka(menuUpravy_, "mnuKopirovatVse", QStringLiteral("Kopírovat vše")),
          &QAction::triggered, this, &TfrmUnidlg::mnuKopirovatVseClick);

  // The address book connects its own commands to these items.
  menuKontakty_ = JvMainMenu1->addMenu(QStringLiteral("Kontakty"));
  polozka(menuKontakty_, "mnuVybratKontakt", QStringLiteral("Vybrat tento kontakt"));
  polozka(menuKontakty_, "mnuNovyKontakt", QStringLiteral("Přidat nový kontakt..."));
  polozka(menuKontakty_, "mnuUpravitKontakt", QStringLiteral("Upravit kontakt / Detail..."));
  polozka(menuKontakty_, "mnuVymazatKontakt", QStringLiteral("Vymazat kontakt"));

  menuNapoveda_ = JvMainMenu1->addMenu(QStringLiteral("Nápověda"));
  polozka(menuNapoveda_, "mnuPrirucka", QStringLiteral("Uživatelská příručka..."));
  menuNapoveda_->addSeparator();
  connect(polozka(menuNapoveda_, "mnuOProgramu", QStringLiteral("O programu...")),
          &QAction::triggered, this, [this] {
            // Keeps the dialog from opening a second copy of itself on top.
            if (TypDialogu != QLatin1String("OProgramu"))
              UniDialog(QStringLiteral("OProgramu"), 0, 0);
          });
  connect(polozka(menuNapoveda_, "mnuKontaktNaVyrobce",
                  QStringLiteral("Kontakt na výrobce programu...")),
          &QAction::triggered, this,
          [this] { UniDialog(QStringLiteral("KontaktNaVyrobce"), 0, 0); });
  connect(polozka(menuNapoveda_, "mnuHomepage", QStringLiteral("Domovská www stránka...")),
          &QAction::triggered, this, [this] { otevriStranku(false); });
  connect(polozka(menuNapoveda_, "mnuForum", QStringLiteral("Diskusní fórum...")),
          &QAction::triggered, this, [this] { otevriStranku(true); });

  // Menus are switched off one by one as well as the bar, and NastavMenu undoes both for
  // "Adresar". While the bar is hidden, AktivujDialog adds no height for it.
  for (QMenu* m : {menuSoubor_, menuUpravy_, menuKontakty_, menuNapoveda_})
    NastavJednuPolozkuMenu(m->menuAction(), false);
  JvMainMenu1->hide();
}

void TfrmUnidlg::otevriStranku(bool forum) {
  // The base address comes from the settings, so both items follow a change there. The forum
  // suffix brings its own slash, so the setting is expected to end without one.
  TNString adresa = program().setup.Text("Homepage");
  if (forum) adresa += "/forum";
  program().web.OtevriWeb(adresa, true, true);
}
