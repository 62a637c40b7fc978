/*
 * Edits one contact through the widgets of three tabs. Priprav copies the contact chosen by
 * okno_.IndexDialogu into the working contact, Nacti fills the widgets from it once, and Uloz
 * reads them back and hands the result to upravy_kontaktu::UlozitNovyKontakt. Between those steps
 * the typed text stays in the widgets; UlozAktivniKontakt is what carries it into the working
 * contact. Rows of the group check list match program_.kontakty.Skupiny by position, so the list
 * has to be rebuilt whenever those groups change.
 */
#include "StrankaNovyKontakt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Program.h"
#include "contacts/UpravyKontaktu.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/TNDatumCas.h"
#include "online/WebAdresy.h"
#include "users/ui/PrvkyStranky.h"
#include "users/ui/TfrmUnidlg.h"

namespace {

constexpr int kKratky = 255;    // texts with a one-byte length
constexpr int kDlouhy = 32767;  // texts with a two-byte length, as far as an edit box goes

QLabel* popisek(const QString& text, QWidget* rodic) {
  auto* l = new QLabel(text, rodic);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Column 0 takes the labels and column 1 the fields; only column 1 stretches, so a wider window
// lengthens the fields and not the labels.
QGridLayout* mrizka(QWidget* w) {
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setVerticalSpacing(3);
  g->setColumnStretch(1, 1);
  return g;
}

// The returned layout has no parent yet: the caller must add it to another layout, which then owns
// it. Qt also moves the widgets under the widget of that outer layout at that moment, whatever
// parent they were created with.
QHBoxLayout* radek(std::initializer_list<QWidget*> prvky) {
  auto* h = new QHBoxLayout;
  h->setSpacing(3);
  for (QWidget* w : prvky)
    h->addWidget(w);
  return h;
}

}  // namespace

// The three builder methods create every widget the page's pointers name, so the other methods may
// use those pointers without a null test. Each builder returns a tab page without a parent, and
// addTab takes ownership of it.
StrankaNovyKontakt::StrankaNovyKontakt(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  setObjectName(QStringLiteral("pNovyKontakt"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  tabs7Kontakt = new QTabWidget(this);
  tabs7Kontakt->setObjectName(QStringLiteral("tabs7Kontakt"));
  tabs7Kontakt->addTab(vytvorObecne(), QStringLiteral("Obecné"));
  tabs7Kontakt->addTab(vytvorAdresy(), QStringLiteral("Poštovní adresy a ostatní informace"));
  tabs7Kontakt->addTab(vytvorPoznamky(), QStringLiteral("Poznámky"));
  l->addWidget(tabs7Kontakt);
}

QWidget* StrankaNovyKontakt::vytvorObecne() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(6, 6, 6, 6);
  h->setSpacing(10);
  auto* leva = new QWidget(w);
  QGridLayout* g = mrizka(leva);
  edit7CeleJmeno = prvky::Pole("edit7CeleJmeno", kDlouhy, leva);
  edit7MobilniTelefon = prvky::Pole("edit7MobilniTelefon", kKratky, leva);
  edit7MobilniTelefon2 = prvky::Pole("edit7MobilniTelefon2", kKratky, leva);
  edit7MobilniTelefon3 = prvky::Pole("edit7MobilniTelefon3", kKratky, leva);
  edit7Email = prvky::Pole("edit7Email", kKratky, leva);
  edit7Email2 = prvky::Pole("edit7Email2", kKratky, leva);
  edit7MobilniEmail = prvky::Pole("edit7MobilniEmail", kKratky, leva);
  edit7Internet = prvky::Pole("edit7Internet", kDlouhy, leva);
  btn7Internet = prvky::Tlacitko("btn7Internet", QStringLiteral(">>>"), leva);
  btn7Internet->setFixedWidth(32);
  edit7ICQ = prvky::Pole("edit7ICQ", kKratky, leva);
  edit7Skype = prvky::Pole("edit7Skype", kKratky, leva);
  // Both boxes stand behind the one label "ICQ / Skype:", so each gets a name of its own for
  // screen readers.
  edit7ICQ->setAccessibleName(QStringLiteral("ICQ"));
  edit7Skype->setAccessibleName(QStringLiteral("Skype"));
  combo7Pohlavi = new QComboBox(leva);
  combo7Pohlavi->setObjectName(QStringLiteral("combo7Pohlavi"));
  // The order of these texts is part of the stored data: the row number is saved as Pohlavi, so
  // "Žena" is 1 and "Muž" is 2. A new text may only go at the end, and then the limit 2 in
  // ZobrazAktivniKontakt and UlozAktivniKontakt has to grow with it.
  combo7Pohlavi->addItems(
      {QStringLiteral("Vyberte"), QStringLiteral("Žena"), QStringLiteral("Muž")});
  date7DatumNarozeni = new QDateEdit(leva);
  date7DatumNarozeni->setObjectName(QStringLiteral("date7DatumNarozeni"));
  date7DatumNarozeni->setCalendarPopup(true);
  date7DatumNarozeni->setDisplayFormat(KratkyFormatData());
  // The box holds nothing earlier than this day; Qt raises an earlier date set from code to the
  // limit.
  date7DatumNarozeni->setMinimumDate(QDate(1753, 1, 1));
  check7Upozornovat = new QCheckBox(QStringLiteral("Upozorňovat na narozeniny"), leva);
  check7Upozornovat->setObjectName(QStringLiteral("check7Upozornovat"));

  int r = 0;
  // Label and content share a grid row because r grows only in the second call. The next lambda
  // does the same for a single widget instead of a layout.
  const auto pridej = [&](const char* text, QLayout* obsah) {
    g->addWidget(popisek(QString::fromUtf8(text), leva), r, 0);
    g->addLayout(obsah, r++, 1);
  };
  const auto pridejPole = [&](const char* text, QWidget* pole) {
    g->addWidget(popisek(QString::fromUtf8(text), leva), r, 0);
    g->addWidget(pole, r++, 1);
  };
  pridejPole("Celé jméno:", edit7CeleJmeno);
  pridejPole("Telefon 1:", edit7MobilniTelefon);
  pridejPole("Telefon 2:", edit7MobilniTelefon2);
  pridejPole("Telefon 3:", edit7MobilniTelefon3);
  pridejPole("E-mail 1:", edit7Email);
  pridejPole("E-mail 2:", edit7Email2);
  pridejPole("Mobilní e-mail:", edit7MobilniEmail);
  pridej("Www stránky:", radek({edit7Internet, btn7Internet}));
  pridej("ICQ / Skype:", radek({edit7ICQ, edit7Skype}));
  pridejPole("Pohlaví:", combo7Pohlavi);
  pridejPole("Datum narození:", date7DatumNarozeni);
  // The check box carries its own text, so column 0 stays empty in this row.
  g->addWidget(check7Upozornovat, r++, 1);
  // After rows 0 to 11 r is 12, an empty row that takes all spare height and keeps the fields
  // packed at the top.
  g->setRowStretch(r, 1);
  h->addWidget(leva, 3);

  auto* prava = new QWidget(w);
  auto* pl = new QVBoxLayout(prava);
  pl->setContentsMargins(0, 0, 0, 0);
  pl->setSpacing(3);
  pl->addWidget(prvky::Nadpis(QStringLiteral(" Skupiny:"), prava));
  checklist7Skupiny = new QListWidget(prava);
  checklist7Skupiny->setObjectName(QStringLiteral("checklist7Skupiny"));
  pl->addWidget(checklist7Skupiny, 1);
  btn7UpravitSkupiny =
      prvky::Tlacitko("btn7UpravitSkupiny", QStringLiteral("Upravit skupiny"), prava);
  btn7VybratVse = prvky::Tlacitko("btn7VybratVse", QStringLiteral("Vše"), prava);
  btn7NevybratNic = prvky::Tlacitko("btn7NevybratNic", QStringLiteral("Nic"), prava);
  pl->addLayout(radek({btn7UpravitSkupiny, btn7VybratVse, btn7NevybratNic}));
  h->addWidget(prava, 2);

  connect(btn7Internet, &QPushButton::clicked, this, [this] { otevriWww(edit7Internet); });
  connect(btn7UpravitSkupiny, &QPushButton::clicked, this,
          &StrankaNovyKontakt::btn7UpravitSkupinyClick);
  connect(btn7VybratVse, &QPushButton::clicked, this, [this] { zaskrtniVse(true); });
  connect(btn7NevybratNic, &QPushButton::clicked, this, [this] { zaskrtniVse(false); });
  return w;
}

// Builds four panels in a two by two grid. The fields are created with the tab page as parent and
// move under their panel when the panel's grid takes in their row.
QWidget* StrankaNovyKontakt::vytvorAdresy() {
  auto* w = new QWidget;
  auto* g = new QGridLayout(w);
  g->setContentsMargins(6, 6, 6, 6);
  g->setHorizontalSpacing(12);
  // Makes one titled panel: the title covers both columns of row 0 and the entries follow from row
  // 1 in the order given.
  const auto panel = [&](const char* nadpis,
                         const std::vector<std::pair<const char*, QLayout*>>& radky) {
    auto* p = new QWidget(w);
    QGridLayout* m = mrizka(p);
    m->addWidget(prvky::Nadpis(QString::fromUtf8(nadpis), p), 0, 0, 1, 2);
    int r = 1;
    for (const auto& [text, obsah] : radky) {
      m->addWidget(popisek(QString::fromUtf8(text), p), r, 0);
      // A null content leaves only the label and still uses up the row, so the caller can fill the
      // right cell later, as "PSČ / Obec:" does.
      if (obsah != nullptr) m->addLayout(obsah, r, 1);
      ++r;
    }
    m->setRowStretch(r, 1);
    return p;
  };
  // Sets the member pointer through the reference and returns the field wrapped in a row, so a
  // field is created right inside the list passed to panel.
  const auto pole = [&](QLineEdit*& e, const char* jmeno) {
    e = prvky::Pole(jmeno, kKratky, w);
    return radek({e});
  };
  QWidget* adresa =
      panel(" Poštovní adresa:", {{"Ulice:", pole(edit7Ulice, "edit7Ulice")},
                                  {"PSČ / Obec:", nullptr},
                                  {"Okres:", pole(edit7Okres, "edit7Okres")},
                                  {"Kraj:", pole(edit7Kraj, "edit7Kraj")},
                                  {"Stát:", pole(edit7Stat, "edit7Stat")},
                                  {"Pevná linka:", pole(edit7PevnaLinka, "edit7PevnaLinka")}});
  // These two fields share one row, which the helper above can't make, so they are built
  // separately and put into the cell left empty.
  edit7PSC = prvky::Pole("edit7PSC", kKratky, w);
  edit7PSC->setFixedWidth(50);
  edit7Obec = prvky::Pole("edit7Obec", kKratky, w);
  edit7PSC->setAccessibleName(QStringLiteral("PSČ"));
  edit7Obec->setAccessibleName(QStringLiteral("Obec"));
  // The cast holds because panel always gives its widget the grid from mrizka. The cell is row 2,
  // column 1: the title is row 0, "Ulice:" row 1 and "PSČ / Obec:" row 2, so a row inserted above
  // it in the list means changing this number too.
  auto* psc = static_cast<QGridLayout*>(adresa->layout());
  psc->addLayout(radek({edit7PSC, edit7Obec}), 2, 1);
  // Made after the rows below them: Tab still goes from the street to the postal code.
  QWidget::setTabOrder(edit7Ulice, edit7PSC);
  QWidget::setTabOrder(edit7PSC, edit7Obec);
  QWidget::setTabOrder(edit7Obec, edit7Okres);

  edit7InternetFirmy = prvky::Pole("edit7InternetFirmy", kDlouhy, w);
  btn7InternetFirmy = prvky::Tlacitko("btn7InternetFirmy", QStringLiteral(">>>"), w);
  btn7InternetFirmy->setFixedWidth(32);
  QWidget* zamestnani =
      panel(" Zaměstnání:", {{"Firma:", pole(edit7Firma, "edit7Firma")},
                             {"Pozice:", pole(edit7Pozice, "edit7Pozice")},
                             {"Obor:", pole(edit7Obor, "edit7Obor")},
                             {"Telefon:", pole(edit7TelefonFirmy, "edit7TelefonFirmy")},
                             {"Internet:", radek({edit7InternetFirmy, btn7InternetFirmy})}});
  QWidget* ostatni =
      panel(" Ostatní informace:",
            {{"Číslo průkazu:", pole(edit7CisloPrukazu, "edit7CisloPrukazu")},
             {"Bankovní spojení:", pole(edit7BankovniSpojeni, "edit7BankovniSpojeni")},
             {"Pomocné 1:", pole(edit7Pomocne1, "edit7Pomocne1")},
             {"Pomocné 2:", pole(edit7Pomocne2, "edit7Pomocne2")},
             {"Pomocné 3:", pole(edit7Pomocne3, "edit7Pomocne3")}});
  QWidget* jmeno =
      panel(" Detaily jména:", {{"Křestní jméno:", pole(edit7KrestniJmeno, "edit7KrestniJmeno")},
                                {"Druhé jméno:", pole(edit7DruheJmeno, "edit7DruheJmeno")},
                                {"Příjmení:", pole(edit7Prijmeni, "edit7Prijmeni")},
                                {"Tituly před:", pole(edit7TitulyPred, "edit7TitulyPred")},
                                {"Tituly za:", pole(edit7TitulyZa, "edit7TitulyZa")}});
  g->addWidget(adresa, 0, 0);
  g->addWidget(zamestnani, 0, 1);
  g->addWidget(ostatni, 1, 0);
  g->addWidget(jmeno, 1, 1);
  connect(btn7InternetFirmy, &QPushButton::clicked, this,
          [this] { otevriWww(edit7InternetFirmy); });
  return w;
}

QWidget* StrankaNovyKontakt::vytvorPoznamky() {
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(6, 6, 6, 6);
  l->addWidget(new QLabel(QStringLiteral("Poznámky:"), w));
  memo7Poznamka = new QPlainTextEdit(w);
  memo7Poznamka->setObjectName(QStringLiteral("memo7Poznamka"));
  prvky::OmezDelku(memo7Poznamka, 65535);
  l->addWidget(memo7Poznamka, 1);
  return w;
}

// Runs before Nacti and settles what the working contact holds. An index outside the address book,
// such as 3 when there are three contacts, is not refused: the copy is skipped and the page still
// opens.
bool StrankaNovyKontakt::Priprav() {
  TNKontakty& k = program_.kontakty;
  const int index = okno_.IndexDialogu;
  if (index >= 0 && index < k.Pocet()) {
    // A copy is edited, so the contact in the address book keeps its old values while the user
    // types.
    k.AktivniKontakt = k[index];
    okno_.PouzijTextyUpravy();
  }
  // Enter in a single-line field saves, as in the record dialog.
  okno_.btnUlozit->setDefault(true);
  return true;
}

void StrankaNovyKontakt::Nacti() {
  // Loaded once: coming back from the group editor keeps what the user has typed.
  if (nacteno_) return;
  nacteno_ = true;
  tabs7Kontakt->setCurrentIndex(0);
  // Index -1 starts from an empty contact; without this the values of the contact edited last
  // would show. It has to come before ZobrazAktivniKontakt, which reads the working contact.
  if (okno_.IndexDialogu == -1) program_.kontakty.AktivniKontakt = TNKontakt();
  ZobrazAktivniKontakt();
}

QWidget* StrankaNovyKontakt::Fokus() {
  return edit7CeleJmeno;
}

namespace {

// The text fields of a contact and the boxes that show them.
std::vector<std::pair<QLineEdit*, TNString TNKontakt::*>> textovaPole(StrankaNovyKontakt& s) {
  // This table drives both directions: ZobrazAktivniKontakt copies contact to box and
  // UlozAktivniKontakt box to contact. A new text field needs one row here and is then both shown
  // and saved; a box missing here would be neither. The member pointer picks the field of
  // whichever contact it is applied to.
  return {{s.edit7CeleJmeno, &TNKontakt::CeleJmeno},
          {s.edit7MobilniTelefon, &TNKontakt::MobilniTelefon},
          {s.edit7MobilniTelefon2, &TNKontakt::MobilniTelefon2},
          {s.edit7MobilniTelefon3, &TNKontakt::MobilniTelefon3},
          {s.edit7Email, &TNKontakt::Email},
          {s.edit7Email2, &TNKontakt::Email2},
          {s.edit7MobilniEmail, &TNKontakt::MobilniEmail},
          {s.edit7Internet, &TNKontakt::Internet},
          {s.edit7ICQ, &TNKontakt::ICQ},
          {s.edit7Skype, &TNKontakt::Skype},
          {s.edit7Ulice, &TNKontakt::Ulice},
          {s.edit7PSC, &TNKontakt::PSC},
          {s.edit7Obec, &TNKontakt::Obec},
          {s.edit7Okres, &TNKontakt::Okres},
          {s.edit7Kraj, &TNKontakt::Kraj},
          {s.edit7Stat, &TNKontakt::Stat},
          {s.edit7PevnaLinka, &TNKontakt::PevnaLinka},
          {s.edit7Firma, &TNKontakt::Firma},
          {s.edit7Pozice, &TNKontakt::Pozice},
          {s.edit7Obor, &TNKontakt::Obor},
          {s.edit7TelefonFirmy, &TNKontakt::TelefonFirmy},
          {s.edit7InternetFirmy, &TNKontakt::InternetFirmy},
          {s.edit7CisloPrukazu, &TNKontakt::CisloPrukazu},
          {s.edit7BankovniSpojeni, &TNKontakt::BankovniSpojeni},
          {s.edit7Pomocne1, &TNKontakt::Pomocne1},
          {s.edit7Pomocne2, &TNKontakt::Pomocne2},
          {s.edit7Pomocne3, &TNKontakt::Pomocne3},
          {s.edit7KrestniJmeno, &TNKontakt::KrestniJmeno},
          {s.edit7DruheJmeno, &TNKontakt::DruheJmeno},
          {s.edit7Prijmeni, &TNKontakt::Prijmeni},
          {s.edit7TitulyPred, &TNKontakt::TitulyPred},
          {s.edit7TitulyZa, &TNKontakt::TitulyZa}};
}

}  // namespace

// Overwrites everything in the widgets with the working contact, including anything typed before.
void StrankaNovyKontakt::ZobrazAktivniKontakt() {
  TNKontakt& k = program_.kontakty.AktivniKontakt;
  for (const auto& [pole, text] : textovaPole(*this))
    pole->setText(qs(k.*text));
  // A stored value above 2 has no row, so it shows as "Vyberte"; UlozAktivniKontakt takes care
  // that merely showing it does not lose it.
  combo7Pohlavi->setCurrentIndex(k.Pohlavi <= 2 ? k.Pohlavi : 0);
  date7DatumNarozeni->setDate(k.DatumNarozeni.DatumJakoHodnota());
  check7Upozornovat->setChecked(k.Upozornovat);
  memo7Poznamka->setPlainText(qs(k.Poznamka));
  // The order matters: the first call rebuilds the rows unchecked, the second only adds ticks and
  // needs the rows to exist.
  VypisSeznamSkupinKontaktu();
  ZaskrtejSkupinyKontaktu();
}

// The reverse of ZobrazAktivniKontakt. For the gender, a stored 7 shows as row 0 and stays 7 if
// the row is still 0, while choosing row 2 stores 2. A stored 1 set back to "Vyberte" becomes 0,
// because 1 is a value the list knows.
void StrankaNovyKontakt::UlozAktivniKontakt() {
  TNKontakt& k = program_.kontakty.AktivniKontakt;
  for (const auto& [pole, text] : textovaPole(*this))
    k.*text = tn(pole->text());
  // A stored gender the list does not know stays as long as the list is not touched.
  if (k.Pohlavi <= 2 || combo7Pohlavi->currentIndex() != 0)
    k.Pohlavi = static_cast<uint8_t>(combo7Pohlavi->currentIndex());
  k.DatumNarozeni.NastavDatum(date7DatumNarozeni->date());
  k.Upozornovat = check7Upozornovat->isChecked();
  k.Poznamka = tn(memo7Poznamka->toPlainText());
  UlozSkupinyKontaktu();
}

// Adds one row for each group in the order of Skupiny, so row i stands for group i; the methods
// that set and read the ticks rely on this. Sorting the list widget would break the match.
void StrankaNovyKontakt::VypisSeznamSkupinKontaktu() {
  const TNSkupinyKontaktu& skupiny = program_.kontakty.Skupiny;
  checklist7Skupiny->clear();
  for (int i = 0; i < skupiny.Pocet(); ++i) {
    auto* r = new QListWidgetItem(qs(skupiny[i].Nazev), checklist7Skupiny);
    r->setFlags(r->flags() | Qt::ItemIsUserCheckable);
    // Setting a state is also what makes the list draw a check box; an item without one shows only
    // its text.
    r->setCheckState(Qt::Unchecked);
  }
  if (checklist7Skupiny->count() > 0) checklist7Skupiny->setCurrentRow(0);
}

// Membership is tested by the group's ID, not by its position, so a reordered group list still
// ticks the right rows. The loop stops at the shorter of the widget and the group list and never
// removes a tick.
void StrankaNovyKontakt::ZaskrtejSkupinyKontaktu() {
  const TNKontakty& k = program_.kontakty;
  for (int i = 0; i < checklist7Skupiny->count() && i < k.Skupiny.Pocet(); ++i) {
    if (k.AktivniKontakt.PatriDoSkupiny(k.Skupiny[i].ID))
      checklist7Skupiny->item(i)->setCheckState(Qt::Checked);
  }
}

// Collects one flag per row and lets VybraneSkupiny turn them into the contact's groups. With
// three groups and the first and last ticked, the flags are true, false, true. The flags carry no
// ID, so their order must be that of Skupiny.
void StrankaNovyKontakt::UlozSkupinyKontaktu() {
  TNKontakty& k = program_.kontakty;
  std::vector<bool> zaskrtnute;
  for (int i = 0; i < checklist7Skupiny->count(); ++i)
    zaskrtnute.push_back(checklist7Skupiny->item(i)->checkState() == Qt::Checked);
  k.AktivniKontakt.Skupiny = upravy_kontaktu::VybraneSkupiny(k.Skupiny, zaskrtnute);
}

// Changes only the rows on the screen; the working contact gets the result through
// UlozSkupinyKontaktu.
void StrankaNovyKontakt::zaskrtniVse(bool zaskrtnout) {
  for (int i = 0; i < checklist7Skupiny->count(); ++i)
    checklist7Skupiny->item(i)->setCheckState(zaskrtnout ? Qt::Checked : Qt::Unchecked);
}

// The group editor can add, delete, rename and reorder groups, so the old rows may no longer stand
// for the same groups and are built anew when the call returns.
void StrankaNovyKontakt::btn7UpravitSkupinyClick() {
  okno_.UniDialog(QStringLiteral("SkupinyKontaktu"), 0, 0);
  VypisSeznamSkupinKontaktu();
  ZaskrtejSkupinyKontaktu();
}

void StrankaNovyKontakt::otevriWww(QLineEdit* pole) {
  QString adresa = pole->text().trimmed();
  if (adresa.isEmpty()) {
    program_.dialogy.Chyba(cz("Adresa www stránek není vyplněna!"));
    pole->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Only web pages open: an address from a foreign contacts file must not start a
  // local program or open a local file.
  if (!adresa.contains(QLatin1String("://"))) adresa.prepend(QLatin1String("http://"));
  // The test comes after the prefix is added, so it judges exactly the text that OtevriWeb will
  // receive.
  if (!JeWebovaAdresa(tn(adresa))) {
    program_.dialogy.Chyba(cz("Adresa www stránek není platná!"));
    pole->setFocus(Qt::OtherFocusReason);
    return;
  }
  program_.web.OtevriWeb(tn(adresa), false);
}

// The widgets must be read first, since UlozitNovyKontakt is given the address book and the index
// but none of the widgets. When it refuses, the working contact already holds the new values; the
// next attempt simply writes them again from the widgets.
bool StrankaNovyKontakt::Uloz() {
  UlozAktivniKontakt();
  if (!upravy_kontaktu::UlozitNovyKontakt(program_.kontext, program_.kontakty,
                                          okno_.IndexDialogu)) {
    edit7CeleJmeno->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}
