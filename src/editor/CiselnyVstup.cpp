/*
 * Turns the text of a digits-only field into a number and back. Zmena filters the text on every
 * change and keeps its value without looking at the maximum, so PosledniPlatnaHodnota may lie out
 * of range until Opusteni checks it and puts 0 in its place.
 */
#include "CiselnyVstup.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Dialogy.h"
#include "core/TNCommon.h"

CiselnyVstup::CiselnyVstup(int32_t maximum, std::string_view nazevPolozky, FormatCisla format)
    : maximum_(maximum), nazev_(cz(nazevPolozky)), format_(format) {}

bool CiselnyVstup::JenCislice(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int32_t CiselnyVstup::Hodnota(std::string_view text) {
  // Six digits at most reach here from the edits; a longer run must not overflow.
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    // Clamping at each step keeps n * 10 + 9 within 64 bits. "99999999999" ends as 2147483647,
    // which Opusteni then refuses for any smaller maximum.
    n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(n);
}

bool CiselnyVstup::Zmena(std::string_view text) {
  if (!JenCislice(text)) return false;
  // A cleared field passes the check above too, and Hodnota gives it 0.
  PosledniPlatnaHodnota = Hodnota(text);
  return true;
}

int32_t CiselnyVstup::Opusteni(std::string_view text, Dialogy& dialogy, bool* vRozsahu) {
  int32_t hodnota = Hodnota(text);
  const bool ok = hodnota >= 0 && hodnota <= maximum_;
  if (!ok) {
    dialogy.Chyba(Zprava());
    hodnota = 0;
  }
  PosledniPlatnaHodnota = hodnota;
  if (vRozsahu) *vRozsahu = ok;
  return hodnota;
}

TNString CiselnyVstup::Text(int32_t hodnota) const {
  if (format_ == FormatCisla::PrazdnaNula && hodnota == 0) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, format_ == FormatCisla::DveCislice ? "%02d" : "%d", hodnota);
  return TNString(buf);
}

TNString CiselnyVstup::Zprava() const {
  return cz("Hodnota položky ") + nazev_ + cz(" musí být mezi 0 a ") +
         TNString(std::to_string(maximum_)) + cz("!\nHodnota bude automaticky nastavena na 0.");
}
