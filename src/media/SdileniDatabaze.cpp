/*
 * Words the questions and messages about a database file shared with other programs and turns the
 * answers into values the caller can act on. Only ZamkniPriOtevreni touches a lock; the others
 * just show a dialog. Nothing is remembered between calls.
 */
#include "SdileniDatabaze.h"

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/TNDatumCas.h"

namespace sdileni {
namespace {

// "uživatel jan na počítači pc-jan (od 12. 3. 2025 14:05)", or "jiný program" when the
// lock does not say.
TNString kdo(const ZamekSouboru::Drzitel& d) {
  // An unknown holder has no names worth showing, so the general wording replaces the whole
  // phrase.
  if (!d.znamy) return cz("jiný program");
  TNString t = cz("uživatel ") + tn(d.uzivatel) + cz(" na počítači ") + tn(d.pocitac);
  // The time is left out when the lock gives no valid one; the user and computer are still named.
  if (d.cas.isValid())
    t += cz(" (od ") + tn(d.cas.toString(KratkyFormatData() + QStringLiteral(" H:mm"))) + cz(")");
  return t;
}

}  // namespace

// Asks only when the lock is reported as held by another. Every other result, a lock that could
// not be made included, opens for changes without a question.
Pristup ZamkniPriOtevreni(Dialogy& d, const QString& soubor, const QString& zobrazeno,
                          ZamekSouboru& zamek) {
  if (zamek.Zamkni(soubor) != ZamekSouboru::Vysledek::Obsazeno) return Pristup::Upravy;
  const size_t volba = d.Volba(
      cz("Databázi ") + tn(zobrazeno) + cz(" má právě otevřenou ") + kdo(zamek.Obsadil()) +
          cz(".\n\nOtevřete-li ji přesto pro úpravy, může jeden z vás při uložení přepsat změny "
             "druhého. Pro čtení ji otevřete bez obav."),
      cz("Databáze je již otevřena"),
      {cz("Otevřít jen pro čtení"), cz("Přesto otevřít"), cz("Zrušit")}, Ikona::Varovani);
  // The numbers follow the order of the buttons above: 0 read-only, 1 open anyway. Anything else
  // counts as cancelling, so reordering the buttons means changing this line too.
  return volba == 0 ? Pristup::JenCteni : volba == 1 ? Pristup::Upravy : Pristup::Zruseno;
}

void ZpravaObsazeno(Dialogy& d, const QString& soubor, const ZamekSouboru::Drzitel& k) {
  d.Zprava(cz("Soubor ") + tn(soubor) + cz(" má právě otevřený ") + kdo(k) +
               cz(".\nDatabázi uložte do jiného souboru."),
           cz("Soubor nelze uložit"), Ikona::Chyba);
}

// Only an explicit Ano permits the overwrite; any other answer leaves the file alone.
bool PrepsatZmeneny(Dialogy& d, const QString& soubor) {
  return d.Otazka(cz("Soubor ") + tn(soubor) +
                      cz(" byl od otevření změněn, pravděpodobně jiným programem nebo na jiném "
                         "počítači.\nPřejete si jej přesto přepsat? Změny, které v něm mezitím "
                         "vznikly, se ztratí.\n\nZvolíte-li Ne, soubor zůstane beze změny a "
                         "databázi můžete uložit jinam příkazem Soubor - Uložit jako..."),
                  cz("Soubor byl změněn"), Tlacitka::AnoNe, Ikona::Varovani) == Odpoved::Ano;
}

void ZpravaJenProCteni(Dialogy& d) {
  d.Zprava(cz("Databáze je otevřena jen pro čtení, změny v ní nelze provádět ani ukládat.\n"
              "Chcete-li ji upravovat, uložte ji příkazem Soubor - Uložit jako... do jiného "
              "souboru."),
           cz("Jen pro čtení"), Ikona::Informace);
}

}  // namespace sdileni
