// The tab sheet "Postavy" of video records: the cast list with its fields, the buttons
// that add, delete and move members, and alphabetical sorting. Every change goes into
// the working record's cast at once.
#pragma once

#include "CastZaznamu.h"
#include "VazbyPoli.h"
#include "editor/EditorPostav.h"

class KreslenySeznam;
class QHeaderView;
class QPushButton;

class ListPostavy : public CastZaznamu {
  Q_OBJECT
 public:
  ListPostavy(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Hotova() const override { return true; }
  EditorPostav& Editor() { return editor_; }

  QHeaderView* header15VideoPostavy;
  KreslenySeznam* list15VideoPostavy;
  QLineEdit* edit15VideoHerec;
  QLineEdit* edit15VideoPostava;
  QComboBox* combo15VideoTypPostavy;
  QCheckBox* check15VideoHlavniRole;
  QPushButton* btn15PridatPostavu;
  QPushButton* btn15VymazatPostavu;
  QPushButton* btn15PostavaVys;
  QPushButton* btn15PostavaNiz;
  QPushButton* btn15SeraditHerce;
  QPushButton* btn15SeraditPostavy;

 private:
  void postav();
  void napln();
  void vyber();
  void kresli(QPainter& p, const QRect& r, int radek);

  EditorPostav editor_;
  VazbyPoli<TNMediaVideoPostava> pole_;
};
