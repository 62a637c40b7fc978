// The page "SkupinyKontaktu": the group editor. It works on the working copy of the
// groups (TNKontakty::SkupinyKopie): names and descriptions change as they are typed,
// groups are added, moved and removed; "Uložit" makes the copy the groups.
#pragma once

#include "users/ui/StrankaDialogu.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class StrankaSkupinyKontaktu : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaSkupinyKontaktu(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void VypisSeznamSkupinKontaktuDoListboxu();
  void list8SkupinyClick();
  void edit8NazevChange();
  void edit8PopisChange();
  // Leaving "Název skupiny" empty; false when the message was shown.
  bool edit8NazevExit();
  void btn8NovaSkupinaClick();
  void btn8VysClick();
  void btn8NizClick();
  void btn8SmazatClick();

  QListWidget* list8Skupiny;
  QLineEdit* edit8Nazev;
  QLineEdit* edit8Popis;
  QLineEdit* edit8NovaSkupina;
  QPushButton* btn8NovaSkupina;
  QPushButton* btn8Vys;
  QPushButton* btn8Niz;
  QPushButton* btn8Smazat;

 protected:
  bool eventFilter(QObject* objekt, QEvent* udalost) override;

 private:
  int vybrana() const;
  void posun(int smer);

  bool kontroluji_ = false;
};
