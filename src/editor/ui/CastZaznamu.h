// CastZaznamu: one part of the record dialog: the left column, the top strip or one
// tab sheet. The page calls, for the parts of the current record type:
//   Zobraz      fill the controls from the working record;
//   Zkontroluj  before saving, a check of the part's own numbers (false after the
//               message, with the focus on the field; nothing is stored then);
//   Uloz        copy the controls into the working record.
// A part whose editor is not built yet is a bare CastZaznamu: an empty, disabled sheet.
#pragma once

#include <QWidget>

class EditorZaznamu;
class Program;
class TNMediaItem;
class TfrmUnidlg;

// What every part of the record dialog works with.
struct KontextZaznamu {
  Program& program;
  EditorZaznamu& editor;
  TfrmUnidlg& okno;
};

class CastZaznamu : public QWidget {
  Q_OBJECT
 public:
  CastZaznamu(KontextZaznamu& k, const char* jmeno, QWidget* rodic = nullptr);

  virtual void Zobraz() {}
  virtual bool Zkontroluj() { return true; }
  virtual void Uloz() {}
  // False for a sheet whose editor is still to come: it is shown, but disabled.
  virtual bool Hotova() const { return false; }

 protected:
  TNMediaItem& zaznam();
  // Opens a web address typed in an edit (the ">" and ">>>" buttons).
  void otevriAdresu(class QLineEdit* edit);

  KontextZaznamu& k_;
};
