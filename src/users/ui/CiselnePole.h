// CiselnePole: a digits-only edit box for whole numbers with a range, such as the
// crowns and hellers of an amount. A typed or pasted non-digit leaves the box as it
// was, caret included. Leaving the box checks the range: outside it, the box's message
// is shown, the focus comes back and the value becomes 0. The text is then written
// back in decimal, or with two digits for hellers.
#pragma once

#include <QLineEdit>

#include "core/TNString.h"

class Dialogy;

class CiselnePole : public QLineEdit {
  Q_OBJECT
 public:
  CiselnePole(Dialogy& dialogy, int maximum, TNString zprava, bool dveCislice,
              QWidget* parent = nullptr);

  // The decimal value of the text (an empty text is 0).
  int Hodnota() const;
  void NastavHodnotu(int hodnota);
  // What leaving the box does; false when the value was out of range (and is now 0).
  bool Opust();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void priZmene(const QString& text);
  QString format(int hodnota) const;

  Dialogy& dialogy_;
  int maximum_;
  TNString zprava_;
  bool dveCislice_;
  QString platny_;
  int kurzor_ = 0;
  bool kontroluji_ = false;
};
