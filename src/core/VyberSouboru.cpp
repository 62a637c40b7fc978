/*
 * Asks the user for a file to open or to save and remembers its folder for the next time. Both
 * functions pick a settings key from the direction and the normal flag, pass the folder kept there
 * to the dialog, and after a choice store the new folder under the same key. A cancelled dialog
 * returns an empty optional and leaves the settings unchanged.
 */
#include "VyberSouboru.h"

#include <QFileInfo>

#include "Cp1250.h"
#include "Dialogy.h"
#include "Kontext.h"
#include "TNSetup.h"

namespace {

std::string_view slozkaKlic(bool otevrit, bool normal) {
  if (otevrit) return normal ? "OpenDir" : "OpenZalohyDir";
  return normal ? "SaveDir" : "SaveZalohyDir";
}

void zapamatujSlozku(Kontext& k, std::string_view klic, const QString& soubor) {
  k.setup.NastavText(klic, tn(QFileInfo(soubor).absolutePath()), typ::Str16);
}

}  // namespace

std::optional<QString> VyberSouborOtevreni(Kontext& k, const TNString& titulek,
                                           const TNString& filtr, bool normal,
                                           const QString& vychoziNazev) {
  const std::string_view klic = slozkaKlic(true, normal);
  QString slozka = qs(k.setup.Text(klic));
  // The open dialog takes folder and name as one path: "C:/data" and "a.dtb" give "C:/data/a.dtb",
  // and without a remembered folder the name stands alone.
  if (!vychoziNazev.isEmpty())
    slozka += (slozka.isEmpty() ? QString() : QStringLiteral("/")) + vychoziNazev;
  auto soubor = k.dialogy.OtevritSoubor(titulek, slozka, filtr);
  if (soubor) zapamatujSlozku(k, klic, *soubor);
  return soubor;
}

std::optional<QString> VyberSouborUlozeni(Kontext& k, const TNString& titulek,
                                          const TNString& filtr, bool normal,
                                          const QString& vychoziNazev,
                                          std::string_view vychoziPripona) {
  const std::string_view klic = slozkaKlic(false, normal);
  auto soubor = k.dialogy.UlozitSoubor(titulek, qs(k.setup.Text(klic)), filtr, vychoziNazev);
  if (!soubor) return soubor;
  // With "dtb" the choice "sbirka" becomes "sbirka.dtb", while "sbirka.v2" stays, as "v2" already
  // counts as an extension.
  if (QFileInfo(*soubor).suffix().isEmpty() && !vychoziPripona.empty()) {
    *soubor +=
        QLatin1Char('.') +
        QString::fromLatin1(vychoziPripona.data(), static_cast<qsizetype>(vychoziPripona.size()));
  }
  zapamatujSlozku(k, klic, *soubor);
  return soubor;
}
