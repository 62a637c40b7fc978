// The page "PridatZaznam": the choice of a new record's type. Each of the three buttons
// hands its type (1 audio, 2 video, 3 book) to the program and closes the window; the
// caller then opens the record dialog for it. Closing otherwise chooses nothing (0).
#pragma once

#include "users/ui/StrankaDialogu.h"

class QPushButton;

class StrankaPridatZaznam : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaPridatZaznam(TfrmUnidlg& okno);

  bool Priprav() override;
  QWidget* Fokus() override;

  QPushButton* btnAudio;
  QPushButton* btnVideo;
  QPushButton* btnKniha;

 private:
  void vyber(int typ);
};
