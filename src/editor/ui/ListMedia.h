// The tab sheet "Média" of audio and video records: the medium picker, the selected
// medium's fields and the buttons that add, delete and move media. It owns the media
// editor that the sheet "Stopy" of the same record shares (ListStopy); the two pickers
// always show the same medium. Every change goes into the working record at once.
#pragma once

#include <functional>

#include "CastZaznamu.h"
#include "VazbyPoli.h"
#include "editor/EditorMedii.h"

class QPushButton;
template <class Media>
class ListStopy;

template <class Media>
class ListMedia : public CastZaznamu {
 public:
  using Medium = typename EditorMedii<Media>::Medium;

  ListMedia(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Hotova() const override { return true; }
  EditorMedii<Media>& Editor() { return editor_; }
  void NastavStopy(ListStopy<Media>* stopy) { stopy_ = stopy; }

  // Refills both pickers with the editor's selection, shows the medium and its tracks.
  void Obnov();
  // Both pickers' texts follow the medium's fields while they are typed.
  void ObnovTexty();

  QComboBox* comboMedium;
  QComboBox* comboTyp;
  QLineEdit* editOznaceni;
  QLineEdit* editNazev;
  MemoSLimitem* memoObsah;
  QPushButton* btnPridat;
  QPushButton* btnSmazat;
  QPushButton* btnVys;
  QPushButton* btnNiz;

 private:
  void postav();

  EditorMedii<Media> editor_;
  VazbyPoli<Medium> pole_;
  ListStopy<Media>* stopy_ = nullptr;
};

extern template class ListMedia<TNMediaAudioMedia>;
extern template class ListMedia<TNMediaVideoMedia>;
using ListAudioMedia = ListMedia<TNMediaAudioMedia>;
using ListVideoMedia = ListMedia<TNMediaVideoMedia>;
