// The dumps of the smaller data files: contacts, settings, users and the update state.
// Each reads the whole file into scratch objects with the model's item readers, then
// writes the JSON document; a file the reader refuses gives its message instead.
#pragma once

#include "DumpCommon.h"

namespace cli::dump {

Odmitnuti Kontakty(const Vstup& vstup, JsonWriter& w);
Odmitnuti Nastaveni(const Vstup& vstup, JsonWriter& w);
Odmitnuti Uzivatele(const Vstup& vstup, JsonWriter& w);
Odmitnuti Aktualizace(const Vstup& vstup, JsonWriter& w);

}  // namespace cli::dump
