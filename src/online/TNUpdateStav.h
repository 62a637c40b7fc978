// The update state file "update.dat" (header "Qalx_AutoUpdate", version 1, no
// application id): the version being downloaded, the server's lists and one entry per
// file. The reader and writer shared by the update (TNUpdate) and the command-line tool.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TNString.h"

struct TNSouborAktualizace {
  bool Stazen = false;
  bool Nainstalovan = false;
  TNString Nazev;
  TNString Slozka;
  int32_t Velikost = -1;
  int32_t StazenoBajtu = 0;
};

struct TNUpdateStav {
  static constexpr std::string_view kHlavicka = "Qalx_AutoUpdate";

  int32_t Verze = 0;
  bool Pripraveno = false;
  bool Dokonceno = false;
  TNString Adresa;
  TNString SeznamSouboru;
  TNString SeznamSlozek;
  std::vector<TNSouborAktualizace> Soubory;

  // False (and this state unchanged) for another header, another version, a file cut
  // short or a count the remaining bytes cannot hold.
  bool Nacti(std::string_view data);
  std::string Uloz() const;
};
