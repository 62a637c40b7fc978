// The page "Adresar": the address book. A group filter (combo box and check list)
// decides which contacts the list shows; the page adds, edits and deletes contacts and
// hands the chosen contact to its caller (TNKontakty::VybranyKontakt) with "OK".
// Closing it any other way leaves no choice behind.
#pragma once

#include "users/ui/StrankaDialogu.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class SeznamKontaktu;
class TitulekSeStinem;

class StrankaAdresar : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaAdresar(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void NactiAdresar();
  // The list's current row becomes the chosen contact.
  void VyberRychlyKontakt();
  void NastavKontaktniPolozky(bool zapnout);

  void mnuPridatNovyKontaktClick();
  void mnuUpravitKontaktClick();
  void mnuVymazatKontaktClick();
  void mnuPotvrditKontaktClick();
  void combo30SkupinyChange();
  void chlist30SkupinyClick();
  void btn30UpravitSkupinyClick();
  void btn30VybratVsechnySkupinyClick();
  void btn30NevybratZadnouSkupinuClick();

  QLabel* label30Skupiny;
  QComboBox* combo30Skupiny;
  QListWidget* chlist30Skupiny;
  QPushButton* btn30UpravitSkupiny;
  QPushButton* btn30VybratVsechnySkupiny;
  QPushButton* btn30NevybratZadnouSkupinu;
  TitulekSeStinem* label30Nadpis;
  QPushButton* btn30NovyKontakt;
  QPushButton* btn30UpravitKontakt;
  QPushButton* btn30VymazatKontakt;
  SeznamKontaktu* list30Kontakty;
  QMenu* popup30Kontakty;

  // The row last clicked, -1 when a click hit no row.
  int VybranyRadek = -1;

 private:
  QWidget* vytvorSkupiny();
  QWidget* vytvorKontakty();
  void nastavZaskrtnuti();
  void nastavCombo();
  void zaskrtniVse(bool zaskrtnout);
  void priVolbeRadku(int radek);
  // Reloads the page and chooses the same contact again when it is still shown.
  void obnov();

  QAction* mnuVybrat_ = nullptr;
  QAction* mnuUpravit_ = nullptr;
  QAction* mnuVymazat_ = nullptr;
  QAction* pmnuUpravit_ = nullptr;
  QAction* pmnuVymazat_ = nullptr;
};
