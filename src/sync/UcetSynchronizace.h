// UcetSynchronizace: what the window and the command line share around a sync run:
// setting a database up for sync (logging in once, the token kept sealed, the password
// never), the question at the first sync of a computer that already has records, and
// the deletion journal fed by the database's removals.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "StavSynchronizace.h"

class Dialogy;
class OchranaDat;
class TNMediaList;
class WebKlient;
class PrevodZaznamu;

namespace ucet_synchronizace {

// Logs in with the account's password and stores the server, the account and the
// device token in the state. False with `chyba` (Czech) when the server refused.
bool Prihlas(StavSynchronizace& stav, const WebKlient& web, const OchranaDat& ochrana,
             const QString& server, const QString& ucet, const QString& heslo,
             const QString& zarizeni, QString& chyba);

// Whether this would be the first sync of a database that has records.
bool JePrvniSMistnimiZaznamy(const StavSynchronizace& stav, const TNMediaList& db);
// Asks whether to merge the local records with the server's collection: true to merge,
// false to replace them by it, nothing when the user cancelled.
std::optional<bool> ZeptejSeNaSlouceni(Dialogy& dialogy);

// The hook of TNMediaList::PriOdstraneni (and, with druh "vypujcka", of
// TNMediaPujcky's): the removed ones go into the deletion journal of the database's
// sync state, when it has one.
void ZaznamenejOdstranene(const QString& databaze, const std::vector<int32_t>& ids,
                          const QString& druh = QStringLiteral("zaznam"));

// Resolves a conflict by one of its two values: the used one stays (the conflict just
// goes), the other one goes into the record as a change of this computer, sent with
// the next sync. False when the record is no longer here.
bool PouzijHodnotu(TNMediaList& db, StavSynchronizace& stav, PrevodZaznamu& prevod,
                   const StavSynchronizace::Rozpor& rozpor, bool odlozenou);

// The computer's name the server lists the device under.
QString NazevZarizeni();

}  // namespace ucet_synchronizace
