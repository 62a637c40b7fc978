// The page "Narozeniny": a contact of the address book has a birthday today. It shows
// the contact's full name and today's date; "Upravit kontakt" opens the contact page
// for the same contact and shows the name again afterwards. It cannot open for an index
// that names no contact (the list may have changed since the reminder was made).
#pragma once

#include "users/ui/StrankaDialogu.h"

class QLabel;
class QPushButton;

class StrankaNarozeniny : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaNarozeniny(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;

  void btn10UpravitKontaktClick();

  QLabel* label10Jmeno;
  QLabel* label10Datum;
  QPushButton* btn10UpravitKontakt;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void zobraz();
};
