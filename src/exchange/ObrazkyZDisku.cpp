/*
 * Resolves a cover's name to picture bytes: Prirad takes the cached read of the name and passes
 * its bytes to PriradData, which counts them against the shared budget. A name used twice is read
 * once but counted twice.
 */
#include "exchange/ObrazkyZDisku.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/FileIO.h"

namespace vymena {
namespace {

constexpr const char* kNevejde =
    "obal se už nevejde, obaly jednoho importu mohou mít nejvýše 256 MB.";

}  // namespace

bool ObrazkyZDisku::PriradData(const std::string& data, std::string& obrazek, std::string& chyba) {
  // celkem_ never passes kMaxCelkem, so this subtraction cannot wrap.
  if (data.size() > kMaxCelkem - celkem_) {
    chyba = kNevejde;
    return false;
  }
  obrazek = data;
  celkem_ += data.size();
  return true;
}

bool ObrazkyZDisku::Prirad(const QString& nazev, const QStringList& slozky, std::string& obrazek,
                           std::string& chyba) {
  const Precteny& p = precti(nazev, slozky);
  if (!p.chyba.empty()) {
    chyba = p.chyba;
    return false;
  }
  return PriradData(p.data, obrazek, chyba);
}

const ObrazkyZDisku::Precteny& ObrazkyZDisku::precti(const QString& nazev,
                                                     const QStringList& slozky) {
  // The key is the name alone: a repeated name gets the first answer, a failure included, whatever
  // its slozky. Map entries do not move, so the returned reference outlives later inserts.
  auto [it, novy] = precteny_.try_emplace(nazev);
  Precteny& p = it->second;
  if (!novy) return p;
  const QDir slozka = QFileInfo(soubor_).absoluteDir();
  const QUrl url(nazev);
  QStringList mista{url.isLocalFile() ? url.toLocalFile() : slozka.filePath(nazev)};
  for (const QString& s : slozky)
    mista << slozka.filePath(s + u'/' + QFileInfo(nazev).fileName());
  for (const QString& cesta : mista) {
    const QFileInfo f(cesta);
    // The first existing file decides; if it is too large or unreadable, later folders are not
    // tried.
    if (soubor_.isEmpty() || !f.isFile()) continue;
    if (f.size() > static_cast<qint64>(kMaxObrazek))
      p.chyba = "obal " + nazev.toStdString() + " je větší než 16 MB.";
    else if (!fileio::readWholeFile(cesta, p.data))
      p.chyba = "obal " + nazev.toStdString() + " nelze přečíst.";
    return p;
  }
  p.chyba = "obal " + nazev.toStdString() + " soubor neobsahuje a vedle souboru není.";
  return p;
}

}  // namespace vymena
