// Recommending the program to a friend: the checks of the typed addresses and message,
// the three remembered settings, and the request to "odeslat-doporuceni.php", whose
// return code and message the web layer shows. Free of widgets; the page
// DoporucitProgram calls it.
#pragma once

#include <cstdint>

#include "core/TNString.h"

class Dialogy;
class TNSetup;
class WebKlient;

namespace doporuceni {

inline constexpr int kNejkratsiText = 20;

struct Zadani {
  TNString VasEmail;
  TNString EmailZnameho;
  TNString Text;
};

// The field to focus after a failed check.
enum class Pole { Zadne, VasEmail, EmailZnameho, Text };

// The addresses are checked as e-mail addresses, the message for its length; the first
// failure is shown and named. Nothing is stored or sent then.
Pole Over(Dialogy& d, const Zadani& z);

// The script and its query: the addresses encoded as typed, the message without
// diacritics, then encoded, and the request's key (the same for the same recommendation,
// so a retry is stored once).
TNString Pozadavek(int32_t idInstalace, const Zadani& z);

// OdesliDoporucujiciEmail: checks, stores the three settings, sends; true when the
// server answered code 1. `fokus` names the field to focus after a failed check.
bool Odesli(Dialogy& d, TNSetup& setup, const WebKlient& web, int32_t idInstalace, const Zadani& z,
            Pole* fokus = nullptr);

}  // namespace doporuceni
