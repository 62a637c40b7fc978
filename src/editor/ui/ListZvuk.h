// The tab sheet "Zvuk" of video records: the check lists of DVD regions, sound tracks
// and subtitles, each with the button that opens its list's editor.
#pragma once

#include "CastZaznamu.h"
#include "editor/EditorCiselniku.h"

class QPushButton;
class SeznamZaskrtnuti;

class ListZvuk : public CastZaznamu {
  Q_OBJECT
 public:
  ListZvuk(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Hotova() const override { return true; }

  SeznamZaskrtnuti* chlist15VideoRegiony;
  SeznamZaskrtnuti* chlist15VideoZvuky;
  SeznamZaskrtnuti* chlist15VideoTitulky;
  QPushButton* btn15UpravitRegiony;
  QPushButton* btn15UpravitZvuky;
  QPushButton* btn15UpravitTitulky;

 private:
  void napln(SeznamZaskrtnuti* seznam, DruhCiselniku druh);
  void uprav(SeznamZaskrtnuti* seznam, DruhCiselniku druh);
};
