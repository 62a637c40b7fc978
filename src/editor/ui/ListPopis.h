// The tab sheet "Popis" of video and book records: the record's description.
#pragma once

#include "CastZaznamu.h"

class MemoSLimitem;

class ListPopis : public CastZaznamu {
  Q_OBJECT
 public:
  ListPopis(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  void Uloz() override;
  bool Hotova() const override { return true; }

  MemoSLimitem* memo15Popis;
};
