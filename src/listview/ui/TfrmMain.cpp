/*
 * Builds the main window of a catalogue of films, music and books, and carries it through
 * start-up, stored settings and shutdown. The constructor creates menus, sidebar, list area and
 * status bar in a fixed order, because later steps look up actions and widgets made by earlier
 * ones. Spust() then reads the files, applies the settings and starts the timers that launch the
 * sound, online and search threads. p_.setup holds the layout between runs: AktivujNastaveni()
 * copies it to the widgets, while splitter moves and UlozHodnotyNastaveni() copy it back.
 * closeEvent() may refuse the close; once past that point it stops the threads before anything is
 * saved.
 */
#include "TfrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Identita.h"
#include "core/Instalace.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/THledani.h"
#include "listview/ui/HlavickaSeznamu.h"
#include "listview/ui/Ikony.h"
#include "listview/ui/IkonyPrikazu.h"
#include "listview/ui/NahledZaznamu.h"
#include "listview/ui/ObrazkyObalu.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/UmisteniOkna.h"
#include "online/TAktualizace.h"
#include "online/TNUpdate.h"
#include "online/TOnline.h"
#include "online/TZvuk.h"
#include "online/ui/InformacniPruh.h"
#include "sync/BehSynchronizace.h"
#include "sync/StavSynchronizace.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/Mnemoniky.h"
#include "users/ui/SpravceDialogu.h"
#include "users/ui/StrankaDialogu.h"
#include "users/ui/TextovaNabidka.h"

namespace {

// A sidebar section: a gradient header with a bold caption, then its content.
QWidget* sekce(const QString& titulek, QLabel** nadpis = nullptr) {
  // The header sits in the section's own QVBoxLayout, so callers add their controls below it
  // through the returned widget's layout(). With `nadpis` given, the caption label is handed back
  // for later text changes.
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  auto* h = new QLabel(titulek);
  h->setFixedHeight(24);
  h->setIndent(6);
  barvy::Styl(h, [](const barvy::Barvy& b) {
    return QStringLiteral("font-weight: bold; color: %1; background: %2;")
        .arg(barvy::Css(b.nadpis), barvy::Prechod(b.sekceOd, b.sekceDo));
  });
  l->addWidget(h);
  w->setAccessibleName(titulek);
  if (nadpis != nullptr) *nadpis = h;
  return w;
}

}  // namespace

QFont TfrmMain::pismo() {
  QFont f(QStringLiteral("Arial"));
  // 8 pt at 96 dpi is 8 * 96 / 72 = 10.67, rounded to 11 pixels. A pixel size stays the same
  // whatever the screen's dpi, which the fixed heights below count on.
  f.setPixelSize(11);
  return f;
}

void TfrmMain::NastavPismoProgramu() {
  QApplication::setFont(pismo());
}

// The order matters: the menu comes first, since the wiring below finds its commands through
// Akce(). The sidebar has to exist before its buttons get their keys, and the list before it can
// take the focus at the end. Nothing is read from the settings for the layout here; Spust() does
// that later.
TfrmMain::TfrmMain(Program& program, QWidget* parent) : QMainWindow(parent), p_(program) {
  setObjectName(QStringLiteral("frmMain"));
  resize(790, 560);
  setFont(pismo());
  barvy::Styl(this, [](const barvy::Barvy& b) {
    return QStringLiteral("QMainWindow, #pSidebar, #p2Plocha2 { background: %1; }")
        .arg(barvy::Css(b.plocha));
  });
  vytvorMenu();
  mnemoniky::PridejDoMenu(menuBar());
  // F10 opens the menu, as in other desktop programs.
  connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] {
    // The check is needed because first() must not be called on an empty list.
    if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
  });
  ikony_prikazu::Prirad(*this);
  vytvorNastroje();
  hlavniSplitter_ = new QSplitter(Qt::Horizontal);
  hlavniSplitter_->setObjectName(QStringLiteral("splitSidebar"));
  hlavniSplitter_->setHandleWidth(5);
  hlavniSplitter_->addWidget(vytvorSidebar());
  pridejKlavesySidebaru();
  hlavniSplitter_->addWidget(vytvorPlochu());
  // The list area takes the extra width when the window grows and the sidebar keeps its own. The
  // factor is stored in the widget's size policy, so it still applies after nastavSidebar() swaps
  // the two sides.
  hlavniSplitter_->setStretchFactor(1, 1);
  connect(hlavniSplitter_, &QSplitter::splitterMoved, this, [this] {
    // QSplitter sends this signal for a dragged handle, not for setSizes(), so restoring the
    // layout does not write the setting. A hidden sidebar has no meaningful width to remember, and
    // 30 is the same floor that nastavSidebar() uses when reading.
    if (!sidebar_->isVisible()) return;
    const int sirka = std::max(sidebar_->width(), 30);
    p_.setup.NastavCislo("SirkaSidebaru", sirka, typ::U16);
  });
  auto* okraj = new QWidget;
  auto* ol = new QVBoxLayout(okraj);
  ol->setContentsMargins(6, 6, 6, 6);
  ol->setSpacing(0);
  // The information bar opens here (height 0 while closed).
  info_ = new InformacniPruh(p_.informace);
  ol->addWidget(info_);
  ol->addWidget(hlavniSplitter_);
  setCentralWidget(okraj);
  vytvorStatus();
  vytvorOnline();
  NastavTitulky();
  // Every text-entry control carries the shared text popup menu; it focuses first.
  popupText_ = new TextovaNabidka(p_, this);
  popupText_->Pripoj(this);
  hlavicka_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(hlavicka_, &QWidget::customContextMenuRequested, this, [this](const QPoint& kde) {
    // The popup lives for one exec() and its entries are new actions that trigger the menu's own.
    // They do not follow the originals, so the enabled state is copied when the popup is built.
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("popupSloupce"));
    popup
        .addAction(QStringLiteral("Nastavení sloupců..."), Akce("mnuNastaveniSloupcu"),
                   &QAction::trigger)
        ->setEnabled(Akce("mnuNastaveniSloupcu")->isEnabled());
    popup.addAction(QStringLiteral("Obnovit výchozí nastavení sloupců"), Akce("mnuObnovitSloupce"),
                    &QAction::trigger);
    popup.exec(hlavicka_->mapToGlobal(kde));
  });
  timerStart_.setSingleShot(true);
  timerStart_.setInterval(5);
  timerHodiny_.setInterval(1000);
  // Runs once, after Spust() has started the timer and control is back in the event loop, so the
  // threads start with files read and settings applied. Sound comes before online.
  connect(&timerStart_, &QTimer::timeout, this, [this] {
    spustZvuk();
    spustOnline();
    zajistiHledani();
  });
  connect(&timerHodiny_, &QTimer::timeout, this, [this] {
    // The search object does not exist until zajistiHledani() has run, so the tick has to allow
    // for null.
    if (hledani_ && hledani_->PotrebujeRestart()) hledani_->Restartuj();
    p_.odesilani.Tik();
    // A thread that ended after an error is replaced by one new thread.
    if (p_.spojeni.RestartOnline.exchange(false)) {
      online_.reset();
      spustOnline();
    }
  });
  spravce_ = std::make_unique<SpravceDialogu>(p_, this);
  spravce_->PoZavreniDialogu = [this] { seznam_->setFocus(); };
  spravce_->UlozVsechnaNastaveni = [this] {
    // The window's current values go into p_.setup first, so that the save below finds them there.
    UlozHodnotyNastaveni();
    p_.slozky.UlozRezimUkladani(false);
    p_.UlozNastaveni();
  };
  // The opener returns true after whatever dialog it ran, so its result does not tell whether the
  // user changed something. Both functions are called later, on demand; spravce_ has to outlive
  // their use.
  NastavDialogy(
      [this](const QString& druh, int index, int varianta) {
        spravce_->UniDialog(druh, this, index, varianta);
        return true;
      },
      [](const QString& druh) { return stranky_dialogu::Najdi(druh) != nullptr; });
  pripojUzivatele();
  vytvorPujcky();
  // The window opens in the list of records, where a screen reader starts reading rows.
  seznam_->setFocus();
}

// Creates and starts the search on the first call; later calls do nothing, so it can be called
// wherever a search may be needed.
void TfrmMain::zajistiHledani() {
  if (!hledani_) {
    hledani_ = std::make_unique<THledani>(
        p_.databaze,
        [this](std::function<void()> prace) {
          // Queues the work to the thread this window lives in, since widgets may be touched only
          // there. With the window as context object, work still waiting when the window is
          // destroyed is dropped.
          QMetaObject::invokeMethod(this, std::move(prace), Qt::QueuedConnection);
        },
        THledani::Udalosti{[this](int max) {
                             // A range of 0 to 0 would turn QProgressBar into a busy indicator, so
                             // a search over no records gets the range 0 to 1.
                             progres_->setRange(0, std::max(max, 1));
                             progres_->setValue(0);
                             umistiProgres();
                           },
                           [this](int pozice) { progres_->setValue(pozice); },
                           [this] {
                             // The search has ended: the bar is filled, shrunk to no width and
                             // hidden, then the results are shown on tab 3, the last one in the
                             // strip, and the keyboard goes to the list.
                             progres_->setValue(progres_->maximum());
                             progres_->setFixedWidth(0);
                             progres_->hide();
                             ZobrazZalozku(3);
                             seznam_->setFocus();
                           }});
    hledani_->Spust();
  }
}

TfrmMain::~TfrmMain() {
  synchronizace_.reset();  // a run in progress ends before the window it reports to
  // After a normal close this repeats the stops made in closeEvent(), so both must tolerate a
  // second call. It is needed for a window destroyed without being closed, because the search
  // reports to widgets of this window.
  zastavOnline();
  if (hledani_) hledani_->Zastav();
}

void TfrmMain::vytvorStatus() {
  statusText_ = new QLabel(QStringLiteral("Aplikace Vitrolan Vás vítá..."));
  statusText_->setObjectName(QStringLiteral("labelStatusText"));
  statusText_->setTextFormat(Qt::PlainText);  // it shows a file name
  // With Ignored the label's text does not count towards the minimum width, so a long file name is
  // cut instead of widening the window.
  statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusVerze_ = new QLabel(QStringLiteral("Verze ") + identita::VerzeText());
  statusOnline_ = new QLabel(QStringLiteral("Nepřipojeno"));
  statusBar()->addWidget(statusText_, 1);
  statusBar()->addPermanentWidget(statusVerze_);
  statusBar()->addPermanentWidget(statusOnline_);
  barvy::Styl(statusBar(), [](const barvy::Barvy& b) {
    return QStringLiteral("QStatusBar { background: %1; } QStatusBar QLabel { color: %2; }")
        .arg(barvy::Prechod(b.plocha, b.plochaDole), barvy::Css(b.text));
  });
  statusBar()->setFixedHeight(27);
}

QWidget* TfrmMain::vytvorSidebar() {
  sidebar_ = new QWidget;
  sidebar_->setObjectName(QStringLiteral("pSidebar"));
  sidebar_->setAccessibleName(QStringLiteral("Boční panel"));
  auto* l = new QVBoxLayout(sidebar_);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(5);

  // The caption label is kept in nadpisSidebaru_, where NastavTitulky() renews its text.
  QWidget* menu = sekce(identita::KratkyTitulek(), &nadpisSidebaru_);
  // The loop below indexes this array by the size of navigace_, so the two must keep the same
  // number of entries, now seven, in the same order.
  const char* tlacitka[] = {"Přidat nové Audio",       "Přidat nové Video", "Přidat novou Knihu",
                            "Upravit záznam / Detail", "Půjčit / Vrátit",   "Přehled půjček",
                            "Adresář kontaktů"};
  for (size_t i = 0; i < navigace_.size(); ++i) {
    auto* b = new QPushButton(QString::fromUtf8(tlacitka[i]));
    b->setFlat(true);
    b->setFixedHeight(24);
    barvy::Styl(b, [](const barvy::Barvy& c) {
      return QStringLiteral(
                 "QPushButton { font-weight: bold; text-align: left; padding-left: 8px; "
                 "color: %1; background: %2; border: none; } "
                 "QPushButton:hover { color: %3; } "
                 "QPushButton:focus { border: 1px dotted %4; } "
                 "QPushButton:disabled { color: %5; }")
          .arg(barvy::Css(c.tlacitkoText), barvy::Prechod(c.tlacitkoOd, c.tlacitkoDo),
               barvy::Css(c.najetiText), barvy::Css(c.nadpis), barvy::Css(c.zakazano));
    });
    menu->layout()->addWidget(b);
    navigace_[i] = b;
  }
  // Type 1 is button 0 (audio), type 2 is button 1 (video) and type 3 is button 2 (book). `typ` is
  // captured by value, as the loop variable is gone by the time of the click.
  for (int typ = 1; typ <= 3; ++typ) {
    connect(navigace_[static_cast<size_t>(typ - 1)], &QPushButton::clicked, this,
            [this, typ] { pridatZaznam(typ); });
  }
  connect(navigace_[3], &QPushButton::clicked, this, &TfrmMain::upravitZaznam);
  // Buttons 4 to 6, for lending, the loan overview and the address book, start disabled and get no
  // click handler in this method.
  for (size_t i = 4; i < navigace_.size(); ++i)
    navigace_[i]->setEnabled(false);
  l->addWidget(menu);

  QWidget* hledani = sekce(QStringLiteral("Hledání"));
  hledat_ = new QLineEdit;
  hledat_->setObjectName(QStringLiteral("editHledat"));
  hledat_->setAccessibleName(QStringLiteral("Hledaný výraz"));
  hledat_->setMaxLength(512);
  kdeHledat_ = new QComboBox;
  kdeHledat_->setObjectName(QStringLiteral("comboKdeHledat"));
  kdeHledat_->setAccessibleName(QStringLiteral("Kde hledat"));
  for (const char* polozka :
       {"Všechny položky", "Název", "Původní název", "Interpret / Režie / Autor", "Popis",
        "Poznámka", "Jazyk", "Země původu"}) {
    kdeHledat_->addItem(QString::fromUtf8(polozka));
  }
  najit_ = new QPushButton(QStringLiteral("Najít"));
  najit_->setObjectName(QStringLiteral("btnNajit"));
  // Counts the characters as typed, spaces included: "a" leaves the button disabled and "ab"
  // enables it. It is also called once below, because the empty field sends no textChanged at the
  // start.
  const auto stavNajit = [this] {
    const bool ok = hledat_->text().size() >= 2;
    najit_->setEnabled(ok);
    najit_->setToolTip(
        ok ? QStringLiteral("Klikněte pro vyhledání výrazu.")
           : QStringLiteral("Nejprve zadejte minimálně dvoupísmenný hledaný výraz."));
  };
  connect(hledat_, &QLineEdit::textChanged, this, stavNajit);
  // Enter does not pass through the button, so SpustHledani() can be called with a term shorter
  // than two characters.
  connect(hledat_, &QLineEdit::returnPressed, this, &TfrmMain::SpustHledani);
  connect(najit_, &QPushButton::clicked, this, &TfrmMain::SpustHledani);
  stavNajit();
  // The casts give the list one element type; a braced list of two different pointer types would
  // not compile.
  for (QWidget* w : {static_cast<QWidget*>(hledat_), static_cast<QWidget*>(kdeHledat_)})
    hledani->layout()->addWidget(w);
  hledani->layout()->addWidget(najit_);
  hledani->layout()->setAlignment(najit_, Qt::AlignRight);
  l->addWidget(hledani);

  QWidget* filtr = sekce(QStringLiteral("Filtr"));
  filtr_ = new QComboBox;
  filtr_->setObjectName(QStringLiteral("comboFiltr"));
  filtr_->setAccessibleName(QStringLiteral("Filtr podle druhu"));
  filtr_->addItems({QStringLiteral("Žádný filtr"), QStringLiteral("Audio"), QStringLiteral("Video"),
                    QStringLiteral("Knihy")});
  filtrPujcene_ = new QComboBox;
  filtrPujcene_->setObjectName(QStringLiteral("comboFiltrPujcene"));
  filtrPujcene_->setAccessibleName(QStringLiteral("Filtr půjčených"));
  filtrPujcene_->addItems({QStringLiteral("Půjčené i nepůjčené"), QStringLiteral("Jen nepůjčené"),
                           QStringLiteral("Jen půjčené")});
  auto* zrusit = new QPushButton(QStringLiteral("Zrušit filtr"));
  zrusit->setObjectName(QStringLiteral("btnZrusitFiltr"));
  // activated is sent for a choice made by the user, not for setCurrentIndex(), so
  // AktivujNastaveni() can reset both filters without running these handlers.
  connect(filtr_, &QComboBox::activated, this, &TfrmMain::priZmeneFiltru);
  connect(filtrPujcene_, &QComboBox::activated, this, &TfrmMain::priZmeneFiltruPujcenych);
  connect(zrusit, &QPushButton::clicked, this, &TfrmMain::zrusitFiltr);
  filtr->layout()->addWidget(filtr_);
  filtr->layout()->addWidget(filtrPujcene_);
  filtr->layout()->addWidget(zrusit);
  filtr->layout()->setAlignment(zrusit, Qt::AlignRight);
  l->addWidget(filtr);
  l->addStretch(1);
  // On a short screen the sidebar scrolls instead of holding the window's height.
  auto* posuv = new QScrollArea;
  posuv->setObjectName(QStringLiteral("pSidebarPosuv"));
  posuv->setFrameShape(QFrame::NoFrame);
  posuv->setWidgetResizable(true);
  posuv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  posuv->setWidget(sidebar_);
  posuv->setMinimumWidth(30);
  // From here on sidebar_ is the scroll area, so hiding, measuring and moving it act on the whole
  // panel. The inner widget belongs to the scroll area and keeps the name pSidebar, by which the
  // window's style sheet colours it.
  sidebar_ = posuv;
  return sidebar_;
}

void TfrmMain::pridejKlavesySidebaru() {
  QStringList menu;
  for (const QAction* a : menuBar()->actions())
    menu << a->text();
  // findChildren() searches all levels below the scroll area, so besides the seven navigation
  // buttons it also finds the search button and the one that cancels the filter. The copy is
  // needed because a list of QPushButton pointers does not convert to a list of QWidget pointers.
  const QList<QPushButton*> tlacitka = sidebar_->findChildren<QPushButton*>();
  mnemoniky::PridejPrvkum(QList<QWidget*>(tlacitka.begin(), tlacitka.end()), menu);
}

QWidget* TfrmMain::vytvorPlochu() {
  auto* plocha = new QWidget;
  plocha->setObjectName(QStringLiteral("p2Plocha2"));
  plocha->setAccessibleName(QStringLiteral("Záznamy"));
  auto* l = new QVBoxLayout(plocha);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);

  nadpis_ = new QLabel(QStringLiteral("Moje filmy, hudba a knihy"));
  nadpis_->setObjectName(QStringLiteral("label2Nadpis"));
  nadpis_->setTextFormat(Qt::PlainText);  // the database's name, never markup
  // A long name is cut at the window's edge; it never widens the window.
  nadpis_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  nadpis_->setFixedHeight(32);
  nadpis_->setIndent(8);
  barvy::Styl(nadpis_, [](const barvy::Barvy& b) {
    return QStringLiteral(
               "font-family: Arial; font-size: 12pt; font-weight: bold; color: %1; background: %2;")
        .arg(barvy::Css(b.text), barvy::Prechod(b.plocha, b.plochaDole));
  });
  l->addWidget(nadpis_);

  auto* seznamPanel = new QWidget;
  auto* sl = new QVBoxLayout(seznamPanel);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->setSpacing(0);
  barvy::Styl(seznamPanel, [](const barvy::Barvy& b) {
    return QStringLiteral("#list2Seznam { border: 1px solid %1; }").arg(barvy::Css(b.ramecek));
  });
  hlavicka_ = new HlavickaSeznamu;
  // Wide column sets scroll out of sight; they never widen the window.
  hlavicka_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Made before the list and the preview, because both take a reference to it.
  obrazky_ = new ObrazkyObalu(p_.dialogy, this);
  seznam_ = new SeznamZaznamu(p_.databaze, *obrazky_);
  seznam_->setHeaderControl(hlavicka_);
  // A child of the list but in no layout, so it floats over the rows and has to be placed by
  // umistiProgres().
  progres_ = new QProgressBar(seznam_);
  progres_->setObjectName(QStringLiteral("progresHledani"));
  progres_->setTextVisible(false);
  progres_->hide();
  sl->addWidget(hlavicka_);
  sl->addWidget(seznam_, 1);

  nahled_ = new NahledZaznamu(*obrazky_);
  nahled_->setMinimumHeight(15);
  connect(nahled_, &NahledZaznamu::otevritWww, this,
          [this](const QString& adresa) { p_.web.OtevriWeb(tn(adresa), false); });
  detailSplitter_ = new QSplitter(Qt::Vertical);
  detailSplitter_->setObjectName(QStringLiteral("split2Detail"));
  detailSplitter_->setHandleWidth(5);
  detailSplitter_->addWidget(seznamPanel);
  detailSplitter_->addWidget(nahled_);
  detailSplitter_->setStretchFactor(0, 1);
  // Neither part can be dragged shut; the preview stops at its minimum height of 15. It disappears
  // only through its setting, in nastavNahled().
  detailSplitter_->setCollapsible(0, false);
  detailSplitter_->setCollapsible(1, false);
  connect(detailSplitter_, &QSplitter::splitterMoved, this, [this] {
    if (nahled_->isVisible()) p_.setup.NastavCislo("VyskaNahledu", nahled_->height(), typ::U16);
  });
  l->addWidget(detailSplitter_, 1);

  auto* dole = new QWidget;
  // As tall as its tabs ask, never less than the classic 21 px: styles with larger tabs
  // (and large fonts) would have them cut.
  dole->setMinimumHeight(21);
  dole->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* dl = new QHBoxLayout(dole);
  dl->setContentsMargins(0, 0, 0, 0);
  zalozky_ = new QTabBar;
  zalozky_->setObjectName(QStringLiteral("tabset2Zalozky"));
  zalozky_->setShape(QTabBar::RoundedSouth);
  zalozky_->setDrawBase(false);
  // A tab's position here is the number used elsewhere: it is passed to ZobrazZalozku(), indexes
  // p_.databaze.Filtry, and 3 means search results. Reordering the names would break those uses.
  for (const char* z : {" Databáze ", " Seznam přání ", " Smazané ", " Hledání "}) {
    // Screen readers read the tab's name without the padding.
    const int i = zalozky_->addTab(QString::fromUtf8(z));
    zalozky_->setAccessibleTabName(i, QString::fromUtf8(z).trimmed());
  }
  // Connected after the tabs are added, since QTabBar selects the first tab as it is added and
  // would call ZobrazZalozku() in the middle of construction. While zmenaZalozkySvou_ is set, the
  // strip changes without the list being shown anew.
  connect(zalozky_, &QTabBar::currentChanged, this, [this](int z) {
    if (!zmenaZalozkySvou_) ZobrazZalozku(z);
  });
  doporucit_ = new QLabel;
  doporucit_->setObjectName(QStringLiteral("label2doporucit"));
  doporucit_->setMinimumWidth(154);  // the whole link, whatever the font
  // The colour is written twice because a link in rich text does not take the label's style sheet
  // colour.
  barvy::Sleduj(doporucit_, [this](const barvy::Barvy& b) {
    doporucit_->setText(
        QStringLiteral("<a href=\"#\" style=\"color: %1;\">Doporučit program známému</a>")
            .arg(barvy::Css(b.odkaz)));
    doporucit_->setStyleSheet(
        QStringLiteral("color: %1; text-decoration: underline; background: %2;")
            .arg(barvy::Css(b.odkaz), barvy::Prechod(b.doporucitOd, b.doporucitDo, false)));
  });
  dl->addWidget(zalozky_);
  dl->addStretch(1);
  dl->addWidget(doporucit_);
  l->addWidget(dole);

  connect(seznam_, &SeznamZaznamu::vyberZmenen, this, &TfrmMain::priKliku);
  // Scrolling only remembers the top row: the preview and the summary stay as they are.
  connect(seznam_, &SeznamZaznamu::posunuto, this, [this] {
    const int z = p_.databaze.Zalozka;
    // Checked before the cast: a negative tab number would become a huge unsigned index.
    if (z >= 0 && z <= 3)
      p_.databaze.Filtry[static_cast<size_t>(z)].PrvniRadek = seznam_->PrvniRadek();
  });
  connect(seznam_, &SeznamZaznamu::mysStisknuta, this, &TfrmMain::priStiskuMysi);
  connect(seznam_, &SeznamZaznamu::uvolneno, this, &TfrmMain::ZobrazSouhrn);
  connect(seznam_, &SeznamZaznamu::dvojklik, this, &TfrmMain::priDvojkliku);
  connect(seznam_, &SeznamZaznamu::vymazat, this, &TfrmMain::vymazat);
  connect(seznam_, &SeznamZaznamu::upravit, this, &TfrmMain::upravitZaznam);
  connect(seznam_, &SeznamZaznamu::kontextoveMenu, this, [this](const QPoint& kde) {
    // Commands and preview are brought up to date with the current selection before the menu
    // appears. popup() returns at once, so nothing may rely on the menu being closed after it.
    NastavStavPrikazu();
    ObnovNahled();
    popupSeznam_->popup(kde);
  });
  connect(hlavicka_, &HlavickaSeznamu::klik, this, &TfrmMain::priKlikuHlavicky);
  connect(hlavicka_, &HlavickaSeznamu::roztazena, this, &TfrmMain::priRoztazeniHlavicky);
  connect(hlavicka_, &HlavickaSeznamu::sirkyZmeneny, this, &TfrmMain::priZmeneSirek);
  return plocha;
}

void TfrmMain::Spust() {
  if (QFile::exists(p_.slozky.SlozkaProgramu() + QStringLiteral("neni.bmp"))) {
    ikony::NastavBezObalu(QPixmap(p_.slozky.SlozkaProgramu() + QStringLiteral("neni.bmp")));
  }
  // Must run before AktivujNastaveni(), which takes its values from p_.setup.
  p_.Spust();
  NastavStatusText(QStringLiteral("Připraven"));
  AktivujNastaveni();
  zkontrolujNarozeniny();
  timerStart_.start();
  // A database that asks for it syncs at start, in the background.
  QTimer::singleShot(0, this, [this] {
    const QString dtb = souborDatabaze();
    StavSynchronizace stav;
    if (!dtb.isEmpty() && StavSynchronizace::Existuje(dtb) &&
        stav.Otevri(StavSynchronizace::SouborStavu(dtb), false) &&
        stav.Hodnota("pri_spusteni") == QLatin1String("1"))
      synchronizovat(true);
  });
  timerHodiny_.start();
  zkontrolujHeslo();
}

void TfrmMain::NastavTitulky() {
  setWindowTitle(p_.TitulekOkna());
  if (nadpisSidebaru_ != nullptr) nadpisSidebaru_->setText(identita::KratkyTitulek());
}

// Positions are 0 for hidden, 2 for right and 4 for left; another value is ignored and leaves the
// sidebar and the menu marks as they are.
void TfrmMain::nastavSidebar(int pozice) {
  if (pozice != 0 && pozice != 2 && pozice != 4) return;
  sidebar_->setVisible(pozice != 0);
  // insertWidget() moves a widget that is already in the splitter, so this switches sides without
  // creating anything. The sizes below must follow the same order.
  hlavniSplitter_->insertWidget(pozice == 2 ? 1 : 0, sidebar_);
  if (pozice != 0) {
    // With a splitter 778 wide and a stored width of 200, the left side gives {200, 578} and the
    // right side {578, 200}. A stored width of 10 is raised to 30.
    const int sirka = std::max(p_.setup.Cislo("SirkaSidebaru"), 30);
    const int celkem = hlavniSplitter_->width();
    hlavniSplitter_->setSizes(pozice == 2 ? QList<int>{celkem - sirka, sirka}
                                          : QList<int>{sirka, celkem - sirka});
  }
  for (const char* jmeno : {"mnuSidebarSkryt", "mnuSidebarVlevo", "mnuSidebarVpravo"})
    Akce(jmeno)->setChecked(false);
  Akce(pozice == 0   ? "mnuSidebarSkryt"
       : pozice == 4 ? "mnuSidebarVlevo"
                     : "mnuSidebarVpravo")
      ->setChecked(true);
}

void TfrmMain::AktivujNastaveni() {
  TNSetup& s = p_.setup;
  statusBar()->setVisible(s.JeZapnuto("ZobrazovatStavovyRadek"));
  Akce("mnuZobrazitStavovyRadek")->setChecked(s.JeZapnuto("ZobrazovatStavovyRadek"));
  // The normal place and size are set before maximising, so the window has them to return to. A
  // setting that is off does not undo a maximised window.
  nastavUmisteni();
  if (s.JeZapnuto("Maximalizovano")) setWindowState(windowState() | Qt::WindowMaximized);
  nastavSidebar(s.Cislo("PoziceSidebaru2"));
  doporucit_->setVisible(s.JeZapnuto("ZobrazovatOdkazDoporucitProgramZnamemu"));
  Akce("mnuZobrDoporucit")->setChecked(s.JeZapnuto("ZobrazovatOdkazDoporucitProgramZnamemu"));
  NastavTitulky();
  nastavRezimZobrazeni(s.Cislo("TypZobrazeniSloupcu"));
  nastavNahled();
  // Clearing a filled field sends textChanged, which disables the search button again.
  hledat_->clear();
  kdeHledat_->setCurrentIndex(0);
  filtr_->setCurrentIndex(0);
  filtrPujcene_->setCurrentIndex(0);
  nastavZnackyZalohovani();
  nastavZvuk();
  // The mark needs both the setting and a program folder that allows automatic updates. When the
  // folder does not, the mark is off while the stored setting stays unchanged.
  Akce("mnuPovolitAutomatickouAktualizaci")
      ->setChecked(s.JeZapnuto("PovolitAutomatickouAktualizaci") &&
                   instalace::AutomatickaAktualizaceMozna(p_.slozky.SlozkaProgramu()));
}

// Window bounds: -1, -1 centres the window in the screen's work area at a share of it; a
// stored place comes back onto the screens there are now.
void TfrmMain::nastavUmisteni() {
  const TNSetup& s = p_.setup;
  QList<QRect> obrazovky;
  for (const QScreen* o : QGuiApplication::screens())
    obrazovky << o->availableGeometry();
  const QRect prace = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  QSize velikost(s.Cislo("SirkaOkna"), s.Cislo("VyskaOkna"));
  QPoint kde(s.Cislo("OknoX"), s.Cislo("OknoY"));
  // Before the first show the frame is not known yet: reserve room for a usual one.
  const QMargins okraje = isVisible() ? umisteni_okna::Okraje(frameGeometry(), geometry())
                                      : umisteni_okna::ObvykleOkraje;
  // Example: a work area of 1920 x 1040 at (0, 0) has its centre at (959, 519), so a first size of
  // 960 x 700 puts the window at (479, 169).
  if (kde == QPoint(-1, -1)) {
    velikost = umisteni_okna::PrvniVelikost(prace, velikost);
    kde = prace.center() - QPoint(velikost.width() / 2, velikost.height() / 2);
  }
  // The stored size is the client area's, but the whole frame must fit the screens, so the borders
  // are added for the check and taken off again for resize(). With borders of 8 at the sides and
  // bottom and 31 on top, 790 x 560 is checked as 806 x 599.
  const QRect ramec = umisteni_okna::NaObrazovku(QRect(kde, velikost.grownBy(okraje)), obrazovky);
  resize(ramec.size().shrunkBy(okraje));
  move(ramec.topLeft());
}

void TfrmMain::nastavNahled() {
  const bool nahled = p_.setup.JeZapnuto("ZobrazitNahled");
  Akce("mnuZobrNahled")->setChecked(nahled);
  nahled_->setVisible(nahled);
  if (nahled) {
    // With a splitter 500 high, a stored height of 150 gives {350, 150} and one of 10 gives {485,
    // 15}. The list keeps at least 1 even if the stored height exceeds the splitter.
    const int vyska = std::max(p_.setup.Cislo("VyskaNahledu"), 15);
    detailSplitter_->setSizes({std::max(detailSplitter_->height() - vyska, 1), vyska});
  }
  ObnovNahled();
}

void TfrmMain::UlozHodnotyNastaveni() {
  TNSetup& s = p_.setup;
  const bool maximalizovano = isMaximized();
  s.NastavCislo("Maximalizovano", maximalizovano ? 1 : 0, typ::Bool);
  // The position is the frame's, as move() takes it; the size is the client area's, as
  // resize() takes it. A maximised window keeps its normal frame offset.
  const QRect klient = maximalizovano ? normalGeometry() : geometry();
  // A window maximised from its start has never had a normal frame: its normal geometry is
  // still the frame position it was given.
  const QPoint posun = maximalizovano ? posunKlienta_ : geometry().topLeft() - pos();
  // Example: a client area at (108, 111) with an offset of (8, 31) stores (100, 80), the point
  // nastavUmisteni() later passes to move(). Storing the client corner instead would shift the
  // window by the border at each start.
  const QPoint ramec = klient.topLeft() - posun;
  s.NastavCislo("OknoX", ramec.x(), typ::U32);
  s.NastavCislo("OknoY", ramec.y(), typ::U32);
  s.NastavCislo("SirkaOkna", klient.width(), typ::U32);
  s.NastavCislo("VyskaOkna", klient.height(), typ::U32);
  s.NastavCislo("TrideniKontaktu", p_.kontakty.PosledniTrideni, typ::Bool);
  s.NastavCislo("TriditKontaktySestupne", p_.kontakty.PosledneSestupne ? 1 : 0, typ::Bool);
  // While the preview is hidden, the height stored earlier stays in place for when it is shown
  // again.
  if (nahled_->isVisible()) s.NastavCislo("VyskaNahledu", nahled_->height(), typ::U16);
}

void TfrmMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // Kept for UlozHodnotyNastaveni(), which cannot work out the normal offset while the window is
  // maximised. Other window states are skipped so they do not overwrite it.
  if (isVisible() && windowState() == Qt::WindowNoState)
    posunKlienta_ = geometry().topLeft() - pos();
}

void TfrmMain::PrivedDopredu() {
  // Removes only the minimised state, so a maximised window comes back maximised.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // A close that arrives after shutdown has run is accepted at once, so the question, the saving
  // and the final steps are not repeated.
  if (ukonceno_) {
    event->accept();
    return;
  }
  // The data of an account deleted since are not offered for saving.
  if (!p_.ucty.VymazanPrihlaseny && !prikazy::DotazNaZavreni(p_.databaze, p_.kontakty)) {
    event->ignore();
    return;
  }
  if (!p_.setup.JeZapnuto("NezobrazovatViteZe")) otevriDialog(QStringLiteral("ViteZe"));
  // Set only once the close can no longer be refused; set earlier, a cancelled close would let the
  // next one skip the question and the saving.
  ukonceno_ = true;
  zastavOnline();
  if (hledani_) hledani_->Zastav();
  // The clock's tick can start a new online thread, so it must not run on after the threads have
  // been stopped.
  timerHodiny_.stop();
  // The window is still open here, so its geometry can be read; the values have to be in p_.setup
  // before p_.Ukonci() ends the program's work.
  UlozHodnotyNastaveni();
  p_.Ukonci();
  dokonciAktualizaci();
  event->accept();
}
