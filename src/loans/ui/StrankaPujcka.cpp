/*
 * Builds the loan page in code and moves data between its fields and the working loan,
 * program_.pujcky.Pracovni. Priprav looks up the loan and copies it, Nacti fills the page once,
 * and Uloz checks the amounts, reads the page back and hands the working loan to
 * pujcovani::UlozAktivniPujcku. Between these steps ZobrazStav runs on changes of the dates and of
 * the returned box; it writes the picked days into the working loan as well as updating the
 * labels. The flag zobrazuji_ holds it back while the page is being filled.
 */
#include "StrankaPujcka.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Program.h"
#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/TNCommon.h"
#include "core/TNDatumCas.h"
#include "loans/Pujcovani.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/CiselnePole.h"
#include "users/ui/Mnemoniky.h"
#include "users/ui/PrvkyStranky.h"
#include "users/ui/TfrmUnidlg.h"

namespace {

constexpr int kDelkaTextu = 255;  // one-byte length of the stored texts

QDate kalendarni(TNDatumCas d) {
  return d.DatumJakoHodnota();
}

// The picker's day into a stored date; the time of day stays.
void nastavDen(TNDatumCas& d, const QDate& q) {
  d.Den = static_cast<uint16_t>(q.day());
  d.Mesic = static_cast<uint16_t>(q.month());
  d.Rok = static_cast<uint16_t>(q.year());
}

QDateEdit* datum(const char* jmeno, QWidget* rodic) {
  auto* d = new QDateEdit(rodic);
  d->setObjectName(QString::fromLatin1(jmeno));
  d->setCalendarPopup(true);
  d->setDisplayFormat(KratkyFormatData());
  // The picker accepts no day before this one, whatever the stored date holds.
  d->setMinimumDate(QDate(1753, 1, 1));
  return d;
}

QLabel* popisek(const QString& text, QWidget* rodic) {
  auto* l = new QLabel(text, rodic);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// A hidden widget normally gives up its space in the layout. Keeping it stops the rows from
// jumping when ZobrazStav shows or hides the return date and the labels.
void drzMisto(QWidget* w) {
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}

// Builds the message given to an amount box for a value out of range. For "Splaceno" and 99999 the
// first line reads "Hodnota položky Splaceno musí být mezi 0 a 99999!", and the second says that
// the value will be set to 0.
TNString zprava(const char* polozka, int maximum) {
  return cz("Hodnota položky ") + cz(polozka) + cz(" musí být mezi 0 a ") +
         TNString(std::to_string(maximum)) + cz("!\nHodnota bude automaticky nastavena na 0.");
}

}  // namespace

// The widget pointers have no initial values in the class, so all three vytvor methods must run
// here, before any other method touches a field. Each returns a panel that is a child of the page;
// Qt deletes the panels and the fields in them together with the page.
StrankaPujcka::StrankaPujcka(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  setObjectName(QStringLiteral("pPujcka"));
  auto* vlevo = new QVBoxLayout;
  vlevo->setSpacing(4);
  vlevo->addWidget(vytvorMedium());
  vlevo->addWidget(vytvorPujcku());
  vlevo->addStretch(1);
  auto* hlavni = new QHBoxLayout(this);
  hlavni->setContentsMargins(6, 6, 6, 6);
  hlavni->setSpacing(8);
  hlavni->addLayout(vlevo, 1);
  hlavni->addWidget(vytvorPujcujiciho(), 1);
}

QWidget* StrankaPujcka::vytvorMedium() {
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setVerticalSpacing(3);
  // This heading and label21Interpret are kept as members because ZobrazAktivniPujcku rewrites
  // them for the type of the item; the other captions are fixed.
  nav21Typ = prvky::Nadpis(QStringLiteral(" Půjčené médium:"), w);
  nav21Typ->setObjectName(QStringLiteral("nav21Typ"));
  g->addWidget(nav21Typ, 0, 0, 1, 2);
  edit21Kod = prvky::Pole("edit21Kod", kDelkaTextu, w);
  edit21Nazev = prvky::Pole("edit21Nazev", kDelkaTextu, w);
  edit21PuvodniNazev = prvky::Pole("edit21PuvodniNazev", kDelkaTextu, w);
  edit21PuvodniNazev->setToolTip(QStringLiteral("Originální název / Původní název"));
  label21Interpret = popisek(QStringLiteral("Interpret:"), w);
  label21Interpret->setObjectName(QStringLiteral("label21Interpret"));
  edit21Interpret = prvky::Pole("edit21Interpret", kDelkaTextu, w);
  edit21RokVydani = prvky::Pole("edit21RokVydani", 4, w);
  // Admits up to four digits or an empty field, so the year read back in prevezmiStranku is at
  // most 9999 and fits its 16-bit field.
  edit21RokVydani->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), w));
  edit21RokVydani->setFixedWidth(50);
  const std::pair<QLabel*, QWidget*> radky[] = {
      {popisek(QStringLiteral("Kód:"), w), edit21Kod},
      {popisek(QStringLiteral("Název:"), w), edit21Nazev},
      {popisek(QStringLiteral("Originální:"), w), edit21PuvodniNazev},
      {label21Interpret, edit21Interpret},
      {popisek(QStringLiteral("Rok vydání:"), w), edit21RokVydani},
  };
  // Row 0 holds the heading, so the fields start at row 1.
  int r = 1;
  for (const auto& [l, e] : radky) {
    g->addWidget(l, r, 0);
    g->addWidget(e, r++, 1, Qt::AlignLeft);
    // The year field is left out so that it keeps its fixed width of 50.
    if (e != edit21RokVydani) e->setMinimumWidth(190);
  }
  g->setColumnStretch(1, 1);
  return w;
}

QWidget* StrankaPujcka::vytvorPujcku() {
  Dialogy& d = program_.dialogy;
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setVerticalSpacing(3);
  g->addWidget(prvky::Nadpis(QStringLiteral(" Informace o půjčce:"), w), 0, 0, 1, 2);

  date21PujcenoDne = datum("date21PujcenoDne", w);
  label21Pujceno = new QLabel(w);
  label21Pujceno->setObjectName(QStringLiteral("label21Pujceno"));
  label21Pujceno->setAlignment(Qt::AlignCenter);
  label21Pujceno->setMinimumWidth(80);
  drzMisto(label21Pujceno);
  auto* pujceno = new QHBoxLayout;
  pujceno->addWidget(date21PujcenoDne);
  pujceno->addWidget(label21Pujceno);
  pujceno->addStretch(1);
  g->addWidget(popisek(QStringLiteral("Půjčeno dne:"), w), 1, 0);
  g->addLayout(pujceno, 1, 1);

  date21MaVratitDne = datum("date21MaVratitDne", w);
  g->addWidget(popisek(QStringLiteral("Má vrátit dne:"), w), 2, 0);
  g->addWidget(date21MaVratitDne, 2, 1, Qt::AlignLeft);
  check21Vraceno = new QCheckBox(QStringLiteral("Vráceno"), w);
  check21Vraceno->setObjectName(QStringLiteral("check21Vraceno"));
  g->addWidget(check21Vraceno, 3, 1);
  label21VracenoDne = popisek(QStringLiteral("Vráceno dne:"), w);
  date21VracenoDne = datum("date21VracenoDne", w);
  drzMisto(label21VracenoDne);
  drzMisto(date21VracenoDne);
  g->addWidget(label21VracenoDne, 4, 0);
  g->addWidget(date21VracenoDne, 4, 1, Qt::AlignLeft);

  // Builds one amount row: a box for crowns up to 99999, a comma and a box for hellers up to 99.
  // The two pointers are taken by reference, so the call sets the page's members. The row layout
  // is returned so that more can be added after the boxes.
  const auto castka = [&](CiselnePole*& kc, CiselnePole*& hal, const char* jmeno,
                          const char* jmenoHal, const char* polozka, int radek,
                          const QString& text) {
    kc = new CiselnePole(d, 99999, zprava(polozka, 99999), false, w);
    kc->setObjectName(QString::fromLatin1(jmeno));
    kc->setFixedWidth(60);
    // The joined text is a temporary that lives until the end of this statement, long enough for
    // zprava to build its message from it.
    hal = new CiselnePole(d, 99, zprava((std::string(polozka) + " - haléře").c_str(), 99), true, w);
    hal->setObjectName(QString::fromLatin1(jmenoHal));
    hal->setAccessibleName(QString::fromUtf8(polozka) + QStringLiteral(" - haléře"));
    hal->setFixedWidth(28);
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(kc);
    h->addWidget(new QLabel(QStringLiteral(","), w));
    h->addWidget(hal);
    h->addWidget(new QLabel(QStringLiteral("Kč"), w));
    g->addWidget(popisek(text, w), radek, 0);
    g->addLayout(h, radek, 1);
    return h;
  };
  QHBoxLayout* pujcovne =
      castka(edit21Pujcovne, edit21PujcovneHalere, "edit21Pujcovne", "edit21PujcovneHalere",
             "Půjčovné", 5, QStringLiteral("Půjčovné:"));
  QHBoxLayout* splaceno =
      castka(edit21Splaceno, edit21SplacenoHalere, "edit21Splaceno", "edit21SplacenoHalere",
             "Splaceno", 6, QStringLiteral("Splaceno:"));
  btn21SplacenoVse = prvky::Tlacitko("btn21SplacenoVse", QStringLiteral("Splaceno vše"), w);
  btn21SplacenoVse->setToolTip(
      QStringLiteral("Nastaví položku Splaceno shodně s položkou Půjčovné"));
  // The button goes in before the stretch. The other way round, the stretch would push it to the
  // right edge, away from the boxes.
  splaceno->addSpacing(6);
  splaceno->addWidget(btn21SplacenoVse);
  pujcovne->addStretch(1);
  splaceno->addStretch(1);

  label21MoralkaPopisek = popisek(QStringLiteral("Půjčovní morálka:"), w);
  label21Moralka = new QLabel(w);
  label21Moralka->setObjectName(QStringLiteral("label21Moralka"));
  QFont tucne = label21Moralka->font();
  tucne.setBold(true);
  label21Moralka->setFont(tucne);
  // Its colour says good or bad: shown again in the new palette's colours.
  barvy::Sleduj(label21Moralka, [this](const barvy::Barvy&) {
    // ZobrazStav also writes the pickers' days into the shared working loan, so a palette change
    // must not run it for a page that is not on screen.
    if (isVisible()) ZobrazStav();
  });
  drzMisto(label21MoralkaPopisek);
  drzMisto(label21Moralka);
  g->addWidget(label21MoralkaPopisek, 7, 0);
  g->addWidget(label21Moralka, 7, 1);
  g->setColumnStretch(1, 1);

  // The pickers go through priZmeneData, which also notes that a date has changed. The returned
  // box calls ZobrazStav directly, so ticking it does not count as a date change.
  for (QDateEdit* e : {date21PujcenoDne, date21MaVratitDne, date21VracenoDne})
    connect(e, &QDateEdit::dateChanged, this, &StrankaPujcka::priZmeneData);
  connect(check21Vraceno, &QCheckBox::toggled, this, &StrankaPujcka::ZobrazStav);
  connect(btn21SplacenoVse, &QPushButton::clicked, this, &StrankaPujcka::btn21SplacenoVseClick);
  return w;
}

QWidget* StrankaPujcka::vytvorPujcujiciho() {
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setVerticalSpacing(3);
  g->addWidget(prvky::Nadpis(QStringLiteral(" Informace o půjčujícím:"), w), 0, 0, 1, 2);
  edit21CeleJmeno = prvky::Pole("edit21CeleJmeno", kDelkaTextu, w);
  edit21Ulice = prvky::Pole("edit21Ulice", kDelkaTextu, w);
  edit21PSC = prvky::Pole("edit21PSC", kDelkaTextu, w);
  edit21Obec = prvky::Pole("edit21Obec", kDelkaTextu, w);
  edit21Okres = prvky::Pole("edit21Okres", kDelkaTextu, w);
  edit21Kraj = prvky::Pole("edit21Kraj", kDelkaTextu, w);
  edit21Stat = prvky::Pole("edit21Stat", kDelkaTextu, w);
  edit21PevnaLinka = prvky::Pole("edit21PevnaLinka", kDelkaTextu, w);
  edit21CisloPrukazu = prvky::Pole("edit21CisloPrukazu", kDelkaTextu, w);
  edit21Telefon = prvky::Pole("edit21Telefon", kDelkaTextu, w);
  edit21Email = prvky::Pole("edit21Email", kDelkaTextu, w);
  btn21Email = prvky::Tlacitko("btn21Email", QStringLiteral(">>"), w);
  btn21Email->setFixedWidth(28);
  btn21Email->setToolTip(QStringLiteral("Napsat e-mail"));
  QLabel* prukaz = popisek(QStringLiteral("Průkaz:"), w);
  prukaz->setToolTip(QStringLiteral("Číslo průkazu"));
  const std::pair<QLabel*, QLineEdit*> radky[] = {
      {popisek(QStringLiteral("Celé jméno:"), w), edit21CeleJmeno},
      {popisek(QStringLiteral("Ulice:"), w), edit21Ulice},
      {popisek(QStringLiteral("PSČ:"), w), edit21PSC},
      {popisek(QStringLiteral("Místo:"), w), edit21Obec},
      {popisek(QStringLiteral("Okres:"), w), edit21Okres},
      {popisek(QStringLiteral("Kraj:"), w), edit21Kraj},
      {popisek(QStringLiteral("Stát:"), w), edit21Stat},
      {popisek(QStringLiteral("Pevná linka:"), w), edit21PevnaLinka},
      {prukaz, edit21CisloPrukazu},
      {popisek(QStringLiteral("Telefon:"), w), edit21Telefon},
  };
  // Rows by number: heading 0, the ten fields 1 to 10, e-mail 11, note 12, address book button 13.
  int r = 1;
  for (const auto& [l, e] : radky) {
    g->addWidget(l, r, 0);
    g->addWidget(e, r++, 1);
  }
  auto* email = new QHBoxLayout;
  email->setSpacing(2);
  email->addWidget(edit21Email, 1);
  email->addWidget(btn21Email);
  g->addWidget(popisek(QStringLiteral("E-mail:"), w), r, 0);
  g->addLayout(email, r++, 1);
  memo21Poznamka = new QPlainTextEdit(w);
  memo21Poznamka->setObjectName(QStringLiteral("memo21Poznamka"));
  // QPlainTextEdit has no maximum length of its own, unlike the single-line fields, so the limit
  // is added separately.
  prvky::OmezDelku(memo21Poznamka, kDelkaTextu);
  QLabel* poznamka = popisek(QStringLiteral("Poznámka:"), w);
  poznamka->setAlignment(Qt::AlignRight | Qt::AlignTop);
  g->addWidget(poznamka, r, 0);
  g->addWidget(memo21Poznamka, r++, 1);
  // r has already moved on, so r - 1 is the note's row (12). It takes the spare height and the
  // single-line rows stay compact.
  g->setRowStretch(r - 1, 1);
  btn21NajitVAdresari =
      prvky::Tlacitko("btn21NajitVAdresari", QStringLiteral("Najít v adresáři kontaktů"), w);
  g->addWidget(btn21NajitVAdresari, r, 1, Qt::AlignRight);
  g->setColumnStretch(1, 1);
  connect(btn21Email, &QPushButton::clicked, this, &StrankaPujcka::btn21EmailClick);
  connect(btn21NajitVAdresari, &QPushButton::clicked, this,
          &StrankaPujcka::btn21NajitVAdresariClick);
  return w;
}

// Must run before Nacti, which tells a new loan from an existing one by cislo_.
bool StrankaPujcka::Priprav() {
  TNMediaPujcky& pujcky = program_.pujcky;
  const int32_t cislo = okno_.IndexDialogu;
  // A negative number is kept from the search, because the cast would turn -1 into the largest
  // unsigned number.
  const int i = cislo >= 0 ? pujcky.NajdiPujcku(static_cast<uint32_t>(cislo)) : -1;
  // When no loan has the number, cislo_ stays -1 and the page goes on as for a new loan.
  if (i >= 0) {
    okno_.PouzijTextyUpravy();
    // The page works on a copy, so typing does not alter the loan in the list. The copy is found
    // again by number when saving, not by index.
    pujcky.Pracovni.Kopiruj(pujcky[i], true);
    cislo_ = cislo;
  }
  // Enter in a single-line field saves, as in the record dialog.
  okno_.btnUlozit->setDefault(true);
  return true;
}

void StrankaPujcka::Nacti() {
  // Loaded once: coming back from the address book keeps what the user has typed.
  if (nacteno_) return;
  nacteno_ = true;
  // The working loan has to be prepared before it is shown. An existing loan was already copied
  // into it by Priprav.
  if (cislo_ < 0) pujcovani::PripravNovou(program_.databaze, okno_.VariantaDialogu);
  ZobrazAktivniPujcku();
}

QWidget* StrankaPujcka::Fokus() {
  return edit21CeleJmeno;
}

void StrankaPujcka::ZobrazAktivniPujcku() {
  const TNMediaPujcka& p = program_.pujcky.Pracovni;
  // Each setDate below can emit dateChanged. Without this flag the first one would run ZobrazStav,
  // which copies all three pickers into the working loan and so overwrites the due and return
  // dates before they have been shown.
  zobrazuji_ = true;
  const char* typy[] = {
      " Půjčené médium:", " Půjčené audio:", " Půjčené video:", " Půjčená kniha:"};
  const char* autori[] = {"Interpret:", "Interpret:", "Režie:", "Autor:"};
  // Types 1 to 3 pick their own captions and all others fall back to entry 0, so the arrays are
  // never read out of range. Type 3 gives "Půjčená kniha:" and "Autor:", while type 7 gives the
  // general "Půjčené médium:" and "Interpret:".
  const int t = p.Typ >= 1 && p.Typ <= 3 ? p.Typ : 0;
  nav21Typ->setText(QString::fromUtf8(typy[t]));
  mnemoniky::ZmenText(label21Interpret, QString::fromUtf8(autori[t]));
  edit21Kod->setText(qs(p.Kod));
  edit21Nazev->setText(qs(p.Nazev));
  edit21PuvodniNazev->setText(qs(p.PuvodniNazev));
  edit21Interpret->setText(qs(p.Interpret));
  // Year 0 means that no year is stored, so it is shown as an empty field, not as "0".
  edit21RokVydani->setText(p.DatumVydani.Rok == 0 ? QString() : QString::number(p.DatumVydani.Rok));
  date21PujcenoDne->setDate(kalendarni(p.PujcenoDne));
  date21MaVratitDne->setDate(kalendarni(p.MaVratitDne));
  date21VracenoDne->setDate(kalendarni(p.VracenoDne));
  check21Vraceno->setChecked(p.Vraceno);
  // One pair of variables serves both amounts, so each pair of boxes must be filled before the
  // next split.
  int32_t kc = 0, hal = 0;
  TNCommon::RozdelCastku(p.Pujcovne, kc, hal);
  edit21Pujcovne->NastavHodnotu(kc);
  edit21PujcovneHalere->NastavHodnotu(hal);
  TNCommon::RozdelCastku(p.Splaceno, kc, hal);
  edit21Splaceno->NastavHodnotu(kc);
  edit21SplacenoHalere->NastavHodnotu(hal);
  zobrazPujcujiciho(p);
  memo21Poznamka->setPlainText(qs(p.Poznamka));
  // The flag has to drop before ZobrazStav, which returns at once while it is set. One call then
  // brings the labels in line with all the values.
  zobrazuji_ = false;
  ZobrazStav();
  pujcenoZmeneno_ = false;
  edit21CeleJmeno->setFocus(Qt::OtherFocusReason);
}

// Takes the loan as a parameter so that it can show the working loan or one filled from a contact.
// All the borrower's fields are replaced, including those that are empty in the given loan.
void StrankaPujcka::zobrazPujcujiciho(const TNMediaPujcka& p) {
  edit21CeleJmeno->setText(qs(p.CeleJmeno));
  edit21Ulice->setText(qs(p.Ulice));
  edit21PSC->setText(qs(p.PSC));
  edit21Obec->setText(qs(p.Obec));
  edit21Okres->setText(qs(p.Okres));
  edit21Kraj->setText(qs(p.Kraj));
  edit21Stat->setText(qs(p.Stat));
  edit21PevnaLinka->setText(qs(p.PevnaLinka));
  edit21CisloPrukazu->setText(qs(p.CisloPrukazu));
  edit21Telefon->setText(qs(p.Telefon));
  edit21Email->setText(qs(p.Email));
}

void StrankaPujcka::priZmeneData() {
  // Changes made while the page is being filled are not the user's and must not count as a date
  // change.
  if (zobrazuji_) return;
  // Until this is set, ZobrazStav does not show "PŮJČENO" for a loan that has not been returned.
  pujcenoZmeneno_ = true;
  ZobrazStav();
}

void StrankaPujcka::ZobrazStav() {
  if (zobrazuji_) return;
  TNMediaPujcka& p = program_.pujcky.Pracovni;
  // The comparisons below work on the stored dates, so the picked days are written there first.
  // The item, the borrower and the amounts are not read until prevezmiStranku.
  nastavDen(p.PujcenoDne, date21PujcenoDne->date());
  nastavDen(p.MaVratitDne, date21MaVratitDne->date());
  nastavDen(p.VracenoDne, date21VracenoDne->date());
  const bool vraceno = check21Vraceno->isChecked();
  // Late means that the due date comes before the return date: due on 10 March and returned on 12
  // March gives "ŠPATNÁ", returned on 9 March gives "DOBRÁ". It is worked out for loans not yet
  // returned too, but the label is hidden for them.
  const bool pozde = TNDatumCas::Porovnej(p.MaVratitDne, p.VracenoDne) < 0;
  label21Moralka->setText(pozde ? QStringLiteral("ŠPATNÁ, vráceno pozdě")
                                : QStringLiteral("DOBRÁ"));
  const barvy::Barvy& b = barvy::Programu();
  label21Moralka->setStyleSheet(
      QStringLiteral("color: %1;").arg(barvy::Css(pozde ? b.varovani : b.dobre)));
  // The lending morale and the return date have a meaning only for a returned loan.
  for (QWidget* w : std::initializer_list<QWidget*>{label21MoralkaPopisek, label21Moralka,
                                                    label21VracenoDne, date21VracenoDne}) {
    w->setVisible(vraceno);
    w->setEnabled(vraceno);
  }
  // "VRÁCENO" comes before everything else. Otherwise "PŮJČENO" needs a changed date and a due
  // date not before the lending date: lent on 5 May and due on 3 May hides the label.
  if (vraceno) {
    label21Pujceno->setText(QStringLiteral("VRÁCENO"));
    label21Pujceno->setStyleSheet(QStringLiteral("background: %1; color: %2; font-weight: bold;")
                                      .arg(barvy::Css(b.vracenoPozadi), barvy::Css(b.vracenoText)));
    label21Pujceno->show();
  } else if (pujcenoZmeneno_ && TNDatumCas::Porovnej(p.MaVratitDne, p.PujcenoDne) >= 0) {
    label21Pujceno->setText(QStringLiteral("PŮJČENO"));
    label21Pujceno->setStyleSheet(QStringLiteral("background: %1; color: %2; font-weight: bold;")
                                      .arg(barvy::Css(b.pujcenoPozadi), barvy::Css(b.pujcenoText)));
    label21Pujceno->show();
  } else {
    label21Pujceno->hide();
  }
}

void StrankaPujcka::btn21SplacenoVseClick() {
  // Copies the text as it stands in the boxes. Uloz checks the range of all four boxes before the
  // amounts are read.
  edit21Splaceno->setText(edit21Pujcovne->text());
  edit21SplacenoHalere->setText(edit21PujcovneHalere->text());
}

void StrankaPujcka::btn21NajitVAdresariClick() {
  TNKontakty& kontakty = program_.kontakty;
  // Cleared first, so that leaving the address book without a choice is not taken for an earlier
  // one.
  kontakty.VybranyKontakt = -1;
  okno_.UniDialog(QStringLiteral("Adresar"), -1, -1);
  const int k = kontakty.VybranyKontakt;
  // Without a valid choice the borrower's fields keep what was typed.
  if (k < 0 || k >= kontakty.Pocet()) return;
  // The contact goes into a temporary loan of which only the borrower's fields are shown. The
  // item, dates and amounts on the page stay as they are, and the working loan takes over the
  // borrower only when saving.
  TNMediaPujcka p;
  pujcovani::PrevezmiKontakt(p, kontakty[k]);
  zobrazPujcujiciho(p);
}

void StrankaPujcka::btn21EmailClick() {
  // Spaces around the address are dropped, so a field with nothing but spaces counts as empty.
  const QString adresa = edit21Email->text().trimmed();
  if (adresa.isEmpty()) {
    program_.dialogy.Chyba(cz("Zadejte e-mailovou adresu!"));
    edit21Email->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The address is the path of the mailto address: "?" or "&" in it cannot add headers.
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  // setPath takes the text as plain characters, so a typed "?" becomes %3F in the encoded address
  // and stays part of the path.
  url.setPath(adresa);
  program_.dialogy.OtevriAdresu(url.toString(QUrl::FullyEncoded));
}

// Writes only what the page shows; other fields of the working loan, such as its type, keep their
// values. Uloz calls it after the amount boxes have passed their check, because the amounts are
// put together from them here.
void StrankaPujcka::prevezmiStranku() {
  TNMediaPujcka& p = program_.pujcky.Pracovni;
  p.Kod = tn(edit21Kod->text());
  p.Nazev = tn(edit21Nazev->text());
  p.PuvodniNazev = tn(edit21PuvodniNazev->text());
  p.Interpret = tn(edit21Interpret->text());
  p.DatumVydani.Rok =
      static_cast<uint16_t>(TNCommon::CisloZTextu(cp1250::fromQString(edit21RokVydani->text())));
  nastavDen(p.PujcenoDne, date21PujcenoDne->date());
  nastavDen(p.MaVratitDne, date21MaVratitDne->date());
  nastavDen(p.VracenoDne, date21VracenoDne->date());
  p.Vraceno = check21Vraceno->isChecked();
  p.Pujcovne = TNCommon::SlozCastku(edit21Pujcovne->Hodnota(), edit21PujcovneHalere->Hodnota());
  p.Splaceno = TNCommon::SlozCastku(edit21Splaceno->Hodnota(), edit21SplacenoHalere->Hodnota());
  p.CeleJmeno = tn(edit21CeleJmeno->text());
  p.Ulice = tn(edit21Ulice->text());
  p.PSC = tn(edit21PSC->text());
  p.Obec = tn(edit21Obec->text());
  p.Okres = tn(edit21Okres->text());
  p.Kraj = tn(edit21Kraj->text());
  p.Stat = tn(edit21Stat->text());
  p.PevnaLinka = tn(edit21PevnaLinka->text());
  p.CisloPrukazu = tn(edit21CisloPrukazu->text());
  p.Telefon = tn(edit21Telefon->text());
  p.Email = tn(edit21Email->text());
  p.Poznamka = tn(memo21Poznamka->toPlainText());
}

bool StrankaPujcka::Uloz() {
  // An amount still out of range (the box was not left) is corrected first.
  for (CiselnePole* pole :
       {edit21Pujcovne, edit21PujcovneHalere, edit21Splaceno, edit21SplacenoHalere}) {
    // The first box that refuses stops the save before anything is read from the page, and the
    // dialog stays open for a correction.
    if (!pole->Opust()) return false;
  }
  prevezmiStranku();
  TNMediaList& db = program_.databaze;
  const int zaznam = okno_.VariantaDialogu;
  // cislo_ says which loan to replace, with -1 for a new one, and zaznam is the index of the lent
  // record. Each refusal returns false and puts the focus on the field to correct, where there is
  // one.
  switch (pujcovani::UlozAktivniPujcku(db, cislo_, zaznam)) {
    case pujcovani::Ulozeni::Ulozeno:
      return true;
    case pujcovani::Ulozeni::ChybiNazev:
      // The missing title is offered again from the lent record. The index is checked first, since
      // a loan can be opened without a record (-1).
      if (zaznam >= 0 && zaznam < db.Pocet()) edit21Nazev->setText(qs(db[zaznam].Nazev));
      edit21Nazev->setFocus(Qt::OtherFocusReason);
      return false;
    case pujcovani::Ulozeni::ChybiJmeno:
      edit21CeleJmeno->setFocus(Qt::OtherFocusReason);
      return false;
    case pujcovani::Ulozeni::VysokePujcovne:
      edit21Pujcovne->setFocus(Qt::OtherFocusReason);
      return false;
    case pujcovani::Ulozeni::VysokeSplaceno:
      edit21Splaceno->setFocus(Qt::OtherFocusReason);
      return false;
    // No single field is at fault here, so the focus stays where it is and the page keeps its
    // contents.
    case pujcovani::Ulozeni::Selhalo:
      return false;
  }
  // Reached only by a result that has no case above; it counts as not saved.
  return false;
}
