// The tab sheet "Klíčová slova" of every record type: the keyword check list and the
// button that opens the keywords' editor.
#pragma once

#include "CastZaznamu.h"

class QPushButton;
class SeznamZaskrtnuti;

class ListKlicovaSlova : public CastZaznamu {
  Q_OBJECT
 public:
  ListKlicovaSlova(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Hotova() const override { return true; }

  SeznamZaskrtnuti* chlist15KlicovaSlova;
  QPushButton* btn15UpravitKlicovaSlova;
};
