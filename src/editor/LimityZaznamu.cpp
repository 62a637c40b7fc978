/*
 * Builds the texts that name a record's limits and decides whether a typed number fits one.
 * TextMeze writes the number for both the message and the hint, so the two agree.
 */
#include "LimityZaznamu.h"

#include <string>

#include "core/Dialogy.h"
#include "core/TNCommon.h"

namespace limity {

void ZpravaPlno(Dialogy& dialogy, std::string_view co, std::string_view veta, int limit) {
  dialogy.Zprava(cz("Nelze přidat další ") + cz(co) + cz(", databáze je plná!\n") + cz(veta) +
                     TNString(std::to_string(limit)) +
                     cz(".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou "
                        "podporu."),
                 cz("Nelze přidat další ") + cz(co), Ikona::Informace);
}

TNString TextMeze(int32_t nejvic, bool castka) {
  return castka ? TNCommon::CastkaText(nejvic) : TNString(std::to_string(nejvic));
}

TNString ZpravaMeze(std::string_view nazevPolozky, int32_t nejvic, bool castka) {
  return cz("Hodnota položky ") + cz(nazevPolozky) + cz(" může být nejvýše ") +
         TextMeze(nejvic, castka) + cz(".\nVětší hodnotu soubor databáze neumí uložit.");
}

bool MezPole::Povoleno(int32_t hodnota) const {
  // Compared in 64 bits, so a whole amount put together from two boxes may pass int32_t. With
  // `nejvic` 65535, 65535 passes, 65536 and -1 do not.
  const int64_t v = ulozeno ? ulozeno(hodnota) : hodnota;
  return v >= 0 && v <= nejvic;
}

TNString MezPole::Napoveda() const {
  return cz("Nejvýše ") + TextMeze(nejvic, castka);
}

}  // namespace limity
