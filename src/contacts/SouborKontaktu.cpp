/*
 * Carries out the contact file commands around the path kept in the setting "SouborKontakty",
 * where an empty path means contacts without a file. Starting new contacts or opening others first
 * settles unsaved changes through UlozitZmeny, and a false result leaves the current contacts
 * alone. Both ways of saving end in ulozDo, which reports a failure.
 */
#include "SouborKontaktu.h"

#include <QFileInfo>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/TNSetup.h"
#include "core/VyberSouboru.h"

namespace soubor_kontaktu {
namespace {

QString aktualniNazev(Kontext& k) {
  return QFileInfo(qs(k.setup.Text("SouborKontakty"))).fileName();
}

// A save that fails is told to the user; the file on disk stays as it was.
bool ulozDo(Kontext& k, TNKontakty& kontakty, const QString& cesta) {
  bool ok = false;
  {
    // The inner block ends the hourglass before the error message can open.
    PresypaciHodiny hodiny(k.dialogy);
    ok = kontakty.Uloz(cesta, true);
  }
  // A refused overwrite is the user's own answer, so it returns false without an error message.
  if (!ok && !kontakty.PrepsaniOdmitnuto) {
    k.dialogy.Chyba(cz("Soubor kontaktů \"") + tn(cesta) +
                    cz("\" se nepodařilo uložit!\nDisk může být plný nebo nemáte právo do složky "
                       "zapisovat. Uložte kontakty do jiného souboru."));
  }
  return ok;
}

}  // namespace

bool UlozitZmeny(Kontext& k, TNKontakty& kontakty) {
  if (!kontakty.Zmeneno) return true;
  const Odpoved o = k.dialogy.Otazka(cz("Kontakty byly změněny.\nPřejete si soubor uložit?"),
                                     cz("Uložení kontaktů"), Tlacitka::AnoNeZrusit);
  if (o == Odpoved::Zrusit) return false;
  // No lets the caller go on with Zmeneno still set; Yes passes on the result of the save.
  return o != Odpoved::Ano || Ulozit(k, kontakty);
}

void Novy(Kontext& k, TNKontakty& kontakty) {
  if (!UlozitZmeny(k, kontakty)) return;
  // With the path empty, the next Ulozit asks for a name instead of writing over the previous
  // file.
  k.setup.NastavText("SouborKontakty", {}, typ::Str16);
  kontakty.Vymaz();
}

void Otevrit(Kontext& k, TNKontakty& kontakty) {
  if (!UlozitZmeny(k, kontakty)) return;
  const auto soubor =
      VyberSouborOtevreni(k, cz("Otevřít kontakty..."), cz("Kontakty|*.dat|Všechny soubory|*.*"),
                          true, aktualniNazev(k));
  if (!soubor) return;
  TNKontakty::Otevreni v = TNKontakty::Otevreni::Otevreno;
  {
    PresypaciHodiny hodiny(k.dialogy);
    v = kontakty.OtevriSoubor(*soubor, true);
  }
  if (v == TNKontakty::Otevreni::Neplatny || v == TNKontakty::Otevreni::NelzeCist) {
    k.dialogy.Zprava(
        cz("Soubor \"") + tn(*soubor) +
            cz("\" není platný soubor kontaktů nebo je poškozen.\nKontakty zůstaly beze změny."),
        cz("Kontakty nelze otevřít"), Ikona::Chyba);
  }
}

bool Ulozit(Kontext& k, TNKontakty& kontakty) {
  const QString cesta = qs(k.setup.Text("SouborKontakty"));
  // Under four characters counts as no name: an empty path opens the dialog, "a.dat" is saved
  // directly.
  if (cesta.size() < 4) return UlozitJako(k, kontakty);
  return ulozDo(k, kontakty, cesta);
}

bool UlozitJako(Kontext& k, TNKontakty& kontakty) {
  const auto soubor = VyberSouborUlozeni(k, cz("Uložit kontakty jako..."), cz("Kontakty|*.dat"),
                                         true, aktualniNazev(k), "dat");
  // A cancelled dialog counts as not saved, which also stops a command waiting in UlozitZmeny.
  return soubor && ulozDo(k, kontakty, *soubor);
}

void Cesta(Kontext& k) {
  k.dialogy.Zprava(cz("Aktuální soubor kontaktů: \n") + k.setup.Text("SouborKontakty"),
                   cz("Cesta souboru kontaktů"), Ikona::Informace);
}

}  // namespace soubor_kontaktu
