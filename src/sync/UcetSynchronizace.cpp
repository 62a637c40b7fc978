/*
 * Sets up a database's sync login and settles the small decisions around a run, as free functions
 * that keep nothing between calls. Most work on a state the caller has already opened; the hook
 * for removals opens the state itself, because it knows only the database's name. Failures come
 * back as return values, and just the login adds a text for the caller to show. Resolving a
 * conflict goes the longest way: the record becomes a JSON document, one field in it is replaced,
 * and the document is written back.
 */
#include "UcetSynchronizace.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSysInfo>

#include "KlientSynchronizace.h"
#include "ObrazkySynchronizace.h"
#include "PrevodJson.h"
#include "PrevodZaznamu.h"
#include "StavSynchronizace.h"
#include "core/Dialogy.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace ucet_synchronizace {

bool Prihlas(StavSynchronizace& stav, const WebKlient& web, const OchranaDat& ochrana,
             const QString& server, const QString& ucet, const QString& heslo,
             const QString& zarizeni, QString& chyba) {
  KlientSynchronizace klient(web, server);
  const QString token = klient.Prihlas(ucet, heslo, zarizeni);
  // An empty token means the login failed. Nothing has been stored by then, so a failed login
  // leaves the previous server, account and token as they were.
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

// All three must hold: no server change taken yet, no record mapped to a global id, and at least
// one record here. An empty database gives false, as there is nothing to merge or replace.
bool JePrvniSMistnimiZaznamy(const StavSynchronizace& stav, const TNMediaList& db) {
  return stav.PosledniSeq() == 0 && stav.Dokumenty("zaznam").empty() && db.Pocet() > 0;
}

std::optional<bool> ZeptejSeNaSlouceni(Dialogy& dialogy) {
  const size_t v = dialogy.Volba(
      cz("Na tomto počítači už jsou záznamy. Sloučit je se sbírkou na serveru, nebo je "
         "nahradit sbírkou ze serveru?"),
      cz("Synchronizace"), {cz("Sloučit"), cz("Nahradit"), cz("Zrušit")});
  // The result is the position of the chosen button, so the order of the list above matters.
  // Callers must test for a value first: an optional holding false (replace) is itself true in a
  // condition.
  if (v == 0) return true;
  if (v == 1) return false;
  return std::nullopt;
}

void ZaznamenejOdstranene(const QString& databaze, const std::vector<int32_t>& ids,
                          const QString& druh) {
  if (databaze.isEmpty() || !StavSynchronizace::Existuje(databaze)) return;
  StavSynchronizace stav;
  if (stav.Otevri(StavSynchronizace::SouborStavu(databaze), false))
    stav.PridejOdstranene(ids, druh);
}

namespace {

// Sets the value at a path of names joined by '.'; an undefined value removes the key.
void nastavCestu(QJsonObject& o, QStringList cesta, const QJsonValue& hodnota) {
  // The path is passed by value, so each level takes the first name off its own copy. For "A.B"
  // and the value 5, the first call takes "A", the nested one sets "B" to 5 in the object under
  // "A", and the result goes back under "A".
  const QString klic = cesta.takeFirst();
  if (cesta.isEmpty()) {
    if (hodnota.isUndefined())
      o.remove(klic);
    else
      o.insert(klic, hodnota);
    return;
  }
  QJsonObject vnoreny = o.value(klic).toObject();
  nastavCestu(vnoreny, cesta, hodnota);
  // toObject() gave a copy, so without this insert the nested change would be lost.
  o.insert(klic, vnoreny);
}

}  // namespace

bool PouzijHodnotu(TNMediaList& db, StavSynchronizace& stav, PrevodZaznamu& prevod,
                   const StavSynchronizace::Rozpor& rozpor, bool odlozenou) {
  if (odlozenou) {
    const StavSynchronizace::Dokument* d = stav.Najdi(rozpor.druh, rozpor.globalni);
    const int i = d != nullptr ? db.NajdiZaznam(d->mistni) : -1;
    if (i < 0) return false;
    // The pictures of the covers are found by their hashes as in a run.
    if (ObrazkySynchronizace* o = prevod.SkladObrazku(); o != nullptr && !o->JeOtevreno())
      o->Otevri(obaly::SlozkaObalu(db, false), stav.Obrazky(), {});
    QJsonObject dokument = prevod.DoJson(db, i);
    nastavCestu(dokument, rozpor.pole.split('.'), rozpor.odlozena);
    // The lost value's thumbnails were kept with the conflict.
    for (const QString& hash : PrevodJson::NahledyVHodnote(rozpor.odlozena)) {
      // Bytes the converter already has are not read from the state again, and a hash found in
      // neither place is passed over.
      if (prevod.BajtyObalu(hash)) continue;
      if (const auto bajty = stav.NahledRozporu(hash)) prevod.PridejObal(hash, *bajty);
    }
    // The choice is the newest change of the record, so it wins the next merge, also
    // when another computer's clock ran ahead.
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QDateTime cas = QDateTime::currentDateTime();
    const QDateTime predtim =
        QDateTime::fromString(dokument.value(prevod.KlicZmeny()).toString(), format);
    // With 12:00:30 in the record and 12:00:10 on this clock, the new time is 12:00:31. A missing
    // or unreadable time leaves the current one.
    if (predtim.isValid() && predtim >= cas) cas = predtim.addSecs(1);
    dokument.insert(prevod.KlicZmeny(), cas.toString(format));
    if (!prevod.ZJson(db, dokument, i)) return false;
    db.OznacZmeny(true, true);
  }
  // Keeping the used value needs just this step. For the other value it comes last, so a record
  // that could not be written keeps its conflict and the choice can be made again.
  return stav.OdeberRozpor(rozpor.id);
}

QString NazevZarizeni() {
  const QString nazev = QSysInfo::machineHostName();
  return nazev.isEmpty() ? QStringLiteral("počítač") : nazev;
}

}  // namespace ucet_synchronizace
