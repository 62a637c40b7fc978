// The page "AutomatickeZalohovani": switches the automatic copies of the database
// (index 0) or of the contacts (index 1) on or off and names their folder.
#pragma once

#include "StrankaDialogu.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class StrankaAutomatickeZalohovani : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaAutomatickeZalohovani(TfrmUnidlg& okno);

  bool Priprav() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void btn21ProchazetClick();

  QCheckBox* check21Povolit;
  QLineEdit* edit21Slozka;
  QPushButton* btn21Prochazet;
};
