#include "StrankaZaznam.h"

#include <QAccessible>
#include <QGridLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "CiselnaEdit.h"
#include "HorniPasZaznamu.h"
#include "LevySloupecZaznamu.h"
#include "ListAudioPopis.h"
#include "ListFilm.h"
#include "ListKapitoly.h"
#include "ListKlicovaSlova.h"
#include "ListKniha.h"
#include "ListObaly.h"
#include "ListOstatni.h"
#include "ListPopis.h"
#include "ListPostavy.h"
#include "ListZakladniUdaje.h"
#include "ListZvuk.h"
#include "Ovladace.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "media/TNMediaList.h"
#include "users/ui/TfrmUnidlg.h"

namespace {
constexpr int kAudio = 1 << 1, kVideo = 1 << 2, kKniha = 1 << 3;
constexpr int kVsechny = kAudio | kVideo | kKniha;
// The first control of a sheet that Tab stops at, or nullptr.
QWidget* prvniZastavka(QWidget* list) {
  for (QWidget* w = list->nextInFocusChain(); w && w != list; w = w->nextInFocusChain()) {
    if (list->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(list) &&
        w->isEnabled() && !w->focusProxy())
      return w;
  }
  return nullptr;
}

}  // namespace

StrankaZaznam::StrankaZaznam(TfrmUnidlg& okno)
    : StrankaDialogu(okno),
      editor_(okno.program().databaze, okno.program().dialogy),
      kontext_{okno.program(), editor_, okno} {
  levy = new LevySloupecZaznamu(kontext_, this);
  levy->setFixedWidth(160);
  horni = new HorniPasZaznamu(kontext_, this);
  page15Zaznam = new QTabWidget(this);
  page15Zaznam->setObjectName(QStringLiteral("page15Zaznam"));
  page15Zaznam->setUsesScrollButtons(true);
  // Ten sheets of a film fit side by side with narrower tabs.
  page15Zaznam->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
  // Ctrl+Tab and Ctrl+Shift+Tab switch the sheets from any field, the upper band's too.
  const std::pair<QKeySequence, int> prepinani[] = {
      {QKeySequence(QKeySequence::NextChild), 1}, {QKeySequence(QKeySequence::PreviousChild), -1}};
  for (const auto& [klavesa, smer] : prepinani) {
    auto* s = new QShortcut(klavesa, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    const int krok = smer;
    connect(s, &QShortcut::activated, this, [this, krok] { dalsiList(krok); });
  }

  // The sheets of the record's type, in the order of that type; a dialog shows one type
  // only, so the other types' sheets are never built.
  const int bit = 1 << std::clamp<int>(okno.VariantaDialogu, 0, 3);
  const auto ma = [bit](int typy) { return (typy & bit) != 0; };
  tab15ZakladniUdaje = new ListZakladniUdaje(kontext_, this);
  tab15Popis = ma(kVideo | kKniha) ? new ListPopis(kontext_, this) : nullptr;
  tab15AudioPopis = ma(kAudio) ? new ListAudioPopis(kontext_, this) : nullptr;
  tab15Video = ma(kVideo) ? new ListFilm(kontext_, this) : nullptr;
  tab15Kniha = ma(kKniha) ? new ListKniha(kontext_, this) : nullptr;
  tab15VideoZvuk = ma(kVideo) ? new ListZvuk(kontext_, this) : nullptr;
  tab15VideoPostavy = ma(kVideo) ? new ListPostavy(kontext_, this) : nullptr;
  tab15AudioMedia = ma(kAudio) ? new ListAudioMedia(kontext_, this) : nullptr;
  tab15AudioStopy = ma(kAudio) ? new ListAudioStopy(kontext_, *tab15AudioMedia, this) : nullptr;
  tab15VideoMedia = ma(kVideo) ? new ListVideoMedia(kontext_, this) : nullptr;
  tab15VideoStopy = ma(kVideo) ? new ListVideoStopy(kontext_, *tab15VideoMedia, this) : nullptr;
  tab15KnihaKapitoly = ma(kKniha) ? new ListKapitoly(kontext_, this) : nullptr;
  tab15Obaly = new ListObaly(kontext_, this);
  tab15KlicovaSlova = new ListKlicovaSlova(kontext_, this);
  tab15Ostatni = new ListOstatni(kontext_, this);
  pridejList(tab15ZakladniUdaje, "Základní údaje", kVsechny);
  pridejList(tab15Popis, "Popis", kVideo | kKniha);
  pridejList(tab15AudioPopis, "Popis", kAudio);
  pridejList(tab15Video, "Film", kVideo);
  pridejList(tab15Kniha, "Kniha", kKniha);
  pridejList(tab15VideoZvuk, "Zvuk", kVideo);
  pridejList(tab15VideoPostavy, "Postavy", kVideo);
  pridejList(tab15AudioMedia, "Média", kAudio);
  pridejList(tab15AudioStopy, "Stopy", kAudio);
  pridejList(tab15VideoMedia, "Média", kVideo);
  pridejList(tab15VideoStopy, "Stopy", kVideo);
  pridejList(tab15KnihaKapitoly, "Kapitoly", kKniha);
  pridejList(tab15Obaly, "Obaly", kVsechny);
  pridejList(tab15KlicovaSlova, "Klíčová slova", kVsechny);
  pridejList(tab15Ostatni, "Ostatní", kVsechny);

  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 0, 4, 2);
  g->setSpacing(2);
  g->addWidget(levy, 0, 0, 2, 1);
  g->addWidget(horni, 0, 1);
  g->addWidget(page15Zaznam, 1, 1);
  g->setRowStretch(1, 1);
  g->setColumnStretch(1, 1);

  // The top strip first, then the left column, then the sheets.
  setTabOrder(horni->edit15Nazev, horni->edit15PuvodniNazev);
  setTabOrder(horni->edit15PuvodniNazev, horni->edit15Autor);
  setTabOrder(horni->edit15Autor, horni->btn15AutomatickyVyplnit);
  propoj();
}

StrankaZaznam::~StrankaZaznam() {
  // Saved or not, the pictures put in while the dialog was open that no stored record
  // names now are of no use.
  tab15Obaly->Editor().Uklid();
}

void StrankaZaznam::pridejList(CastZaznamu* cast, const char* titulek, int typy) {
  if (!cast) return;
  page15Zaznam->addTab(cast, QString::fromUtf8(titulek));
  listy_.push_back({cast, typy});
}

void StrankaZaznam::propoj() {
  CiselnaEdit* rok = tab15ZakladniUdaje->edit15RokVydani;
  connect(rok, &CiselnaEdit::platnaZmena, this, [this](int32_t hodnota) {
    tab15Ostatni->NastavDatumVydani(editor_.ZmenaRokuVydani(hodnota));
    horni->ObnovUpozorneni();
  });
  connect(rok, &CiselnaEdit::opusteno, this, [this](int32_t hodnota) {
    editor_.OpusteniRokuVydani(hodnota);
    horni->ObnovUpozorneni();
  });
  connect(tab15Ostatni, &ListOstatni::datumVydaniZmeneno, this, [this, rok] {
    // The picker's date counts as given; the year field follows it.
    editor_.ZmenaDataVydani();
    const TNDatumCas d = ovladace::ZVyberu(tab15Ostatni->date15DatumVydani);
    TNDatumCas& v = editor_.Zaznam().DatumVydani;
    v.Den = d.Den;
    v.Mesic = d.Mesic;
    v.Rok = d.Rok;
    rok->NastavHodnotu(d.Rok);
    horni->ObnovUpozorneni();
  });
  connect(tab15ZakladniUdaje, &ListZakladniUdaje::obalKliknut, this,
          [this] { VyberList(tab15Obaly); });
  connect(horni->btn15AutomatickyVyplnit, &QPushButton::clicked, this,
          &StrankaZaznam::AutomatickyVyplnit);
  tab15Obaly->naPrvniObal = [this] { tab15ZakladniUdaje->ZobrazObal(); };
  // The tracks and the media of one type share their editor and their picked medium.
  if (tab15AudioMedia) {
    tab15AudioMedia->NastavStopy(tab15AudioStopy);
    tab15AudioStopy->naMedia = [this] { VyberList(tab15AudioMedia); };
  }
  if (tab15VideoMedia) {
    tab15VideoMedia->NastavStopy(tab15VideoStopy);
    tab15VideoStopy->naMedia = [this] { VyberList(tab15VideoMedia); };
  }
}

bool StrankaZaznam::Priprav() {
  const int typ = okno_.TypZaznamu;
  if (typ < 1 || typ > 3) return false;
  editor_.Aktivuj(okno_.IndexDialogu, typ);
  okno_.setWindowTitle(qs(editor_.Titulek()));
  okno_.NastavNadpis(qs(editor_.Nadpis()), qs(editor_.Podnadpis()), true);
  levy->NastavTyp(typ);
  horni->NastavTyp(typ);
  tab15Ostatni->NastavTyp(typ);
  // Enter in a single-line field saves; Escape closes without saving.
  okno_.btnUlozit->setDefault(true);
  return true;
}

void StrankaZaznam::Nacti() {
  // Only the first showing fills the controls: after a nested dialog has closed, what
  // the user typed stays (the list editors refill their own check lists).
  if (zobrazeno_) return;
  zobrazeno_ = true;
  page15Zaznam->setCurrentWidget(tab15ZakladniUdaje);
  ZobrazAktivniZaznamAudioVideoKniha();
  // The record as the controls hold it: the controls normalise some values (the
  // release date), which is no change by the user.
  prevezmiOvladace();
  editor_.ZapamatujStav();
}

QWidget* StrankaZaznam::Fokus() {
  // The first showing starts in the title; after a nested dialog the focus stays where
  // the user left it.
  if (fokusDan_) return nullptr;
  fokusDan_ = true;
  return horni->edit15Nazev;
}

bool StrankaZaznam::Uloz() {
  return UlozAktivniZaznamAudioVideoKniha();
}

StrankaDialogu::Zavreni StrankaZaznam::PredZavrenim() {
  if (!zobrazeno_) return Zavreni::Zavrit;
  prevezmiOvladace();
  switch (editor_.OtazkaPriZavreni()) {
    case Odpoved::Ano:
      return Zavreni::Ulozit;
    case Odpoved::Ne:
      return Zavreni::Zavrit;
    default:
      return Zavreni::Zustat;
  }
}

void StrankaZaznam::prevezmiOvladace() {
  for (CastZaznamu* c : castiTypu())
    c->Uloz();
}

std::vector<CastZaznamu*> StrankaZaznam::ListyTypu() const {
  std::vector<CastZaznamu*> out;
  const int bit = 1 << editor_.Typ();
  for (const List& l : listy_) {
    if (l.typy & bit) out.push_back(l.cast);
  }
  return out;
}

std::vector<CastZaznamu*> StrankaZaznam::castiTypu() const {
  std::vector<CastZaznamu*> out = {levy, horni};
  for (CastZaznamu* c : ListyTypu())
    out.push_back(c);
  return out;
}

void StrankaZaznam::dalsiList(int krok) {
  const int n = page15Zaznam->count();
  for (int i = 1; i < n; ++i) {
    const int j = ((page15Zaznam->currentIndex() + krok * i) % n + n) % n;
    if (page15Zaznam->isTabVisible(j) && page15Zaznam->isTabEnabled(j)) {
      page15Zaznam->setCurrentIndex(j);
      QAccessibleEvent vyber(page15Zaznam->tabBar(), QAccessible::Selection);
      vyber.setChild(j);
      QAccessible::updateAccessibility(&vyber);
      // Into the sheet's first field, whose focus event makes a screen reader say the sheet
      // and the field.
      if (QWidget* pole = prvniZastavka(page15Zaznam->widget(j)))
        pole->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void StrankaZaznam::VyberList(CastZaznamu* list) {
  const int i = page15Zaznam->indexOf(list);
  if (i >= 0 && page15Zaznam->isTabVisible(i) && page15Zaznam->isTabEnabled(i))
    page15Zaznam->setCurrentIndex(i);
}
