// NahledZaznamu: the preview panel under the record list: the first cover, type,
// title, interpret, the main facts, the description and the rating of the selected
// record, or the empty preview when no record is selected. Record texts show as plain
// text (never as markup that could load files) and very long ones are cut.
#pragma once

#include <QLabel>
#include <QScrollArea>

#include "users/ui/BarvyProgramu.h"

class ObrazkyObalu;
class TNMediaItem;

class NahledZaznamu : public QScrollArea {
  Q_OBJECT
 public:
  explicit NahledZaznamu(ObrazkyObalu& obrazky, QWidget* parent = nullptr);

  // Fills the panel from a record, or empties it for nullptr.
  void Zobraz(const TNMediaItem* zaznam);
  QString Titulek() const { return titulek_->text(); }
  QString Homepage() const { return adresaWww_; }

 signals:
  void otevritWww(const QString& adresa);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QLabel* popisek(const QString& text, int x, int y, int pt, bool tucne,
                  QColor barvy::Barvy::*barva = &barvy::Barvy::nahledText);
  void rozmisti();
  QString proCteni(const TNMediaItem* z) const;

  ObrazkyObalu& obrazky_;
  QWidget* obsah_;
  QLabel* obal_;
  QLabel* ikona_;
  QLabel* typ_;
  QLabel* titulek_;
  QLabel* interpret_;
  QLabel* puvodni_;
  QLabel* rok_;
  QLabel* jazyk_;
  QLabel* zeme_;
  QLabel* www_;
  QLabel* popis_;
  QLabel* hodnoceniText_;
  QLabel* hodnoceni_;
  QString adresaWww_;
};
