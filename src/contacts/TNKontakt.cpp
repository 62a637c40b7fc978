/*
 * Reads and writes one contact as a binary record. The template pole names the fields once, and
 * Reader or Writer supplies the operation for each form, so both directions keep the same order. A
 * new operation must therefore be added to both structs under the same name.
 */
#include "TNKontakt.h"

#include <algorithm>

#include "core/Binary.h"

namespace {

// The fields in file order, each with its form; one table serves reading and writing.
template <class Io, class K>
bool pole(Io& io, K& k) {
  // The order and width of each entry are the file format: moving one or changing its form makes
  // existing files unreadable. The && chain stops at the first field that fails, leaving the rest
  // at their defaults.
  return io.u32(k.ID) && io.skupiny(k.Skupiny) && io.s16(k.CeleJmeno) && io.s8(k.RezervaText) &&
         io.b(k.RezervaPriznak) && io.u8(k.Pohlavi) && io.datum(k.DatumNarozeni) &&
         io.b(k.Upozornovat) && io.u16(k.Rezerva1) && io.s8(k.MobilniTelefon) &&
         io.u16(k.Rezerva2) && io.u16(k.Rezerva3) && io.s8(k.MobilniTelefon2) &&
         io.u16(k.Rezerva4) && io.u16(k.Rezerva5) && io.s8(k.MobilniTelefon3) &&
         io.u16(k.Rezerva6) && io.s8(k.Email) && io.s8(k.Email2) && io.s8(k.MobilniEmail) &&
         io.s16(k.Internet) && io.s8(k.ICQ) && io.s8(k.Skype) && io.s8(k.KrestniJmeno) &&
         io.s8(k.DruheJmeno) && io.s8(k.Prijmeni) && io.s8(k.TitulyPred) && io.s8(k.TitulyZa) &&
         io.s8(k.Ulice) && io.s8(k.PSC) && io.s8(k.Obec) && io.s8(k.Okres) && io.s8(k.Kraj) &&
         io.s8(k.Stat) && io.s8(k.PevnaLinka) && io.s8(k.Firma) && io.s8(k.Pozice) &&
         io.s8(k.Obor) && io.s8(k.TelefonFirmy) && io.s16(k.InternetFirmy) &&
         io.s8(k.CisloPrukazu) && io.s8(k.BankovniSpojeni) && io.s8(k.Pomocne1) &&
         io.s8(k.Pomocne2) && io.s8(k.Pomocne3) && io.s16(k.Poznamka) && io.b(k.RezervaBajty[0]) &&
         io.b(k.RezervaBajty[1]) && io.b(k.RezervaBajty[2]) && io.b(k.RezervaBajty[3]) &&
         io.u32(k.RezervaCisla[0]) && io.u32(k.RezervaCisla[1]) && io.u32(k.RezervaCisla[2]) &&
         io.s32(k.RezervaTexty[0]) && io.s32(k.RezervaTexty[1]) && io.s32(k.RezervaTexty[2]);
}

struct Reader {
  ByteReader& in;
  bool u32(int32_t& v) { return in.u32(v); }
  bool u16(uint16_t& v) { return in.u16(v); }
  bool u8(uint8_t& v) { return in.u8(v); }
  bool b(bool& v) { return in.bool8(v); }
  bool s8(TNString& s) { return s.Nacti(in, true, 8, true); }
  bool s16(TNString& s) { return s.Nacti(in, true, 16, true); }
  bool s32(TNString& s) { return s.Nacti(in, true, 32, true); }
  bool datum(TNDatumCas& d) { return d.NactiDatum(in); }
  bool skupiny(std::vector<int32_t>& v) {
    int32_t n = 0;
    // The count is checked against the input before resize, so a damaged one fails the read rather
    // than asking for a huge block. Each ID takes 4 bytes: three groups occupy 4 + 3 * 4 = 16 with
    // the count.
    if (!in.u32(n) || !in.fits(n, 4)) return false;
    v.resize(static_cast<size_t>(n));
    for (int32_t& id : v) {
      if (!in.u32(id)) return false;
    }
    return true;
  }
};

struct Writer {
  ByteWriter& out;
  // The comma returns true after the write, because pole expects a bool from each operation and
  // would stop at false.
  bool u32(int32_t v) { return out.i32(v), true; }
  bool u16(uint16_t v) { return out.u16(v), true; }
  bool u8(uint8_t v) { return out.u8(v), true; }
  bool b(bool v) { return out.bool8(v), true; }
  bool s8(const TNString& s) { return s.Uloz(out, true, 8, true, true); }
  bool s16(const TNString& s) { return s.Uloz(out, true, 16, true, true); }
  bool s32(const TNString& s) { return s.Uloz(out, true, 32, true, true); }
  bool datum(const TNDatumCas& d) { return d.UlozDatum(out), true; }
  bool skupiny(const std::vector<int32_t>& v) {
    out.u32(static_cast<uint32_t>(v.size()));
    for (int32_t id : v)
      out.i32(id);
    return true;
  }
};

}  // namespace

bool TNKontakt::Nacti(ByteReader& in) {
  // Reads into a fresh contact and moves it over only when complete, so a failed read leaves this
  // one as it was.
  TNKontakt k;
  Reader r{in};
  if (!pole(r, k)) return false;
  *this = std::move(k);
  return true;
}

void TNKontakt::Uloz(ByteWriter& out) const {
  Writer w{out};
  pole(w, *this);
}

bool TNKontakt::PatriDoSkupiny(int32_t id) const {
  return std::find(Skupiny.begin(), Skupiny.end(), id) != Skupiny.end();
}

// Measures a default contact by writing it to memory, once, at the first call. The size thus
// follows the table in pole by itself when a field is added.
size_t TNKontakt::MinDelka() {
  static const size_t delka = [] {
    ByteWriter w;
    TNKontakt().Uloz(w);
    return w.size();
  }();
  return delka;
}
