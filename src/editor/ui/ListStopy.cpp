/*
 * Builds the track sheet for audio and video from one template, with the field sets chosen by
 * overload. The sheet holds no tracks of its own: the selection and the track editor belong to the
 * media sheet, reached through media_, so a change of medium goes through that sheet and comes
 * back as a refresh. Obnov refills the list, vyber updates the fields, buttons and totals, and
 * zmena handles typing without a refill. The media sheet must outlive this one, which keeps a
 * reference to it.
 */
#include "ListStopy.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <type_traits>

#include "KreslenySeznam.h"
#include "ListMedia.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "editor/LimityZaznamu.h"
#include "media/TabulkyKodu.h"

using namespace ovladace;

namespace {

template <class Media>
constexpr bool kAudio = std::is_same_v<Media, TNMediaAudioMedia>;

// Picks one of two names at compile time, so that shared widgets still get object names that
// differ between the audio and the video sheet.
template <class Media>
const char* jmeno(const char* audio, const char* video) {
  return kAudio<Media> ? audio : video;
}

// Bit rates and sizes are stored in four bytes: six digits always fit.
constexpr int32_t kSestCislic = 999999;

// Creates a number field with a digit count and a maximum. The limit while typing is set just for
// the one-byte and two-byte maxima. Minutes, with six digits, get that limit and a width of 64;
// seconds, with two digits and a maximum of 59, get a width of 32 and no such limit here.
CiselnaEdit* cislo(Dialogy& d, QWidget* rodic, const char* jmeno, int delka, int32_t maximum,
                   const char* nazev, FormatCisla format = FormatCisla::Desitkove) {
  auto* e = new CiselnaEdit(d, jmeno, delka, maximum, nazev, format, rodic);
  // A number the file keeps in one or two bytes refuses more as it is typed.
  if (maximum == limity::kNejvic8 || maximum == limity::kNejvic16) e->NastavMez({nazev, maximum});
  e->setFixedWidth(delka > 2 ? 64 : 32);
  return e;
}

// "Datový tok:" [edit] "kbps" in one cell.
QWidget* sJednotkou(QWidget* rodic, QWidget* pole, const char* jednotka) {
  auto* w = new QWidget(rodic);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  // The field was created as a child of the sheet. It moves into the box so that it is placed,
  // hidden and destroyed together with it.
  pole->setParent(w);
  h->addWidget(pole);
  if (jednotka) h->addWidget(Popisek(w, jednotka));
  h->addStretch(1);
  return w;
}

// The fields of an audio track.
void poleStopy(VazbyPoli<TNMediaAudioStopa>& pole_, Dialogy& d, QWidget* w, QGridLayout* g) {
  using S = TNMediaAudioStopa;
  auto* typ = Combo(w, "combo15AudioStopyTyp", PolozkyComba(TabulkaKodu::TypStopy));
  auto* cis = cislo(d, w, "edit15AudioStopyCislo", 6, limity::kNejvic16, "Číslo stopy");
  auto* nazev = Edit(w, "edit15AudioStopyNazev", 255);
  auto* interpret = Edit(w, "edit15AudioStopyInterpret", 255);
  auto* hudba = Edit(w, "edit15AudioStopyHudba", 255);
  auto* text = Edit(w, "edit15AudioStopyText", 255);
  auto* komprese = Edit(w, "edit15AudioStopyKomprese", 255);
  auto* tok = cislo(d, w, "edit15AudioStopyDatovyTok", 6, kSestCislic, "Datový tok");
  auto* minuty =
      cislo(d, w, "edit15AudioStopyDelkaMinuty", 6, limity::kNejvic8, "Délka stopy - minuty");
  auto* sekundy = cislo(d, w, "edit15AudioStopyDelkaSekundy", 2, 59, "Délka stopy - sekundy",
                        FormatCisla::DveCislice);
  auto* velikost =
      cislo(d, w, "edit15AudioStopyVelikostSouboru", 6, kSestCislic, "Velikost souboru");
  auto* popis = new MemoSLimitem("memo15AudioStopyPopis", 32000, w);
  // From here on each widget is tied to a member of the track by a pointer to member. The binding
  // finds the track itself through pole_.cil, so nothing here depends on which track is selected.
  pole_.Combo(typ, &S::TypStopy);
  pole_.Cislo(cis, &S::Cislo);
  pole_.Text(nazev, &S::Nazev);
  pole_.Text(interpret, &S::Interpret);
  pole_.Text(hudba, &S::Hudba);
  pole_.Text(text, &S::Text);
  pole_.Text(komprese, &S::Komprese);
  pole_.Cislo(tok, &S::DatovyTok);
  pole_.Cislo(minuty, &S::DelkaMinuty);
  pole_.Cislo(sekundy, &S::DelkaSekundy);
  pole_.Cislo(velikost, &S::VelikostSouboru);
  pole_.Memo(popis, &S::Popis);

  auto* delka = new QWidget(w);
  auto* h = new QHBoxLayout(delka);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  minuty->setParent(delka);
  sekundy->setParent(delka);
  h->addWidget(minuty);
  h->addWidget(Popisek(delka, ":"));
  h->addWidget(sekundy);
  h->addStretch(1);
  int r = 0;
  const auto radek = [&](const char* popisek, QWidget* pole) {
    g->addWidget(Popisek(w, popisek), r, 0);
    g->addWidget(pole, r++, 1);
  };
  // Two numbers share a row, which leaves the description room in a small dialog.
  cis->setParent(delka);
  // The box already holds minutes, colon, seconds and a stretch. Inserting at 0 and 1 puts the
  // track number and the length's label before them, so the row reads number, "Délka:", minutes,
  // ":", seconds.
  h->insertWidget(0, cis);
  h->insertWidget(1, Popisek(delka, "Délka:"));
  radek("Typ stopy:", typ);
  radek("Číslo stopy:", delka);
  radek("Název:", nazev);
  radek("Interpret:", interpret);
  radek("Hudba:", hudba);
  radek("Text:", text);
  radek("Komprese:", komprese);
  QWidget* tokVelikost = sJednotkou(w, tok, "kbps");
  // The cast relies on sJednotkou giving its box a QHBoxLayout. That layout holds the field at 0,
  // the unit at 1 and the stretch at 2, so inserting at 2, 3 and 4 puts the size after "kbps" and
  // pushes the stretch to the end. Without a unit label these positions would be off by one.
  auto* hv = static_cast<QHBoxLayout*>(tokVelikost->layout());
  velikost->setParent(tokVelikost);
  hv->insertWidget(2, Popisek(tokVelikost, "Velikost souboru:"));
  hv->insertWidget(3, velikost);
  hv->insertWidget(4, Popisek(tokVelikost, "MB"));
  radek("Datový tok:", tokVelikost);
  g->addWidget(Popisek(w, "Popis:"), r, 0, Qt::AlignTop);
  g->addWidget(popis, r, 1);
  // The description takes the spare height, while the rows above keep their natural size.
  g->setRowStretch(r, 1);
}

// The fields of a video track.
void poleStopy(VazbyPoli<TNMediaVideoStopa>& pole_, Dialogy& d, QWidget* w, QGridLayout* g) {
  using S = TNMediaVideoStopa;
  auto* typ = Combo(w, "combo15VideoStopyTyp", PolozkyComba(TabulkaKodu::TypStopy));
  auto* delka = cislo(d, w, "edit15VideoStopyDelka", 6, limity::kNejvic8, "Délka stopy");
  auto* nazev = Edit(w, "edit15VideoStopyNazev", 255);
  auto* komprese = Edit(w, "edit15VideoStopyKomprese", 255);
  auto* tok = cislo(d, w, "edit15VideoStopyDatovyTok", 6, kSestCislic, "Datový tok");
  auto* kompreseZvuku = Edit(w, "edit15VideoStopyKompreseZvuku", 255);
  auto* tokZvuku =
      cislo(d, w, "edit15VideoStopyDatovyTokZvuku", 6, kSestCislic, "Datový tok zvuku");
  auto* velikost =
      cislo(d, w, "edit15VideoStopyVelikostSouboru", 6, kSestCislic, "Velikost souboru");
  auto* format =
      Combo(w, "combo15VideoStopyFormatObrazu", {"VYBERTE", "4:3", "16:9", "16:10", "Jiný"});
  auto* rozliseni = Edit(w, "edit15VideoStopyRozliseni", 255);
  auto* popis = new MemoSLimitem("memo15VideoStopyPopis", 32000, w);
  pole_.Combo(typ, &S::TypStopy);
  pole_.Cislo(delka, &S::Delka);
  pole_.Text(nazev, &S::Nazev);
  pole_.Text(komprese, &S::Komprese);
  pole_.Cislo(tok, &S::DatovyTok);
  pole_.Text(kompreseZvuku, &S::KompreseZvuku);
  pole_.Cislo(tokZvuku, &S::DatovyTokZvuku);
  pole_.Cislo(velikost, &S::VelikostSouboru);
  pole_.Combo(format, &S::FormatObrazu);
  pole_.Text(rozliseni, &S::Rozliseni);
  pole_.Memo(popis, &S::Popis);
  int r = 0;
  const auto radek = [&](const char* popisek, QWidget* pole) {
    g->addWidget(Popisek(w, popisek), r, 0);
    g->addWidget(pole, r++, 1);
  };
  // A text and a number share a row, which leaves the description room.
  const auto aCislo = [w](QWidget* vlevo, const char* popisek, QWidget* cislo,
                          const char* jednotka) {
    auto* radekPoli = new QWidget(w);
    auto* h = new QHBoxLayout(radekPoli);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    vlevo->setParent(radekPoli);
    cislo->setParent(radekPoli);
    h->addWidget(vlevo, 1);
    h->addWidget(Popisek(radekPoli, popisek));
    h->addWidget(cislo);
    h->addWidget(Popisek(radekPoli, jednotka));
    return radekPoli;
  };
  radek("Typ:", typ);
  radek("Délka:", sJednotkou(w, delka, "minut"));
  radek("Název:", nazev);
  radek("Komprese:", aCislo(komprese, "Datový tok:", tok, "kbps"));
  radek("Komprese zvuku:", aCislo(kompreseZvuku, "Datový tok:", tokZvuku, "kbps"));
  radek("Velikost souboru:", sJednotkou(w, velikost, "MBytů"));
  radek("Formát obrazu:", format);
  auto* rozl = new QWidget(w);
  auto* h = new QHBoxLayout(rozl);
  h->setContentsMargins(0, 0, 0, 0);
  rozliseni->setParent(rozl);
  h->addWidget(rozliseni, 1);
  h->addWidget(Popisek(rozl, "px"));
  radek("Rozlišení:", rozl);
  g->addWidget(Popisek(w, "Popis:"), r, 0, Qt::AlignTop);
  g->addWidget(popis, r, 1);
  g->setRowStretch(r, 1);
}

}  // namespace

template <class Media>
void ListStopy<Media>::polePodleTypu(QGridLayout* g) {
  // The type of pole_ selects the audio or the video overload, so a further media type would need
  // its own poleStopy.
  poleStopy(pole_, k_.program.dialogy, this, g);
}

template <class Media>
ListStopy<Media>::ListStopy(KontextZaznamu& k, ListMedia<Media>& media, QWidget* rodic)
    : CastZaznamu(k, kAudio<Media> ? "tab15AudioStopy" : "tab15VideoStopy", rodic), media_(media) {
  // Starts empty; the media sheet fills this picker together with its own.
  comboMedium2 = Combo(this, jmeno<Media>("combo15AudioMedium2", "combo15VideoMedium2"),
                       std::vector<TNString>{});
  seznam = new KreslenySeznam(jmeno<Media>("list15AudioStopy", "list15VideoStopy"), 22, this);
  seznam->NastavKresleni([this](QPainter& p, const QRect& r, int radek) {
    const auto* s = stopy().Seznam();
    // A row may be painted when no medium is selected or when the tracks are fewer than the list's
    // rows; it is then left blank.
    if (!s || radek < 0 || radek >= s->Pocet()) return;
    p.drawText(QRect(r.left() + 5, r.top() + 4, r.width() - 10, r.height() - 4),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qs((*s)[radek].Nazev));
  });
  btnPridat = Tlacitko(this, jmeno<Media>("btn15AudioPridatStopu", "btn15VideoPridatStopu"),
                       "Přidat stopu");
  btnSmazat = Tlacitko(this, jmeno<Media>("btn15AudioSmazatStopu", "btn15VideoSmazatStopu"),
                       "Smazat stopu");
  btnVys = Tlacitko(this, jmeno<Media>("btn15AudioStopaVys", "btn15VideoStopaVys"), "O řádek výš");
  btnNiz = Tlacitko(this, jmeno<Media>("btn15AudioStopaNiz", "btn15VideoStopaNiz"), "O řádek níž");
  // Video tracks have no numbering, so the pointer stays null on the video sheet and each use of
  // the button must test it.
  btnPrecislovat = kAudio<Media> ? Tlacitko(this, "btn15AudioPrecislovat", "Přečíslovat") : nullptr;
  if (btnPrecislovat)
    btnPrecislovat->setToolTip(QStringLiteral("Očíslovat stopy média popořadě od 1"));
  labelSouhrn = new QLabel(this);
  labelSouhrn->setObjectName(
      QString::fromLatin1(jmeno<Media>("label15AudioStopySouhrn", "label15VideoStopySouhrn")));

  pole_.cil = [this] { return stopy().Vybrana(); };
  pole_.poZmene = [this] { zmena(); };
  // The field grid has no parent yet. polePodleTypu fills it, and postav then adds it to the
  // sheet's layout, which takes it over. postav also places the list and the buttons, so it has to
  // come after they are created.
  auto* g = new QGridLayout;
  polePodleTypu(g);
  postav(g);

  // activated comes from the user's choice and not from setCurrentIndex, so refilling the pickers
  // in code does not lead back here. Calling media_.Obnov instead of the local one keeps the
  // picker on the other sheet in step.
  QObject::connect(comboMedium2, &QComboBox::activated, this, [this](int i) {
    media_.Editor().VyberMedium(i);
    media_.Obnov();
  });
  QObject::connect(seznam, &KreslenySeznam::vybrano, this, [this](int i) {
    stopy().Vyber(i);
    vyber();
  });
  QObject::connect(btnPridat, &QPushButton::clicked, this, [this] {
    using P = typename EditorMedii<Media>::Pridani;
    // A new track needs a medium. Without one the owner is told through naMedia, if that is set;
    // when there is no more room, the sheet stays as it is.
    switch (media_.Editor().PridejStopu()) {
      case P::Pridana:
        Obnov();
        break;
      case P::BezMedia:
        if (naMedia) naMedia();
        break;
      case P::Plno:
        break;
    }
  });
  // As on the other sheets, the editor acts first and its answer decides whether a refill is
  // needed.
  const auto poZmene = [this](bool z) {
    if (z) Obnov();
  };
  QObject::connect(btnSmazat, &QPushButton::clicked, this,
                   [this, poZmene] { poZmene(stopy().Smaz()); });
  QObject::connect(btnVys, &QPushButton::clicked, this,
                   [this, poZmene] { poZmene(stopy().Posun(-1)); });
  QObject::connect(btnNiz, &QPushButton::clicked, this,
                   [this, poZmene] { poZmene(stopy().Posun(+1)); });
  if (btnPrecislovat)
    QObject::connect(btnPrecislovat, &QPushButton::clicked, this,
                     [this, poZmene] { poZmene(media_.Editor().Precisluj()); });
}

// Fetches the track editor from the media sheet on each call instead of keeping a second pointer
// to it, so both sheets work with the same selection.
template <class Media>
auto ListStopy<Media>::stopy() -> EditorStop<typename EditorMedii<Media>::Stopy>& {
  return media_.Editor().stopy;
}

template <class Media>
void ListStopy<Media>::postav(QGridLayout* pole) {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(12);
  g->setVerticalSpacing(3);
  auto* vlevo = new QVBoxLayout;
  vlevo->setSpacing(3);
  auto* vyberMedia = new QHBoxLayout;
  vyberMedia->addWidget(Popisek(this, "Médium:"));
  vyberMedia->addWidget(comboMedium2, 1);
  vlevo->addLayout(vyberMedia);
  vlevo->addWidget(Nadpis(this, " Stopy na tomto médiu:"));
  vlevo->addWidget(seznam, 1);
  auto* tlacitka = new QGridLayout;
  tlacitka->addWidget(btnPridat, 0, 0);
  tlacitka->addWidget(btnSmazat, 0, 1);
  tlacitka->addWidget(btnVys, 1, 0);
  tlacitka->addWidget(btnNiz, 1, 1);
  if (btnPrecislovat) tlacitka->addWidget(btnPrecislovat, 2, 0, 1, 2);
  vlevo->addLayout(tlacitka);
  labelSouhrn->setWordWrap(true);
  vlevo->addWidget(labelSouhrn);
  auto* vpravo = new QVBoxLayout;
  vpravo->addWidget(Nadpis(this, " Upravit stopu:"));
  pole->setHorizontalSpacing(6);
  pole->setVerticalSpacing(3);
  vpravo->addLayout(pole, 1);
  g->addLayout(vlevo, 0, 0);
  g->addLayout(vpravo, 0, 1);
  g->setColumnStretch(0, 2);
  g->setColumnStretch(1, 3);
}

template <class Media>
void ListStopy<Media>::Obnov() {
  auto& s = stopy();
  // The selected row is put in range before Napln receives it, because another medium may have
  // fewer tracks. Without a track list the texts stay empty and vyber still runs, which switches
  // the buttons off.
  s.Omez();
  QStringList texty;
  if (const auto* seznamStop = s.Seznam()) {
    for (const auto& stopa : *seznamStop)
      texty << qs(stopa.Nazev);
  }
  seznam->Napln(texty, s.Vybrany());
  vyber();
}

template <class Media>
void ListStopy<Media>::vyber() {
  auto& s = stopy();
  pole_.Zobraz();
  btnSmazat->setEnabled(s.Platny());
  btnVys->setEnabled(s.MuzeVys());
  btnNiz->setEnabled(s.MuzeNiz());
  // Renumbering concerns the whole medium, so it depends on the number of tracks and not on a
  // selected one.
  if (btnPrecislovat) btnPrecislovat->setEnabled(s.Pocet() > 0);
  labelSouhrn->setText(qs(media_.Editor().Souhrn()));
  seznam->viewport()->update();
}

template <class Media>
void ListStopy<Media>::zmena() {
  // The list shows the names; the totals follow the lengths.
  const auto& s = stopy();
  // Changes the text of one row instead of calling Obnov, which would run pole_.Zobraz and rewrite
  // the fields under the user's hands. The row is tested as well, since the list may not have an
  // item for the selected track.
  if (s.Platny() && seznam->item(s.Vybrany()))
    seznam->item(s.Vybrany())
        ->setText(qs(s.Seznam() ? (*s.Seznam())[s.Vybrany()].Nazev : TNString()));
  labelSouhrn->setText(qs(media_.Editor().Souhrn()));
  seznam->viewport()->update();
}

template <class Media>
bool ListStopy<Media>::Zkontroluj() {
  // A null result means that no bound number is out of range, so the sheet passes the check.
  return pole_.MimoRozsah() == nullptr;
}

// The template's bodies are in this source file, so the two variants must be instantiated here;
// another media type would compile elsewhere but fail to link.
template class ListStopy<TNMediaAudioMedia>;
template class ListStopy<TNMediaVideoMedia>;
