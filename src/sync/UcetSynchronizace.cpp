#include "UcetSynchronizace.h"

#include <QSysInfo>

#include "KlientSynchronizace.h"
#include "StavSynchronizace.h"
#include "core/Dialogy.h"
#include "media/TNMediaList.h"

namespace ucet_synchronizace {

bool Prihlas(StavSynchronizace& stav, const WebKlient& web, const OchranaDat& ochrana,
             const QString& server, const QString& ucet, const QString& heslo,
             const QString& zarizeni, QString& chyba) {
  KlientSynchronizace klient(web, server);
  const QString token = klient.Prihlas(ucet, heslo, zarizeni);
  if (token.isEmpty()) {
    chyba = klient.Chyba();
    return false;
  }
  // Another server or account is another collection: nothing of the old one applies.
  const bool jiny = stav.Server() != server || stav.Ucet() != ucet;
  if (!stav.NastavToken(ochrana, token)) {
    chyba = QStringLiteral("Přihlašovací údaje zařízení nelze bezpečně uložit.");
    return false;
  }
  if (jiny && (!stav.NastavHodnotu("server", server) || !stav.NastavHodnotu("ucet", ucet))) {
    chyba = stav.Chyba();
    return false;
  }
  return true;
}

bool JePrvniSMistnimiZaznamy(const StavSynchronizace& stav, const TNMediaList& db) {
  return stav.PosledniSeq() == 0 && stav.Dokumenty("zaznam").empty() && db.Pocet() > 0;
}

std::optional<bool> ZeptejSeNaSlouceni(Dialogy& dialogy) {
  const size_t v = dialogy.Volba(
      cz("Na tomto počítači už jsou záznamy. Sloučit je se sbírkou na serveru, nebo je "
         "nahradit sbírkou ze serveru?"),
      cz("Synchronizace"), {cz("Sloučit"), cz("Nahradit"), cz("Zrušit")});
  if (v == 0) return true;
  if (v == 1) return false;
  return std::nullopt;
}

void ZaznamenejOdstranene(const QString& databaze, const std::vector<int32_t>& ids) {
  if (databaze.isEmpty() || !StavSynchronizace::Existuje(databaze)) return;
  StavSynchronizace stav;
  if (stav.Otevri(StavSynchronizace::SouborStavu(databaze), false)) stav.PridejOdstranene(ids);
}

QString NazevZarizeni() {
  const QString nazev = QSysInfo::machineHostName();
  return nazev.isEmpty() ? QStringLiteral("počítač") : nazev;
}

}  // namespace ucet_synchronizace
