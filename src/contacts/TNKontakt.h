// TNKontakt: one contact of the address book, with its stored form. The reserved
// fields are carried unchanged: read, copied and written back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/TNDatumCas.h"
#include "core/TNString.h"

class ByteReader;
class ByteWriter;

struct TNKontakt {
  int32_t ID = -1;
  std::vector<int32_t> Skupiny;
  TNString CeleJmeno;
  TNString RezervaText;
  bool RezervaPriznak = false;
  uint8_t Pohlavi = 0;  // 0 not chosen, 1 woman, 2 man
  TNDatumCas DatumNarozeni;
  bool Upozornovat = false;
  uint16_t Rezerva1 = 0;
  TNString MobilniTelefon;
  uint16_t Rezerva2 = 0;
  uint16_t Rezerva3 = 0;
  TNString MobilniTelefon2;
  uint16_t Rezerva4 = 0;
  uint16_t Rezerva5 = 0;
  TNString MobilniTelefon3;
  uint16_t Rezerva6 = 0;
  TNString Email, Email2, MobilniEmail;
  TNString Internet;
  TNString ICQ, Skype;
  TNString KrestniJmeno, DruheJmeno, Prijmeni, TitulyPred, TitulyZa;
  TNString Ulice, PSC, Obec, Okres, Kraj, Stat, PevnaLinka;
  TNString Firma, Pozice, Obor, TelefonFirmy;
  TNString InternetFirmy;
  TNString CisloPrukazu, BankovniSpojeni, Pomocne1, Pomocne2, Pomocne3;
  TNString Poznamka;
  std::array<bool, 4> RezervaBajty{true, false, false, false};
  std::array<int32_t, 3> RezervaCisla{};
  std::array<TNString, 3> RezervaTexty;

  // Runtime only: marked for removal during a deletion.
  bool Vymazat = false;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  bool PatriDoSkupiny(int32_t id) const;
  // Size of the shortest stored contact: a bound for counts read from a file.
  static size_t MinDelka();
};
