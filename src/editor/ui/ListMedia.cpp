/*
 * Builds and drives the media sheet of a record, with one template serving both audio and video.
 * The selection lives in editor_: a button or the picker changes it there, and Obnov then redraws
 * the pickers, the fields, the buttons and the linked track sheet from it. Typing takes a shorter
 * path, from pole_ to ObnovTexty, which touches only the picker texts. Zobraz has to point the
 * editor at the record's media before Obnov can show them.
 */
#include "ListMedia.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <type_traits>

#include "ListStopy.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "editor/EditorZaznamu.h"
#include "media/TNMediaItem.h"
#include "media/TabulkyKodu.h"

using namespace ovladace;

namespace {

template <class Media>
constexpr bool kAudio = std::is_same_v<Media, TNMediaAudioMedia>;

// The controls' names: "combo15AudioMediaTyp", "combo15VideoMediumTyp", ...
template <class Media>
const char* jmeno(const char* audio, const char* video) {
  // Both names are passed at each call and the type of media picks one, so the two sheets get
  // distinct object names from the same constructor code.
  return kAudio<Media> ? audio : video;
}

}  // namespace

template <class Media>
ListMedia<Media>::ListMedia(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, kAudio<Media> ? "tab15AudioMedia" : "tab15VideoMedia", rodic),
      editor_(k.program.dialogy) {
  // The picker starts empty because its items depend on the record; ObnovTexty fills it.
  comboMedium = Combo(this, jmeno<Media>("combo15AudioMedium", "combo15VideoMedium"),
                      std::vector<TNString>{});
  comboTyp = Combo(this, jmeno<Media>("combo15AudioMediaTyp", "combo15VideoMediumTyp"),
                   PolozkyComba(TabulkaKodu::TypMedia));
  editOznaceni =
      Edit(this, jmeno<Media>("edit15AudioMediaOznaceni", "edit15VideoMediumOznaceni"), 255);
  if (kAudio<Media>) editOznaceni->setPlaceholderText(QStringLiteral("Např. CD 1, DISK 2 apod."));
  editNazev = Edit(this, jmeno<Media>("edit15AudioMediaNazev", "edit15VideoMediumNazev"), 255);
  memoObsah =
      new MemoSLimitem(jmeno<Media>("memo15AudioMediaObsah", "memo15VideoMediumObsah"), 255, this);
  btnPridat = Tlacitko(this, jmeno<Media>("btn15AudioPridatMedium", "btn15VideoPridatMedium"),
                       "Přidat médium");
  btnSmazat = Tlacitko(this, jmeno<Media>("btn15AudioSmazatMedium", "btn15VideoSmazatMedium"),
                       "Smazat médium");
  btnSmazat->setToolTip(QStringLiteral("Vymazat vybrané médium"));
  btnVys =
      Tlacitko(this, jmeno<Media>("btn15AudioMediumVys", "btn15VideoMediumVys"), "Posunout výš");
  btnNiz =
      Tlacitko(this, jmeno<Media>("btn15AudioMediumNiz", "btn15VideoMediumNiz"), "Posunout níž");
  postav();

  // The target is a function, not a stored pointer, so it gives the medium selected at the time of
  // the call.
  pole_.cil = [this] { return editor_.Vybrana(); };
  pole_.poZmene = [this] { ObnovTexty(); };
  pole_.Combo(comboTyp, &Medium::Typ);
  pole_.Text(editOznaceni, &Medium::Oznaceni);
  pole_.Text(editNazev, &Medium::Nazev);
  pole_.Memo(memoObsah, &Medium::Obsah);

  // The activated signal comes only from a choice by the user, so the setCurrentIndex call in
  // ObnovTexty cannot lead back here.
  QObject::connect(comboMedium, &QComboBox::activated, this, [this](int i) {
    editor_.VyberMedium(i);
    Obnov();
  });
  // The button handlers capture this lambda by copy because they outlive the constructor. A false
  // result means nothing changed, and the sheet is not redrawn.
  const auto poZmene = [this](bool zmena) {
    if (zmena) Obnov();
  };
  QObject::connect(btnPridat, &QPushButton::clicked, this,
                   [this, poZmene] { poZmene(editor_.PridejMedium()); });
  QObject::connect(btnSmazat, &QPushButton::clicked, this,
                   [this, poZmene] { poZmene(editor_.SmazMedium()); });
  QObject::connect(btnVys, &QPushButton::clicked, this,
                   [this, poZmene] { poZmene(editor_.PosunMedium(-1)); });
  QObject::connect(btnNiz, &QPushButton::clicked, this,
                   [this, poZmene] { poZmene(editor_.PosunMedium(+1)); });
}

template <class Media>
void ListMedia<Media>::postav() {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(3);
  int r = 0;
  g->addWidget(Popisek(this, "Médium:"), r, 0);
  g->addWidget(comboMedium, r++, 1);
  g->addWidget(Nadpis(this, " Upravit médium:"), r++, 0, 1, 2);
  g->addWidget(Popisek(this, "Typ:"), r, 0);
  g->addWidget(comboTyp, r++, 1, Qt::AlignLeft);
  g->addWidget(Popisek(this, "Označení:"), r, 0);
  g->addWidget(editOznaceni, r++, 1);
  g->addWidget(Popisek(this, "Název:"), r, 0);
  g->addWidget(editNazev, r++, 1);
  g->addWidget(Popisek(this, "Obsah:"), r, 0, Qt::AlignTop);
  g->addWidget(memoObsah, r, 1);
  g->setRowStretch(r++, 1);
  auto* tlacitka = new QHBoxLayout;
  for (QPushButton* b : {btnPridat, btnSmazat, btnVys, btnNiz})
    tlacitka->addWidget(b);
  tlacitka->addStretch(1);
  g->addLayout(tlacitka, r++, 0, 1, 2);
  g->setColumnStretch(1, 1);
}

template <class Media>
void ListMedia<Media>::Zobraz() {
  Media* m = nullptr;
  // The branch must be chosen at compile time: the Media members of audio and video have different
  // types, so the other assignment would not compile.
  if constexpr (kAudio<Media>) {
    if (TNMediaAudio* a = zaznam().AudioInfo.get()) m = &a->Media;
  } else {
    if (TNMediaVideo* v = zaznam().VideoInfo.get()) m = &v->Media;
  }
  // A record without the matching info passes null here. The call comes before Obnov, which reads
  // the count and the selection from the editor.
  editor_.NastavMedia(m);
  Obnov();
}

template <class Media>
void ListMedia<Media>::ObnovTexty() {
  QStringList texty;
  for (int i = 0; i < editor_.Pocet(); ++i)
    texty << qs(editor_.TextMedia(i));
  // The second picker belongs to the track sheet and is left out until NastavStopy has linked that
  // sheet.
  for (QComboBox* c : {comboMedium, stopy_ ? stopy_->comboMedium2 : nullptr}) {
    if (!c) continue;
    const QSignalBlocker ticho(c);
    // With an equal count only differing texts are rewritten: renaming the second of three media
    // changes one item. Going from three to four media clears the picker and adds all four.
    if (c->count() != texty.size()) {
      c->clear();
      c->addItems(texty);
    } else {
      for (int i = 0; i < texty.size(); ++i)
        if (c->itemText(i) != texty[i]) c->setItemText(i, texty[i]);
    }
    c->setCurrentIndex(editor_.Vybrany());
  }
}

template <class Media>
void ListMedia<Media>::Obnov() {
  // The selection is fitted to the present count first, as everything below reads it.
  editor_.VyberMedium(seznam::Omez(editor_.Vybrany(), editor_.Pocet()));
  ObnovTexty();
  pole_.Zobraz();
  btnSmazat->setEnabled(editor_.Platny());
  btnVys->setEnabled(editor_.MuzeVys());
  btnNiz->setEnabled(editor_.MuzeNiz());
  if (stopy_) stopy_->Obnov();
}

// The member definitions are in this .cpp, so each media type needs an instantiation here,
// matching the extern template lines in the header.
template class ListMedia<TNMediaAudioMedia>;
template class ListMedia<TNMediaVideoMedia>;
