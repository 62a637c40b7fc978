// The page "Pujcky": the loans overview. Every loan in a column list driven by the loan
// column set (sorting by a header click, widths, default columns from the header's
// menu), with editing in a further "Pujcka" dialog and permanent deletion. Beyond the
// overview of all loans it can show only the overdue ones (opened with variant 1, the
// filter is on).
#pragma once

#include "users/ui/StrankaDialogu.h"

class HlavickaSeznamu;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class SeznamPujcek;

class StrankaPujcky : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaPujcky(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;

  // Fills the overview from the loan list.
  void ZobrazPujcky();
  void UpravitPujcku();
  void VymazatPujcku();

  QPushButton* btn17Upravit;
  QPushButton* btn17Vymazat;
  QPushButton* btn17Sloupce;
  QCheckBox* check17PoTerminu;
  HlavickaSeznamu* header17Pujcky;
  SeznamPujcek* list17Pujcky;
  QLabel* label17Status;
  QMenu* popup17Pujcky;

 private:
  void priKliku();
  void nastavTlacitka();
  void zobrazStatus();
  void priKlikuHlavicky(int sekce);
  // The columns dialog for the loan list's set (what it shows, the order, the widths).
  void nastavitSloupce();
  void obnovitSloupce();

  QAction* pmnuUpravit_ = nullptr;
  QAction* pmnuVymazat_ = nullptr;
};
