// The menu "Zálohování", free of widgets: one-off backups and restores of the database
// and the contacts, and the settings of the automatic copies that follow every save.
// A restore reads the chosen file completely before anything in memory changes, so a
// damaged or foreign file leaves the current data as they were.
#pragma once

#include <QDate>
#include <QString>

#include "core/TNString.h"

class Dialogy;
class TNKontakty;
class TNMediaList;
class TNSetup;
struct Kontext;

namespace heslo_db {
struct CekaniNaHeslo;
}

namespace zalohovani {

// "Záloha %04u-%02u-%02u %s": the suggested name of a one-off backup of `soubor`.
QString NazevZalohy(const QDate& dnes, const QString& soubor);

// One-off backups; true after the success message.
bool ZalohovatDB(Kontext& k, TNMediaList& db);
bool ZalohovatKontakty(Kontext& k, TNKontakty& kontakty);

enum class Obnoveni { Zruseno, Obnoveno, Chyba, CekaNaHeslo };
// CekaNaHeslo: the backup is protected by a password that was not remembered; `c` names
// it, and the prompt opens it once the right password is typed (nothing has changed yet).
Obnoveni ObnovitDB(Kontext& k, TNMediaList& db, heslo_db::CekaniNaHeslo& c);
Obnoveni ObnovitKontakty(Kontext& k, TNKontakty& kontakty);

// Index 0 is the database, 1 the contacts.
std::string_view KlicPovoleni(int index);
std::string_view KlicSlozky(int index);
// The menu's check item: inverts the setting and returns its new state.
bool PrepniAutomatickeZalohovani(TNSetup& setup, int index);
// The page's save: a folder that is given must exist ("Zadaná složka neexistuje!").
bool UlozAutomatickeZalohovani(Dialogy& d, TNSetup& setup, int index, bool povolit,
                               const QString& slozka);

}  // namespace zalohovani
