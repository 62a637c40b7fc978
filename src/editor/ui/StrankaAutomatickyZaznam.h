// The page "AutomatickyZaznam": the summary of a record found in the internet database,
// read-only. "Použít" sets the program's apply flag and closes; "Zavřít" closes without.
#pragma once

#include "users/ui/StrankaDialogu.h"

class QPlainTextEdit;

class StrankaAutomatickyZaznam : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaAutomatickyZaznam(TfrmUnidlg& okno);

  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  QPlainTextEdit* memo22Text;
};
