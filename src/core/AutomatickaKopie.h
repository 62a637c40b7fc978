// The automatic backup copy made after a data file is saved: the file is copied into
// the folder a setting names, under "YYYYMMDD_HHMM_" + its file name. A missing folder
// or a failed copy is reported and switches the automatic copy off.
#pragma once

#include <QString>
#include <string_view>

#include "TNString.h"

struct Kontext;

struct AutomatickaKopieVolby {
  std::string_view klicPovoleni;  // e.g. "PovolitZalohovaniKontaktu"
  std::string_view klicSlozky;    // e.g. "SlozkaZalohovaniKontaktu"
  TNString zpravaBezSlozky;       // the folder does not exist
  TNString zpravaSelhani;         // the copy failed
};

// Copies `zdroj` when the copy is switched on; returns the target path when copied,
// an empty text otherwise.
QString AutomatickaKopie(Kontext& k, const QString& zdroj, const AutomatickaKopieVolby& volby);
