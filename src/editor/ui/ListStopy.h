// The tab sheet "Stopy" of audio and video records: the medium picker (the same medium
// as on the sheet "Média"), the medium's track list, the selected track's fields, the
// buttons that add, delete, move and (audio) renumber tracks, and the totals of playing
// time. Every change goes into the working record at once.
#pragma once

#include <functional>

#include "CastZaznamu.h"
#include "VazbyPoli.h"
#include "editor/EditorMedii.h"

class KreslenySeznam;
class QGridLayout;
class QLabel;
class QPushButton;
template <class Media>
class ListMedia;

template <class Media>
class ListStopy : public CastZaznamu {
 public:
  using Stopa = typename EditorMedii<Media>::Stopa;

  ListStopy(KontextZaznamu& k, ListMedia<Media>& media, QWidget* rodic);

  bool Zkontroluj() override;
  bool Hotova() const override { return true; }
  // Refills the track list and shows the selected track (the media sheet calls it).
  void Obnov();
  // Called when a track is to be added without a medium: the page shows "Média".
  std::function<void()> naMedia;

  QComboBox* comboMedium2;
  KreslenySeznam* seznam;
  QPushButton* btnPridat;
  QPushButton* btnSmazat;
  QPushButton* btnVys;
  QPushButton* btnNiz;
  QPushButton* btnPrecislovat;  // audio only
  QLabel* labelSouhrn;

 private:
  void postav(QGridLayout* pole);
  void polePodleTypu(QGridLayout* g);
  void vyber();
  void zmena();
  EditorStop<typename EditorMedii<Media>::Stopy>& stopy();

  ListMedia<Media>& media_;
  VazbyPoli<Stopa> pole_;
};

extern template class ListStopy<TNMediaAudioMedia>;
extern template class ListStopy<TNMediaVideoMedia>;
using ListAudioStopy = ListStopy<TNMediaAudioMedia>;
using ListVideoStopy = ListStopy<TNMediaVideoMedia>;
