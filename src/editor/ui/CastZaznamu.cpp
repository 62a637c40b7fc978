#include "CastZaznamu.h"

#include <QLineEdit>
#include <QUrl>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "editor/EditorZaznamu.h"
#include "online/WebAdresy.h"

CastZaznamu::CastZaznamu(KontextZaznamu& k, const char* jmeno, QWidget* rodic)
    : QWidget(rodic), k_(k) {
  setObjectName(QString::fromLatin1(jmeno));
}

TNMediaItem& CastZaznamu::zaznam() {
  return k_.editor.Zaznam();
}

void CastZaznamu::otevriAdresu(QLineEdit* edit) {
  const QString text = edit->text().trimmed();
  if (text.isEmpty()) {
    k_.program.dialogy.Chyba(cz("Adresa www stránek není vyplněna!"));
    edit->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Only web pages open: "www.example.cz" is taken as a web address, while a local
  // path, a program or another scheme (which a record from elsewhere may carry) is not
  // handed to the system.
  const QUrl url = QUrl::fromUserInput(text);
  const TNString adresa = tn(url.toString());
  if (!JeWebovaAdresa(adresa)) {
    k_.program.dialogy.Chyba(cz("Zadaná adresa není adresou www stránky:\n") + tn(text));
    edit->setFocus(Qt::OtherFocusReason);
    return;
  }
  k_.program.web.OtevriWeb(adresa, false);
}
