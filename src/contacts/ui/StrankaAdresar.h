// The page "Adresar": the address book. A group filter (combo box and check list) and
// the search box decide which contacts the list shows; the page adds, edits and deletes
// contacts and hands the chosen contact to its caller (TNKontakty::VybranyKontakt) with
// "OK". Closing it any other way leaves no choice behind.
#pragma once

#include "users/ui/StrankaDialogu.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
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
  // The search box: the list follows every change of its text.
  void edit30HledatChange();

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
  QLineEdit* edit30Hledat;
  SeznamKontaktu* list30Kontakty;
  QMenu* popup30Kontakty;

  // The row last clicked, -1 when a click hit no row.
  int VybranyRadek = -1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* vytvorSkupiny();
  QWidget* vytvorKontakty();
  void nastavZaskrtnuti();
  void nastavCombo();
  void zaskrtniVse(bool zaskrtnout);
  void priVolbeRadku(int radek);
  // Rebuilds the contact index from the group filter and the search, fills the list
  // and its title; no contact is chosen afterwards.
  void vypisKontakty();
  // Chooses the row of the contact with this identifier; false when it is not shown.
  bool vyberKontakt(int32_t id);
  // From the search box into the list, on its current (or first) row.
  void doSeznamu();
  // Reloads the page and chooses the same contact again when it is still shown.
  void obnov();

  QAction* mnuVybrat_ = nullptr;
  QAction* mnuUpravit_ = nullptr;
  QAction* mnuVymazat_ = nullptr;
  QAction* pmnuUpravit_ = nullptr;
  QAction* pmnuVymazat_ = nullptr;
};
