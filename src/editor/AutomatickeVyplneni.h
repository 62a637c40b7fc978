// AutomatickeVyplneni: the internet auto-fill of the record dialog without widgets. The
// request is built from the texts typed into the dialog, the answer is read into the
// database's found record with a summary text for the user, and "Použít" copies the
// found values into the working record. User-interface thread only; the lookup lists
// are changed under the database's lock, since the upload step reads them.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/TNString.h"

class Dialogy;
class TNMediaItem;
class TNMediaList;
class TNWebData;
class WebKlient;

// What the dialog's controls hold when the button is pressed.
struct HledanyZaznam {
  int32_t idInstalace = -1;
  int typ = 0;  // 1 audio, 2 video, 3 book
  TNString nazev, puvodniNazev, interpret;
};

namespace vyplneni {

inline constexpr std::string_view kSkript = "automaticky-vyplnit.php";

inline constexpr std::string_view kMaloTextu =
    "Pro Automatické vyplnění je nutné vyplnit minimálně jedno z následujících polí: Název, "
    "Původní název či Interpret (Režie, Autor).\nMinimální délka textu je dva znaky!";
inline constexpr std::string_view kNenalezeno =
    "Informace o tomto záznamu nebyly v internetové databázi nalezeny!\nProtože je databáze "
    "aktualizována a doplňována denně, zkuste automatické vyplnění opakovat později.\nVáš "
    "požadavek byl zároveň odeslán správci databáze pro cílené rychlé doplnění Vámi "
    "požadovaného záznamu.\n\nMáte-li zájem přispět k vývoji databáze, stačí, když záznam "
    "vyplníte sami. Orbenta Vitrolan informace odešle na server databáze (pokud toto "
    "povolíte), kde může být po kontrole zpřístupněn ostatním uživatelům.";
inline constexpr std::string_view kTitulekNenalezeno = "Informace nebyla nalezena";

// What the answer gave: nothing to show, an approved record, a record not approved.
enum Vysledek { kNicKZobrazeni = 0, kSchvaleny = 1, kNeschvaleny = 2 };

// Whether one of the three texts has at least two bytes.
bool LzeHledat(const HledanyZaznam& h);

// The script's name and query, to follow the server's base address.
TNString Pozadavek(const HledanyZaznam& h);

// Resets the found record and fills it from the answer for the record type `typ`,
// writing the summary text. Category and keyword names unknown to the database are
// added to its lists at once.
Vysledek Rozeber(const TNWebData& odpoved, int typ, TNMediaList& db, TNString& souhrn);

// Copies the found values into the working record, each only when it is filled.
void Pouzij(const TNMediaItem& nalezeny, TNMediaItem& aktivni);

// The button's sequence up to the summary: the input check, the request with the
// hourglass, the messages. The result of Rozeber, or nothing to show when the sequence
// ended before it.
Vysledek Vyhledej(Dialogy& dialogy, const WebKlient& web, TNMediaList& db, const HledanyZaznam& h,
                  TNString& souhrn);

}  // namespace vyplneni
