/*
 * Turns the update state into one flat run of bytes and back. Nothing but the header and the count
 * describes the layout, so Nacti and Uloz have to go through the same fields in the same order and
 * widths; a new field needs a new version and a check of it when reading.
 */
#include "TNUpdateStav.h"

#include "core/Binary.h"
#include "core/TNCommon.h"

namespace {

// Two flags, two empty Str16, two U32; version 2 adds an empty Str16 and a flag.
constexpr size_t kNejkratsiZaznam[] = {0, 14, 17};

bool text(ByteReader& in, TNString& s, int bits) {
  return s.Nacti(in, true, bits, true);
}

}  // namespace

bool TNUpdateStav::Nacti(std::string_view data) {
  ByteReader in(data);
  TNUpdateStav s;
  int32_t pocet = 0;
  s.VerzeSouboru = TNCommon::NactiHlavicku(in, kHlavicka);
  // The version is tested before it picks the entry length, and the count before the resize, so a
  // damaged count cannot ask for huge memory: 40 bytes left hold at most two 17-byte entries of
  // version 2.
  if (s.VerzeSouboru < 1 || s.VerzeSouboru > kVerzeSouboru || !in.u32(s.Verze) ||
      !in.bool8(s.Pripraveno) || !in.bool8(s.Dokonceno) || !text(in, s.Adresa, 32) ||
      !text(in, s.SeznamSouboru, 32) || !text(in, s.SeznamSlozek, 32) || !in.u32(pocet) ||
      !in.fits(pocet, kNejkratsiZaznam[s.VerzeSouboru])) {
    return false;
  }
  s.Soubory.resize(static_cast<size_t>(pocet));
  for (TNSouborAktualizace& e : s.Soubory) {
    if (!in.bool8(e.Stazen) || !in.bool8(e.Nainstalovan) || !text(in, e.Nazev, 16) ||
        !text(in, e.Slozka, 16) || !in.u32(e.Velikost) || !in.u32(e.StazenoBajtu)) {
      return false;
    }
    if (s.VerzeSouboru >= 2 && (!text(in, e.Podpis, 16) || !in.bool8(e.Spustitelny))) return false;
  }
  *this = std::move(s);
  return true;
}

std::string TNUpdateStav::Uloz() const {
  ByteWriter out;
  // Writes the constant, not the member VerzeSouboru: a state read from version 1 goes out as
  // version 2 with empty signatures.
  TNCommon::UlozHlavicku(out, kHlavicka, kVerzeSouboru);
  out.i32(Verze);
  out.bool8(Pripraveno);
  out.bool8(Dokonceno);
  Adresa.Uloz(out, true, 32, true, true);
  SeznamSouboru.Uloz(out, true, 32, true, true);
  SeznamSlozek.Uloz(out, true, 32, true, true);
  out.u32(static_cast<uint32_t>(Soubory.size()));
  for (const TNSouborAktualizace& e : Soubory) {
    out.bool8(e.Stazen);
    out.bool8(e.Nainstalovan);
    e.Nazev.Uloz(out, true, 16, true, true);
    e.Slozka.Uloz(out, true, 16, true, true);
    out.i32(e.Velikost);
    out.i32(e.StazenoBajtu);
    e.Podpis.Uloz(out, true, 16, true, true);
    out.bool8(e.Spustitelny);
  }
  return out.take();
}
