/*
 * Runs one dialog: a frame with menu, heading and two buttons around a page made by the registry.
 * The constructor builds the frame, AktivujDialog creates, prepares and sizes the page, and the
 * first showEvent has it load its values and take the focus. Saving goes through ulozit; the close
 * button, Esc and the window's close box go through zavreniPovoleno, which may ask the page or the
 * user. ZavrenoUlozenim and ZavreniPotvrzeno record a settled close, so that the question is not
 * put twice and zavri can pick the result code.
 */
#include "TfrmUnidlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "BarvyProgramu.h"
#include "Centrovani.h"
#include "Mnemoniky.h"
#include "NadpisDialogu.h"
#include "PopiskyPoli.h"
#include "RolePristupnosti.h"
#include "SpravceDialogu.h"
#include "StrankaDialogu.h"
#include "TextovaNabidka.h"
#include "UpravyTextu.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "listview/ui/UmisteniOkna.h"

namespace {

constexpr int kVyskaTlacitka = 25;

// A nested dialog stays above the one that opened it, the first above the main window.
QWidget* rodic(SpravceDialogu& s, int slot) {
  // Slot 2 gets the dialog in slot 1 as its parent, slot 0 the main window; the opener must
  // therefore still be in OtevreneDialogy.
  return slot > 0 ? static_cast<QWidget*>(s.OtevreneDialogy[static_cast<size_t>(slot - 1)])
                  : s.HlavniOkno();
}

QPushButton* tlacitko(QWidget* rodic, const char* jmeno) {
  auto* b = new QPushButton(rodic);
  b->setObjectName(QString::fromLatin1(jmeno));
  b->setFixedHeight(kVyskaTlacitka);
  // Otherwise Enter in a text field could press a button, as push buttons in a dialog are
  // auto-default.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// The page is not made here because a constructor cannot return a refusal; AktivujDialog has to
// follow, and its false means the dialog is not ready to be shown. It also catches a druh_ that is
// null for an unknown kind.
TfrmUnidlg::TfrmUnidlg(SpravceDialogu& spravce, int slot, const QString& typ, int32_t index,
                       int32_t varianta)
    : QDialog(rodic(spravce, slot)),
      TypDialogu(typ),
      IndexDialogu(index),
      VariantaDialogu(varianta),
      SlotDialogu(slot),
      spravce_(spravce),
      druh_(NajdiDruh(typ)) {
  setObjectName(QStringLiteral("frmUnidlg"));
  QFont pismo(QStringLiteral("Arial"));
  pismo.setPixelSize(11);
  setFont(pismo);
  barvy::Sleduj(this, [this](const barvy::Barvy& b) {
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, b.plocha);
    setPalette(paleta);
  });
  setAutoFillBackground(true);

  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(0, 0, 0, 0);
  sloupec->setSpacing(0);
  JvMainMenu1 = new QMenuBar(this);
  JvMainMenu1->setObjectName(QStringLiteral("JvMainMenu1"));
  sloupec->setMenuBar(JvMainMenu1);
  vytvorMenu();
  pNadpis = new NadpisDialogu(this);
  sloupec->addWidget(pNadpis);
  gUni = new QStackedWidget(this);
  gUni->setObjectName(QStringLiteral("gUni"));
  pristupnost::NastavRoli(gUni, QAccessible::Client);  // it holds only the page
  sloupec->addWidget(gUni);
  pBottom = new QWidget(this);
  pBottom->setObjectName(QStringLiteral("pBottom"));
  pBottom->setFixedHeight(kVyskaTlacitek);
  sloupec->addWidget(pBottom);
  btnUlozit = tlacitko(pBottom, "btnUlozit");
  btnZavrit = tlacitko(pBottom, "btnZavrit");
  connect(btnUlozit, &QPushButton::clicked, this, &TfrmUnidlg::btnUlozitClick);
  connect(btnZavrit, &QPushButton::clicked, this, &TfrmUnidlg::btnZavritClick);
  popupText = new TextovaNabidka(spravce.program(), this);
}

TfrmUnidlg::~TfrmUnidlg() = default;

Program& TfrmUnidlg::program() {
  return spravce_.program();
}

void TfrmUnidlg::UniDialog(const QString& typ, int32_t index, int32_t varianta) {
  spravce_.UniDialog(typ, this, index, varianta);
}

bool TfrmUnidlg::AktivujDialog() {
  const TovarnaStranky* tovarna = stranky_dialogu::Najdi(TypDialogu);
  if (!druh_ || !tovarna) return false;
  stranka_ = (*tovarna)(*this);
  // The record editor's tall sheets scroll in a window that can be resized and maximised, so
  // that it fits small screens and large scale factors; so does any kind whose design size
  // is larger than the screen. The others keep their design size.
  const QSize navrh = druh_->velikost + QSize(0, NadpisDialogu::kVyska + kVyskaTlacitek);
  const QSize volno = volnaPlocha();
  const bool menitelny = TypDialogu == QLatin1String("ZaznamAudioVideoKniha") ||
                         navrh.width() > volno.width() || navrh.height() > volno.height();
  QWidget* obsah = stranka_;
  if (menitelny) {
    auto* posuv = new QScrollArea;
    posuv->setObjectName(QStringLiteral("posuvStranky"));
    posuv->setFrameShape(QFrame::NoFrame);
    // The page fills a larger window, while the minimum size set below makes it scroll in a
    // smaller one.
    posuv->setWidgetResizable(true);
    posuv->setWidget(stranka_);
    obsah = posuv;
  }
  gUni->addWidget(obsah);
  gUni->setCurrentWidget(obsah);
  setWindowFlags(menitelny ? Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::WindowMaximizeButtonHint
                           : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  setWindowTitle(druh_->texty.titulek);
  NastavNadpis(druh_->texty.nadpis, druh_->texty.podnadpis, druh_->nadpis);
  if (menitelny) {
    stranka_->setMinimumSize(druh_->velikost);
  } else {
    stranka_->setFixedSize(druh_->velikost);
  }
  // Set before Priprav so that the record page can read it there; its constructor has already run.
  if (TypDialogu == QLatin1String("ZaznamAudioVideoKniha")) TypZaznamu = VariantaDialogu;
  if (!stranka_->Priprav()) return false;
  // From here the order counts: controls made in Priprav must exist before the menu and mnemonics
  // can reach them, and PropojSPoli needs the button texts that NastavTlacitka sets.
  popupText->Pripoj(stranka_);
  NastavTlacitka(true);
  popisky::PropojSPoli(stranka_, {btnUlozit->text(), btnZavrit->text()});
  for (QTabWidget* listy : stranka_->findChildren<QTabWidget*>())
    pristupnost::PojmenujListy(listy);

  int vyska = druh_->velikost.height();
  // isHidden and not isVisible: before the window is shown, isVisible is false for every child and
  // nothing would be added.
  if (!pNadpis->isHidden()) vyska += NadpisDialogu::kVyska;
  if (!pBottom->isHidden()) vyska += kVyskaTlacitek;
  if (!JvMainMenu1->isHidden()) vyska += JvMainMenu1->sizeHint().height();
  const QSize velikost(druh_->velikost.width(), vyska);
  if (menitelny) {
    setMinimumSize(kMenitelnyMinimum);
    resize(velikost.boundedTo(volnaPlocha()));
  } else {
    setFixedSize(velikost);
  }
  VycentrujNadOknem(this, spravce_.HlavniOkno());
  if (menitelny) {
    // geometry() leaves out the frame, so the usual margins are added before the rectangle is
    // fitted to a screen; move() then places the frame's corner.
    const QMargins r = umisteni_okna::ObvykleOkraje;
    const QRect ramec = umisteni_okna::NaObrazovku(geometry().marginsAdded(r), obrazovky());
    move(ramec.topLeft());
  }
  return true;
}

// A call from Priprav comes before NastavTlacitka, so the button tips take up the new title as
// well. Kinds without such texts keep their own.
void TfrmUnidlg::PouzijTextyUpravy() {
  if (!druh_ || !druh_->textyUpravy) return;
  const TextyDialogu& t = *druh_->textyUpravy;
  setWindowTitle(t.titulek);
  NastavNadpis(t.nadpis, t.podnadpis, druh_->nadpis);
}

void TfrmUnidlg::NastavNadpis(const QString& nadpis, const QString& podnadpis, bool zobrazit) {
  NastavMenu(TypDialogu);
  pNadpis->NastavTexty(nadpis, podnadpis);
  const bool ukazat = zobrazit && program().setup.JeZapnuto("ZobrazovatRozsirenyTitulek");
  pNadpis->setVisible(ukazat);
  pNadpis->setEnabled(ukazat);
}

void TfrmUnidlg::NastavTlacitka(bool zobrazit) {
  const QString titulek = windowTitle();
  auto nastav = [&titulek](QPushButton* b, const TlacitkoDialogu& t) {
    b->setText(t.text);
    // replace changes its string, so it works on a copy and the template in the kind keeps its %1
    // for later titles.
    b->setToolTip(QString(t.napoveda).replace(QLatin1String("%1"), titulek));
    b->setFixedWidth(t.sirka);
    b->setVisible(t.viditelne);
  };
  if (druh_) {
    nastav(btnUlozit, druh_->ulozit);
    nastav(btnZavrit, druh_->zavrit);
    // Both texts go in together so that their keys can differ; the result is read in the same
    // order.
    const QStringList klavesy = mnemoniky::Prirad({btnUlozit->text(), btnZavrit->text()});
    btnUlozit->setText(klavesy[0]);
    btnZavrit->setText(klavesy[1]);
  }
  pBottom->setFixedHeight(kVyskaTlacitek);
  pBottom->setVisible(zobrazit);
  rozmistiTlacitka();
}

void TfrmUnidlg::rozmistiTlacitka() {
  // Right-aligned: the close button 5 px from the right end, save 3 px left of it.
  const int sirka = pBottom->width() > 0 ? pBottom->width() : width();
  const int y = (kVyskaTlacitek - kVyskaTlacitka) / 2;
  // With a strip of 400 px and two buttons of 75, close starts at 400 - 5 - 75 = 320 and save at
  // 320 - 3 - 75 = 242.
  const int zavrit = sirka - 5 - btnZavrit->width();
  btnZavrit->move(zavrit, y);
  btnUlozit->move(zavrit - 3 - btnUlozit->width(), y);
}

// The buttons stand outside any layout, so a new width has to move them.
void TfrmUnidlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  rozmistiTlacitka();
}

QList<QRect> TfrmUnidlg::obrazovky() {
  QList<QRect> vse;
  for (const QScreen* o : QGuiApplication::screens())
    vse << o->availableGeometry();
  return vse;
}

// The room a window has on its screen inside the usual frame.
QSize TfrmUnidlg::volnaPlocha() const {
  const QScreen* o = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  // Without a screen there is no limit, and no kind counts as too large.
  if (o == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return o->availableGeometry().size().shrunkBy(umisteni_okna::ObvykleOkraje);
}

void TfrmUnidlg::NastavMenu(const QString& typ) {
  // Only the address book has a menu bar; the other kinds keep it hidden.
  if (typ != QLatin1String("Adresar")) return;
  for (QMenu* m : {menuSoubor_, menuUpravy_, menuKontakty_, menuNapoveda_})
    NastavJednuPolozkuMenu(m->menuAction(), true);
  JvMainMenu1->show();
}

void TfrmUnidlg::NastavJednuPolozkuMenu(QAction* polozka, bool zapnout) {
  polozka->setEnabled(zapnout);
  polozka->setVisible(zapnout);
}

void TfrmUnidlg::FormActivate() {
  if (!stranka_) return;
  stranka_->Nacti();
  if (QWidget* f = stranka_->Fokus()) f->setFocus(Qt::OtherFocusReason);
}

void TfrmUnidlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events can come again, for example after the window was hidden; loading again could
  // overwrite what the user has typed.
  if (!zobrazeno_) {
    zobrazeno_ = true;
    FormActivate();
  }
}

void TfrmUnidlg::btnUlozitClick() {
  if (ulozit()) done(QDialog::Accepted);
}

// The page saves first; a refusal stops here with no flag set, so the dialog stays open and the
// steps for settings and contacts are not reached.
bool TfrmUnidlg::ulozit() {
  if (!stranka_ || !stranka_->Uloz()) return false;  // the page has said why and kept the focus
  Program& p = program();
  if ((TypDialogu == QLatin1String("Proxy") || TypDialogu == QLatin1String("OnlineSluzby")) &&
      spravce_.UlozVsechnaNastaveni)
    spravce_.UlozVsechnaNastaveni();
  if ((TypDialogu == QLatin1String("NovyKontakt") ||
       TypDialogu == QLatin1String("SkupinyKontaktu")) &&
      p.kontakty.Zmeneno) {
    p.kontakty.Uloz(qs(p.setup.Text("SouborKontakty")), true);
  }
  ZavrenoUlozenim = true;
  return true;
}

// True means the window may go. The page is asked first: Zustat stops the close, Ulozit turns it
// into a save whose failure stops it too, and Zavrit goes on to the steps of the kind itself.
bool TfrmUnidlg::zavreniPovoleno() {
  if (ZavrenoUlozenim) return true;
  if (stranka_) {
    switch (stranka_->PredZavrenim()) {
      case StrankaDialogu::Zavreni::Zustat:
        return false;
      case StrankaDialogu::Zavreni::Ulozit:
        return ulozit();
      case StrankaDialogu::Zavreni::Zavrit:
        break;
    }
  }
  // Leaving the login without a successful save ends the program, if the manager has been given a
  // function for it.
  if (TypDialogu == QLatin1String("Login")) {
    if (spravce_.UkonciProgram) spravce_.UkonciProgram();
  } else if (TypDialogu == QLatin1String("ZadatHesloDatabaze") && VariantaDialogu == 0) {
    // Variant 1 asks for the password of a backup being restored: closing it only
    // cancels the restore, so there is nothing to warn about.
    const Odpoved o = program().dialogy.Otazka(
        cz("Zavřením tohoto okna bez zadání hesla zrušíte otevírání vybraného souboru a "
           "automaticky bude vytvořena nová databáze.\nPříkazem v menu Soubor - Otevřít budete "
           "moci také otevřít jinou databázi.\nOpravdu si přejete zavřít toto okno?"),
        cz("Heslo nezadáno"), Tlacitka::AnoNe);
    if (o != Odpoved::Ano) {
      if (stranka_ && stranka_->Fokus()) stranka_->Fokus()->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  ZavreniPotvrzeno = true;
  return true;
}

void TfrmUnidlg::btnZavritClick() {
  if (zavreniPovoleno()) zavri();
}

void TfrmUnidlg::zavri() {
  // After a save asked for by PredZavrenim this reports Accepted, although the close button was
  // used.
  done(ZavrenoUlozenim ? QDialog::Accepted : QDialog::Rejected);
}

// QDialog calls this for Esc; without the detour the key would skip the questions.
void TfrmUnidlg::reject() {
  btnZavritClick();
}

void TfrmUnidlg::mnuKonecClick() {
  close();
}

void TfrmUnidlg::closeEvent(QCloseEvent* event) {
  // With either flag set the close was settled earlier and must not be asked about again.
  if (!ZavreniPotvrzeno && !ZavrenoUlozenim && !zavreniPovoleno()) {
    event->ignore();
    return;
  }
  zavri();
  event->accept();
}

// This and the commands below pass the window, not a control: the text control that has the focus
// in it is the one they act on.
void TfrmUnidlg::mnuZpetClick() {
  UpravyZpet(this);
}
void TfrmUnidlg::mnuKopirovatClick() {
  UpravyKopirovat(this);
}
void TfrmUnidlg::mnuVyjmoutClick() {
  UpravyVyjmout(this);
}
void TfrmUnidlg::mnuVlozitClick() {
  UpravyVlozit(this);
}
void TfrmUnidlg::mnuOdstranitClick() {
  UpravyOdstranit(this);
}
void TfrmUnidlg::mnuVybratVseClick() {
  UpravyVybratVse(this);
}
void TfrmUnidlg::mnuKopirovatVseClick() {
  UpravyKopirovatVse(this);
}
void TfrmUnidlg::pmnuVyhledatGooglemClick() {
  VyhledatGooglem(this, program());
}
