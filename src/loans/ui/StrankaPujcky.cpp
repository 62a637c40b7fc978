/*
 * Builds the loans page and keeps its header, list, buttons and status line in step with
 * program_.pujcky, which holds the column set, the overdue switch and the filter. A handler that
 * changes what is shown updates that shared state first and then calls ZobrazPujcky, which
 * rebuilds the filtered list and refreshes the widgets from it. ZobrazPujcky ends in priKliku, the
 * same step that follows a change of selection, so the filter's remembered rows, the buttons and
 * the status are refreshed in one place. Changes of column width skip the rebuild and only
 * repaint.
 */
#include "StrankaPujcky.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "SeznamPujcek.h"
#include "app/Program.h"
#include "core/Dialogy.h"
#include "listview/VychoziSloupce.h"
#include "listview/ui/HlavickaSeznamu.h"
#include "loans/Pujcovani.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/StrankaSloupce.h"
#include "users/ui/TfrmUnidlg.h"

namespace {

QPushButton* plocheTlacitko(const char* jmeno, const QString& text, QWidget* rodic) {
  auto* b = new QPushButton(text, rodic);
  b->setObjectName(QString::fromLatin1(jmeno));
  b->setFlat(true);
  // A push button inside a QDialog is auto-default unless told otherwise, and Enter could then
  // press it while the focus is elsewhere.
  b->setAutoDefault(false);
  barvy::Styl(b, [](const barvy::Barvy& c) {
    return QStringLiteral(
               "QPushButton { font-weight: bold; padding: 3px 10px; border: none; color: %1; } "
               "QPushButton:hover { color: %2; background: %3; } "
               "QPushButton:focus { border: 1px dotted %4; } "
               "QPushButton:disabled { color: %5; }")
        .arg(barvy::Css(c.tlacitkoText), barvy::Css(c.najetiText), barvy::Css(c.najeti),
             barvy::Css(c.nadpis), barvy::Css(c.zakazano));
  });
  return b;
}

}  // namespace

StrankaPujcky::StrankaPujcky(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  setObjectName(QStringLiteral("pPujcky"));
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(0, 0, 0, 0);
  sloupec->setSpacing(0);

  auto* lista = new QWidget(this);
  // The style sheet below selects the bar by this object name, so the two must change together;
  // without the selector the background would spread to the child widgets.
  lista->setObjectName(QStringLiteral("p17Nastroje"));
  lista->setFixedHeight(30);
  barvy::Styl(lista, [](const barvy::Barvy& b) {
    return QStringLiteral("#p17Nastroje { background: %1; } QCheckBox { color: %2; }")
        .arg(barvy::Css(b.lista), barvy::Css(b.text));
  });
  auto* ll = new QHBoxLayout(lista);
  ll->setContentsMargins(4, 2, 8, 2);
  btn17Upravit = plocheTlacitko("btn17Upravit", QStringLiteral("Upravit půjčku"), lista);
  btn17Vymazat = plocheTlacitko("btn17Vymazat", QStringLiteral("Vymazat půjčku"), lista);
  check17PoTerminu = new QCheckBox(QStringLiteral("Jen po termínu"), lista);
  check17PoTerminu->setObjectName(QStringLiteral("check17PoTerminu"));
  check17PoTerminu->setToolTip(
      QStringLiteral("Zobrazí jen nevrácené půjčky, jejichž termín vrácení už uplynul"));
  btn17Sloupce = plocheTlacitko("btn17Sloupce", QStringLiteral("Sloupce..."), lista);
  btn17Sloupce->setToolTip(QStringLiteral("Zobrazené sloupce, jejich pořadí a šířka"));
  ll->addWidget(btn17Upravit);
  ll->addWidget(btn17Vymazat);
  ll->addWidget(btn17Sloupce);
  ll->addStretch(1);
  ll->addWidget(check17PoTerminu);
  sloupec->addWidget(lista);

  header17Pujcky = new HlavickaSeznamu(this);
  header17Pujcky->setObjectName(QStringLiteral("header17Pujcky"));
  header17Pujcky->setContextMenuPolicy(Qt::CustomContextMenu);
  list17Pujcky = new SeznamPujcek(program_.pujcky, this);
  list17Pujcky->setHeaderControl(header17Pujcky);
  sloupec->addWidget(header17Pujcky);
  // Stretch 1 gives the list all the height left by the bar, the header and the status line.
  sloupec->addWidget(list17Pujcky, 1);

  label17Status = new QLabel(QStringLiteral("Nemáte žádné půjčky..."), this);
  label17Status->setObjectName(QStringLiteral("label17Status"));
  label17Status->setFixedHeight(22);
  label17Status->setIndent(6);
  barvy::Styl(label17Status, [](const barvy::Barvy& b) {
    return QStringLiteral("color: %1; background: %2;")
        .arg(barvy::Css(b.text), barvy::Prechod(b.plocha, b.plochaDole));
  });
  sloupec->addWidget(label17Status);

  popup17Pujcky = new QMenu(this);
  pmnuUpravit_ = popup17Pujcky->addAction(QStringLiteral("Upravit půjčku"));
  pmnuVymazat_ = popup17Pujcky->addAction(QStringLiteral("Vymazat půjčku"));

  connect(btn17Upravit, &QPushButton::clicked, this, &StrankaPujcky::UpravitPujcku);
  connect(btn17Vymazat, &QPushButton::clicked, this, &StrankaPujcky::VymazatPujcku);
  connect(btn17Sloupce, &QPushButton::clicked, this, &StrankaPujcky::nastavitSloupce);
  connect(pmnuUpravit_, &QAction::triggered, this, &StrankaPujcky::UpravitPujcku);
  connect(pmnuVymazat_, &QAction::triggered, this, &StrankaPujcky::VymazatPujcku);
  // The new state is stored and the filter flagged before the redisplay, because SestavSeznam,
  // called from ZobrazPujcky, works from them.
  connect(check17PoTerminu, &QCheckBox::toggled, this, [this](bool zapnuto) {
    program_.pujcky.JenPoTerminu = zapnuto;
    program_.pujcky.Filtr.Neplatny = true;
    ZobrazPujcky();
  });
  connect(list17Pujcky, &SeznamPujcek::vyberZmenen, this, &StrankaPujcky::priKliku);
  connect(list17Pujcky, &SeznamPujcek::upravit, this, &StrankaPujcky::UpravitPujcku);
  connect(list17Pujcky, &SeznamPujcek::vymazat, this, &StrankaPujcky::VymazatPujcku);
  // The buttons and menu actions share one enabled state, so it is refreshed just before the menu
  // opens. The point goes to popup unconverted and must therefore be in screen coordinates.
  connect(list17Pujcky, &SeznamPujcek::pravyKlik, this, [this](const QPoint& kde) {
    nastavTlacitka();
    popup17Pujcky->popup(kde);
  });
  connect(header17Pujcky, &HlavickaSeznamu::klik, this, &StrankaPujcky::priKlikuHlavicky);
  // Here the column set decides: it takes the new width, and the header is then set again from its
  // answer. The rows stay the same, so a repaint is enough.
  connect(header17Pujcky, &HlavickaSeznamu::roztazena, this, [this](int sirka) {
    TNSloupce& s = program_.pujcky.Sloupce;
    s.RoztahniSloupec(sirka);
    header17Pujcky->Nastav(s.NastavHlavicku());
    list17Pujcky->viewport()->update();
  });
  // The opposite direction to the handler above: the header already has the widths, and the column
  // set takes them over.
  connect(header17Pujcky, &HlavickaSeznamu::sirkyZmeneny, this, [this] {
    program_.pujcky.Sloupce.PrevezmiSirky(header17Pujcky->Sirky());
    program_.pujcky.Zmeneno = true;
    list17Pujcky->viewport()->update();
  });
  // Qt gives this point in the header's own coordinates, hence mapToGlobal. The menu can live on
  // the stack because exec returns only after it closes.
  connect(header17Pujcky, &QWidget::customContextMenuRequested, this, [this](const QPoint& kde) {
    QMenu popup(this);
    popup.addAction(QStringLiteral("Nastavení sloupců..."), this, &StrankaPujcky::nastavitSloupce);
    popup.addAction(QStringLiteral("Obnovit výchozí nastavení sloupců"), this,
                    &StrankaPujcky::obnovitSloupce);
    popup.exec(header17Pujcky->mapToGlobal(kde));
  });
}

bool StrankaPujcky::Priprav() {
  TNMediaPujcky& pujcky = program_.pujcky;
  vychozi_sloupce::Pujcky(pujcky.Sloupce);
  pujcky.JenPoTerminu = okno_.VariantaDialogu == 1;
  {
    // Without the blocker a changed check state would run the toggled handler, and the page would
    // be built once there and again below.
    const QSignalBlocker ticho(check17PoTerminu);
    check17PoTerminu->setChecked(pujcky.JenPoTerminu);
  }
  pujcky.OznacZmenu(true);
  ZobrazPujcky();
  return true;
}

void StrankaPujcky::Nacti() {
  // Also after a loan was edited in a further dialog: the overview shows it at once.
  ZobrazPujcky();
  list17Pujcky->setFocus(Qt::OtherFocusReason);
}

QWidget* StrankaPujcky::Fokus() {
  return list17Pujcky;
}

// The list is rebuilt before the widget is refreshed, and the selection is set only after that,
// when the new row count is known.
void StrankaPujcky::ZobrazPujcky() {
  TNMediaPujcky& pujcky = program_.pujcky;
  header17Pujcky->Nastav(pujcky.Sloupce.NastavHlavicku());
  {
    // The hourglass shows only above 5000 loans, so 5000 still builds without it. Both calls test
    // the same stored value and so stay paired.
    const bool dlouho = pujcky.Pocet() > 5000;
    if (dlouho) program_.dialogy.PresypaciHodiny(true);
    pujcky.SestavSeznam();
    if (dlouho) program_.dialogy.PresypaciHodiny(false);
  }
  const int predtim = list17Pujcky->AktualniRadek();
  list17Pujcky->Obnov();
  const int pocet = list17Pujcky->PocetRadku();
  // The position is kept, not the loan: with row 9 current and 9 rows left after a deletion, the
  // last row, 8, is chosen. A former -1 becomes row 0. The empty list needs its own case, since
  // std::clamp must not get an upper bound below the lower one.
  list17Pujcky->VyberRadek(pocet == 0 ? -1 : std::clamp(predtim, 0, pocet - 1));
  priKliku();
}

// Copies the current and the first row from the widget into the filter, then refreshes what
// depends on the selection. ZobrazPujcky calls it directly, so this happens even if selecting the
// row emits no signal.
void StrankaPujcky::priKliku() {
  TNFiltr& f = program_.pujcky.Filtr;
  f.VybranyRadek = list17Pujcky->AktualniRadek();
  f.PrvniRadek = list17Pujcky->PrvniRadek();
  nastavTlacitka();
  list17Pujcky->viewport()->update();
  zobrazStatus();
}

void StrankaPujcky::nastavTlacitka() {
  const TNFiltr& f = program_.pujcky.Filtr;
  const int radek = list17Pujcky->AktualniRadek();
  // The row is checked against the filtered count, not against all loans, as rows are positions in
  // the filter.
  const bool zapnuto = f.Pocet() > 0 && radek >= 0 && radek < f.Pocet();
  for (QPushButton* b : {btn17Upravit, btn17Vymazat})
    b->setEnabled(zapnuto);
  pmnuUpravit_->setEnabled(zapnuto);
  pmnuVymazat_->setEnabled(zapnuto);
}

void StrankaPujcky::zobrazStatus() {
  // Tests all the loans, not the filtered ones: with 12 loans and none overdue, the overdue view
  // says "Položek: 0" and "Celkem: 12" instead of claiming there are no loans.
  if (program_.pujcky.Pocet() == 0) {
    label17Status->setText(QStringLiteral("Nemáte žádné půjčky..."));
    return;
  }
  label17Status->setText(QStringLiteral("Položek: %1 | Označených: %2 | Celkem: %3")
                             .arg(program_.pujcky.Filtr.Pocet())
                             .arg(list17Pujcky->PocetVybranych())
                             .arg(program_.pujcky.Pocet()));
}

void StrankaPujcky::UpravitPujcku() {
  const TNMediaPujcky& pujcky = program_.pujcky;
  const int radek = list17Pujcky->AktualniRadek();
  if (radek < 0 || radek >= pujcky.Filtr.Pocet()) return;
  // A row leads to a loan in two steps: the filter's item at that row holds the index into the
  // loan list. Both are range-checked, and a miss ends the command silently.
  const int i = pujcky.Filtr.Polozky[static_cast<size_t>(radek)].Index;
  if (i < 0 || i >= pujcky.Pocet()) return;
  // The dialog gets the loan's ID, not its index, which depends on the loan's place in the list.
  okno_.UniDialog(QStringLiteral("Pujcka"), static_cast<int32_t>(pujcky[i].ID), -1);
}

void StrankaPujcky::VymazatPujcku() {
  // Works on the marked rows, whereas editing takes the current one. The page is rebuilt only when
  // VymazPujcky returns true.
  if (pujcovani::VymazPujcky(program_.databaze, list17Pujcky->Oznacene())) ZobrazPujcky();
}

void StrankaPujcky::priKlikuHlavicky(int sekce) {
  // When the column set answers false, the click changes nothing and the list is not rebuilt.
  if (!program_.pujcky.Sloupce.KlikNaHlavicku(sekce)) return;
  program_.pujcky.OznacZmenu(true);
  ZobrazPujcky();
}

void StrankaPujcky::nastavitSloupce() {
  okno_.UniDialog(QStringLiteral("Sloupce"), 0, StrankaSloupce::kPujcky);
  // Redisplays however the dialog ended, as its result is not looked at.
  ZobrazPujcky();
}

void StrankaPujcky::obnovitSloupce() {
  vychozi_sloupce::Pujcky(program_.pujcky.Sloupce);
  program_.pujcky.OznacZmenu(true);
  program_.databaze.OznacZmeny(false, true);
  ZobrazPujcky();
}
