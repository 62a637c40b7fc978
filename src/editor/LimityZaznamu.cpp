/*
 * Builds the text and caption of the "list is full" message: with "postavu" and 500 the caption
 * reads "Nelze přidat další postavu". It only informs; the caller itself must stop adding.
 */
#include "LimityZaznamu.h"

#include <string>

#include "core/Dialogy.h"

namespace limity {

void ZpravaPlno(Dialogy& dialogy, std::string_view co, std::string_view veta, int limit) {
  dialogy.Zprava(cz("Nelze přidat další ") + cz(co) + cz(", databáze je plná!\n") + cz(veta) +
                     TNString(std::to_string(limit)) +
                     cz(".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou "
                        "podporu."),
                 cz("Nelze přidat další ") + cz(co), Ikona::Informace);
}

}  // namespace limity
