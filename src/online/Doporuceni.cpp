/*
 * Checks a typed recommendation, remembers it in the settings and sends it as a single script
 * request. Odesli runs the steps in that order and stops at the first failed check.
 */
#include "Doporuceni.h"

#include "WebAdresy.h"
#include "WebKlient.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/TNSetup.h"
#include "users/OvereniUdaju.h"

namespace doporuceni {

namespace {

// Counts the units of the Qt string, not the bytes of the TNString.
int pocetZnaku(const TNString& text) {
  return static_cast<int>(qs(text).size());
}

}  // namespace

Pole Over(Dialogy& d, const Zadani& z) {
  if (overeni::OverEmail(d, z.VasEmail, true) != 1) return Pole::VasEmail;
  if (overeni::OverEmail(d, z.EmailZnameho, true) != 1) return Pole::EmailZnameho;
  // 19 characters are refused and 20 pass; spaces count too.
  if (pocetZnaku(z.Text) < kNejkratsiText) {
    d.Chyba(cz("Text zprávy musí být nejméně 20 znaků dlouhý."));
    return Pole::Text;
  }
  return Pole::Zadne;
}

TNString Pozadavek(int32_t idInstalace, const Zadani& z) {
  // Diacritics are removed in place, so this works on a copy.
  TNString zprava = z.Text;
  zprava.OdstranDiakritiku();
  return TNString("odeslat-doporuceni.php?idinst=") + TNString(std::to_string(idInstalace)) +
         "&email=" + ZakodujUrl(z.VasEmail) + "&email_prijemce=" + ZakodujUrl(z.EmailZnameho) +
         "&zprava=" + ZakodujUrl(zprava);
}

bool Odesli(Dialogy& d, TNSetup& setup, const WebKlient& web, int32_t idInstalace, const Zadani& z,
            Pole* fokus) {
  const Pole chyba = Over(d, z);
  // Written on success too, as Zadne, so the caller never reads a stale field.
  if (fokus != nullptr) *fokus = chyba;
  if (chyba != Pole::Zadne) return false;
  // Stored before sending: a failed sending keeps what was typed for the next attempt.
  setup.NastavText("EmailDoporucujiciho", z.VasEmail, typ::Str16);
  setup.NastavText("EmailZnameho", z.EmailZnameho, typ::Str8);
  setup.NastavText("TextDoporuceni", z.Text, typ::Str16);
  return web.HttpReturn(web.ZakladniAdresa() + Pozadavek(idInstalace, z), true, true) == 1;
}

}  // namespace doporuceni
