// CiselnaEdit: a line edit that takes digits only (CiselnyVstup): a key or a paste that
// would put any other character in leaves the text and the caret as they were, and so
// does one that would pass the limit the database file sets, if the field has one
// (NastavMez; its message shows under the field at once). Leaving the field checks the
// range, shows the field's message and puts the focus back when the value was outside
// it, and rewrites the text in the field's format.
#pragma once

#include <QLineEdit>

#include "HlidaniMeze.h"
#include "editor/CiselnyVstup.h"

class Dialogy;

class CiselnaEdit : public QLineEdit {
  Q_OBJECT
 public:
  CiselnaEdit(Dialogy& dialogy, const char* jmeno, int maxDelka, int32_t maximum,
              std::string_view nazevPolozky, FormatCisla format, QWidget* rodic = nullptr);

  CiselnyVstup& Vstup() { return vstup_; }
  void NastavMez(limity::MezPole mez) { hlidani_->NastavMez(std::move(mez)); }
  HlidaniMeze* Hlidani() const { return hlidani_; }
  // Shows a value; it becomes the last valid value.
  void NastavHodnotu(int32_t hodnota);
  // The value of the text as it stands (Enter saves without leaving the field).
  int32_t Hodnota() const;
  // Runs the leave handling as if the focus had left: false when the value was outside
  // the range (after the message).
  bool Opust();

 signals:
  // The text changed to valid digits: their value.
  void platnaZmena(int32_t hodnota);
  // The field was left: its value after the range check.
  void opusteno(int32_t hodnota);

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  Dialogy& dialogy_;
  CiselnyVstup vstup_;
  HlidaniMeze* hlidani_;
  bool kontroluje_ = false;
};
