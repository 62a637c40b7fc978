#include "exchange/ZaznamyImportu.h"

#include <algorithm>

#include "core/Binary.h"
#include "media/TNMediaCasti.h"

namespace vymena {
namespace {

// The records are stored as a database of this file version stores them.
constexpr int kVerze = 2;
constexpr size_t kBlok = size_t{1} << 20;

void ulozNazvy(ByteWriter& out, const std::vector<std::string>& nazvy) {
  out.u32(static_cast<uint32_t>(nazvy.size()));
  for (const std::string& n : nazvy) {
    out.u32(static_cast<uint32_t>(n.size()));
    out.bytes(n);
  }
}

// The times of day the stored form leaves out (of the dates it keeps without a time, and
// the milliseconds), kept behind the record so that it comes back as it was read.
void ulozCasy(ByteWriter& out, const TNMediaItem& z) {
  for (const TNDatumCas* d : {&z.Vytvoreno, &z.Zmeneno, &z.DatumPorizeni, &z.DatumVydani})
    d->UlozCas(out, true, true);
}

bool nactiCasy(ByteReader& in, TNMediaItem& z) {
  for (TNDatumCas* d : {&z.Vytvoreno, &z.Zmeneno, &z.DatumPorizeni, &z.DatumVydani}) {
    if (!d->NactiCas(in, true, true)) return false;
  }
  return true;
}

bool nactiNazvy(ByteReader& in, std::vector<std::string>& nazvy) {
  uint32_t n = 0;
  if (!in.u32(n) || !in.fits(n, 4)) return false;
  nazvy.resize(n);
  for (std::string& s : nazvy) {
    uint32_t delka = 0;
    if (!in.u32(delka) || !in.bytes(delka, s)) return false;
  }
  return true;
}

}  // namespace

void ZaznamyImportu::Pridej(const PripravenyZaznam& z) {
  ByteWriter w;
  z.zaznam.Uloz(w, kVerze);
  const size_t zaznamu = w.size();
  ulozCasy(w, z.zaznam);
  for (const auto* nazvy : {&z.kategorie, &z.klicovaSlova, &z.regiony, &z.zvuky, &z.titulky})
    ulozNazvy(w, *nazvy);
  const std::string& data = w.data();

  TNMediaItem zpet;
  ByteReader r(data);
  const bool vraciSe = zpet.Nacti(r, kVerze) && r.pos() == zaznamu && nactiCasy(r, zpet) &&
                       zpet.StejnaData(z.zaznam);

  const Misto misto = pripoj(data);
  if (!vraciSe) cele_.emplace(Pocet(), z.zaznam);
  if (!z.obrazek.empty()) obrazky_[Pocet()] = z.obrazek;
  mista_.push_back(misto);
  ++druhy_[z.zaznam.Typ >= 0 && z.zaznam.Typ <= 3 ? z.zaznam.Typ : 0];
}

ZaznamyImportu::Misto ZaznamyImportu::pripoj(std::string_view data) {
  if (bloky_.empty() || bloky_.back().capacity() - bloky_.back().size() < data.size()) {
    bloky_.emplace_back().reserve(std::max(kBlok, data.size()));
  }
  std::string& blok = bloky_.back();
  const Misto misto{static_cast<uint32_t>(bloky_.size() - 1), static_cast<uint32_t>(blok.size()),
                    static_cast<uint32_t>(data.size())};
  blok += data;
  return misto;
}

std::string_view ZaznamyImportu::bajty(const Misto& m) const {
  return std::string_view(bloky_[m.blok]).substr(m.od, m.delka);
}

PripravenyZaznam ZaznamyImportu::Zaznam(size_t i) const {
  PripravenyZaznam z;
  ByteReader r(bajty(mista_.at(i)));
  // The bytes were written here, so a read cannot fail; the checks keep it bounded anyway.
  if (z.zaznam.Nacti(r, kVerze) && nactiCasy(r, z.zaznam)) {
    for (auto* nazvy : {&z.kategorie, &z.klicovaSlova, &z.regiony, &z.zvuky, &z.titulky}) {
      if (!nactiNazvy(r, *nazvy)) break;
    }
  }
  if (const auto cely = cele_.find(i); cely != cele_.end()) z.zaznam.Kopiruj(cely->second, true);
  if (const auto obal = obrazky_.find(i); obal != obrazky_.end()) z.obrazek = obal->second;
  return z;
}

void ZaznamyImportu::NastavObrazek(size_t i, std::string data) {
  if (i >= Pocet()) return;
  if (data.empty()) {
    obrazky_.erase(i);
  } else {
    obrazky_[i] = std::move(data);
  }
}

}  // namespace vymena
