// The tab sheet "Kapitoly" of book records: the chapter list with the selected
// chapter's fields and the buttons that add, delete and move chapters. Every change
// goes into the working record's chapters at once.
#pragma once

#include "CastZaznamu.h"
#include "VazbyPoli.h"
#include "editor/EditorKapitol.h"

class KreslenySeznam;
class QHeaderView;
class QPushButton;

class ListKapitoly : public CastZaznamu {
  Q_OBJECT
 public:
  ListKapitoly(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Zkontroluj() override;
  bool Hotova() const override { return true; }
  EditorKapitol& Editor() { return editor_; }

  QHeaderView* header15KnihaKapitoly;
  KreslenySeznam* list15KnihaKapitoly;
  QLineEdit* edit15KnihaKapitolyNazev;
  CiselnaEdit* edit15KnihaKapitolyCislo;
  CiselnaEdit* edit15KnihaKapitolyOdStranky;
  CiselnaEdit* edit15KnihaKapitolyPocetStran;
  MemoSLimitem* memo15KnihaKapitolyPopis;
  QPushButton* label15KnihaKapitolyPridat;
  QPushButton* btn15KnihaKapitolySmazat;
  QPushButton* btn15KnihaKapitolyVys;
  QPushButton* btn15KnihaKapitolyNiz;

 private:
  void postav();
  void napln();
  void vyber();
  void kresli(QPainter& p, const QRect& r, int radek);

  EditorKapitol editor_;
  VazbyPoli<TNMediaKnihaKapitola> pole_;
};
