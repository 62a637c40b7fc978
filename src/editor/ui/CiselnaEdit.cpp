#include "CiselnaEdit.h"

#include <QFocusEvent>
#include <QTimer>

#include "core/Cp1250.h"

CiselnaEdit::CiselnaEdit(Dialogy& dialogy, const char* jmeno, int maxDelka, int32_t maximum,
                         std::string_view nazevPolozky, FormatCisla format, QWidget* rodic)
    : QLineEdit(rodic),
      dialogy_(dialogy),
      vstup_(maximum, nazevPolozky, format),
      hlidani_(new HlidaniMeze(this, true)) {
  setObjectName(QString::fromLatin1(jmeno));
  // The item's name is what a screen reader says (crowns and hellers share one caption).
  setAccessibleName(
      QString::fromUtf8(nazevPolozky.data(), static_cast<qsizetype>(nazevPolozky.size())));
  setMaxLength(maxDelka);
  // The validator refuses a change that is not all digits, so the offending input
  // disappears and the caret stays where it was.
  setValidator(hlidani_);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (vstup_.Zmena(text.toStdString())) emit platnaZmena(vstup_.PosledniPlatnaHodnota);
  });
}

void CiselnaEdit::NastavHodnotu(int32_t hodnota) {
  const QSignalBlocker ticho(this);
  setText(qs(vstup_.Text(hodnota)));
  vstup_.PosledniPlatnaHodnota = hodnota;
}

int32_t CiselnaEdit::Hodnota() const {
  return CiselnyVstup::Hodnota(text().toStdString());
}

bool CiselnaEdit::Opust() {
  bool ok = true;
  kontroluje_ = true;  // the message box takes the focus; that is no second leave
  const int32_t hodnota = vstup_.Opusteni(text().toStdString(), dialogy_, &ok);
  kontroluje_ = false;
  {
    const QSignalBlocker ticho(this);
    setText(qs(vstup_.Text(hodnota)));
  }
  emit opusteno(hodnota);
  return ok;
}

void CiselnaEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Only a move to another control is a leave; a window or popup taking the focus is not.
  if (kontroluje_ || e->reason() == Qt::ActiveWindowFocusReason ||
      e->reason() == Qt::PopupFocusReason)
    return;
  if (!Opust()) QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
