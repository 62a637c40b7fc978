#include "exchange/PripravenyImport.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "core/Dialogy.h"
#include "core/FileIO.h"
#include "exchange/PoleZaznamu.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

// The cover store takes JPEG files; other pictures Qt can read are turned into one.
std::string jakoJpeg(const std::string& data) {
  if (jpeg::RozmerObrazku(data)) return data;
  QImage obrazek;
  if (!obrazek.loadFromData(reinterpret_cast<const uchar*>(data.data()),
                            static_cast<int>(data.size())))
    return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!obrazek.save(&buffer, "JPEG", 90)) return {};
  return out.toStdString();
}

// A picture failing to enter the store leaves the record without that cover.
void pridejObal(TNMediaList& db, TNMediaItem& z, const std::string& data,
                const QTemporaryDir& tmp) {
  const std::string jpg = jakoJpeg(data);
  const QString soubor = tmp.path() + QStringLiteral("/obal.jpg");
  if (jpg.empty() || !fileio::writeFileAtomic(soubor, jpg)) return;
  TNMediaObal obal;
  if (obaly::VlozObrazek(db, obal, soubor)) {
    const int i = z.Obaly.Pridej();
    z.Obaly[i] = obal;
  }
}

// The notes of the read above the question: the first few, then how many more.
std::string poznamky(const std::vector<std::string>& upozorneni) {
  constexpr size_t kNejvyse = 10;
  if (upozorneni.empty()) return {};
  std::string out = "Některé části souboru nelze převzít:\n";
  for (size_t i = 0; i < upozorneni.size() && i < kNejvyse; ++i)
    out += upozorneni[i] + "\n";
  if (upozorneni.size() > kNejvyse)
    out += "… a další (celkem " + std::to_string(upozorneni.size()) + ").\n";
  return out + "\n";
}

}  // namespace

std::string ZpravaOKapacite() {
  return "Záznamy se do databáze nevejdou: databáze pojme nejvýše " +
         std::to_string(TNMediaList::kKapacita) + " záznamů.";
}

int PridejDoDatabaze(TNMediaList& db, PripravenyImport& imp) {
  const int n = static_cast<int>(imp.zaznamy.size());
  if (db.Pocet() + n > TNMediaList::kKapacita) return -1;
  QTemporaryDir tmp;
  PrirazeniNazvu kategorie(db, true), klicovaSlova(db, false);
  for (PripravenyZaznam& p : imp.zaznamy) {
    const int i = db.PridejZaznam(p.zaznam.Typ);
    if (i < 0) return -1;
    TNMediaItem& z = db[i];
    z.Kopiruj(p.zaznam, false);
    kategorie.Prirad(z, p.kategorie);
    klicovaSlova.Prirad(z, p.klicovaSlova);
    if (!p.obrazek.empty() && tmp.isValid()) pridejObal(db, z, p.obrazek, tmp);
  }
  if (n > 0) db.OznacZmeny(true, true);
  return n;
}

int PotvrdAPridej(TNMediaList& db, Dialogy& dialogy, PripravenyImport& imp) {
  const int n = static_cast<int>(imp.zaznamy.size());
  if (db.Pocet() + n > TNMediaList::kKapacita) {
    dialogy.Chyba(cz(ZpravaOKapacite()));
    return -1;
  }
  const std::string otazka =
      poznamky(imp.upozorneni) + "Přidat " + PocetZaznamu(n) + " do databáze?";
  if (dialogy.Otazka(cz(otazka), cz("Import"), Tlacitka::AnoNe) != Odpoved::Ano) return 0;
  return PridejDoDatabaze(db, imp);
}

}  // namespace vymena
