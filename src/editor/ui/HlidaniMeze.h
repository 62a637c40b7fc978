// HlidaniMeze: the validator of a number field of the record dialog. It keeps the field
// to digits (or, for the plain numeric fields, lets any text through, whose digits make
// the value) and to the limit the database file sets (limity::MezPole): a change that
// would pass the limit is refused as a letter is, the text and the caret stay, and the
// limit's message shows at once under the field without taking the focus. It goes at
// the next accepted change, when the field is left or after a few seconds. The field's
// hint names the limit.
#pragma once

#include <QTimer>
#include <QValidator>
#include <optional>

#include "editor/LimityZaznamu.h"

class QLabel;
class QLineEdit;

class HlidaniMeze : public QValidator {
  Q_OBJECT
 public:
  HlidaniMeze(QLineEdit* pole, bool jenCislice);

  void NastavMez(limity::MezPole mez);
  State validate(QString& text, int& pos) const override;

  // The message under the field while it shows, else nullptr.
  QLabel* Upozorneni() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ukaz() const;
  void skryj() const;

  QLineEdit* pole_;
  bool jenCislice_;
  std::optional<limity::MezPole> mez_;
  // Made at the first refusal; validate() is const, showing it is no change of the value.
  mutable QLabel* upozorneni_ = nullptr;
  mutable QTimer skryti_;
};
