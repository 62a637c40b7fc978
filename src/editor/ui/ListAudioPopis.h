// The audio variant of the tab sheet "Popis": the publisher, its web page, the OSA
// code, copy protection and the record's description.
#pragma once

#include "CastZaznamu.h"

class MemoSLimitem;
class QCheckBox;
class QLineEdit;
class QPushButton;

class ListAudioPopis : public CastZaznamu {
  Q_OBJECT
 public:
  ListAudioPopis(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  void Uloz() override;
  bool Hotova() const override { return true; }

  QLineEdit* edit15AudioVydavatel;
  QLineEdit* edit15AudioWwwStrankyVydavatele;
  QPushButton* btn15AudioWwwStrankyVydavatele;
  QLineEdit* edit15AudioOSA;
  QCheckBox* check15AudioOchranaProtiKopirovani;
  MemoSLimitem* memo15AudioPopis;
};
