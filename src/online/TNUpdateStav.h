// The update state file "update.dat" (header "Qalx_AutoUpdate", no application id): the
// version being downloaded, the server's lists and one entry per file. Version 2 keeps
// with each file the signature it was published with and whether it is executable, so
// that a staged file is checked at exit against what came with it, not against a later
// answer of the server. Version 1 (without them) is still read: its entries have no
// signature, so such a staging can never be installed and is downloaded again. The
// reader and writer shared by the update (TNUpdate) and the command-line tool.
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
  TNString Podpis;           // hexadecimal, from "SeznamPodpisu"; empty in version 1
  bool Spustitelny = false;  // from "SeznamPrav"
};

struct TNUpdateStav {
  static constexpr std::string_view kHlavicka = "Qalx_AutoUpdate";
  static constexpr int kVerzeSouboru = 2;  // the version Uloz writes

  int32_t VerzeSouboru = kVerzeSouboru;  // the version the file was read in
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
