// The page "OnlineSluzby": the address of the server whose online services the program
// uses (login, news, automatic update, the internet database), with a connection test
// of the address as typed. Saving stores it as "AdresaServeru" and hands it to the web
// layer at once; the rules and messages are in online/NastaveniServeru.
#pragma once

#include "users/ui/StrankaDialogu.h"

class QLineEdit;
class QPushButton;

class StrankaOnlineSluzby : public StrankaDialogu {
 public:
  explicit StrankaOnlineSluzby(TfrmUnidlg& okno);

  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void btnOveritServerClick();

  QLineEdit* editAdresaServeru;
  QPushButton* btnOveritServer;
};
