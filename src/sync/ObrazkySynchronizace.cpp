/*
 * Keeps the known picture hashes in two maps, by file name and by hash, that have to change
 * together. Otevri starts a run: while the folder is empty, otisk gives no hash and Pridej
 * refuses. Public methods take the mutex and the private ones expect it held, since std::mutex
 * cannot be locked twice by one thread. Hashes read anew also gather in a third map until
 * VezmiNove hands them over.
 */
#include "ObrazkySynchronizace.h"

#include <QDir>
#include <QFileInfo>

#include "core/FileIO.h"
#include "exchange/JsonZaznamu.h"
#include "media/SkladObalu.h"

namespace {

// What the cache compares: a file rewritten keeps neither its size nor its time.
bool stejny(const StavSynchronizace::Obrazek& o, const QFileInfo& f) {
  return o.velikost == f.size() && o.zmeneno == f.lastModified().toMSecsSinceEpoch();
}

}  // namespace

void ObrazkySynchronizace::Otevri(const QString& slozka,
                                  const std::vector<StavSynchronizace::Obrazek>& znamo,
                                  std::vector<QString> nazvy) {
  std::lock_guard lock(mutex_);
  slozka_ = slozka;
  nazvy_ = std::move(nazvy);
  podleSouboru_.clear();
  podleOtisku_.clear();
  nove_.clear();
  for (const auto& o : znamo)
    zapamatuj(o);
}

bool ObrazkySynchronizace::JeOtevreno() const {
  std::lock_guard lock(mutex_);
  return !slozka_.isEmpty();
}

// Takes the name out of its old hash's set before filing it under the new one; otherwise soubor
// would still offer a rewritten file for its former bytes. A set may end up empty, which soubor
// treats as no match.
void ObrazkySynchronizace::zapamatuj(const StavSynchronizace::Obrazek& o) {
  const auto it = podleSouboru_.find(o.soubor);
  if (it != podleSouboru_.end()) podleOtisku_[it->second.sha256].erase(o.soubor);
  podleSouboru_[o.soubor] = o;
  podleOtisku_[o.sha256].insert(o.soubor);
}

void ObrazkySynchronizace::Dopln() {
  std::lock_guard lock(mutex_);
  for (const QString& nazev : nazvy_)
    otisk(nazev, nullptr);
  nazvy_.clear();
}

QString ObrazkySynchronizace::Otisk(const QString& nazev, Duvod* duvod) {
  std::lock_guard lock(mutex_);
  return otisk(nazev, duvod);
}

// The reason starts as Chybi, so an early return needs to set it only when the file is too large.
// The size is checked before reading: a file of exactly 16 MiB still passes, one byte more does
// not.
QString ObrazkySynchronizace::otisk(const QString& nazev, Duvod* duvod) {
  if (duvod != nullptr) *duvod = Duvod::Chybi;
  if (slozka_.isEmpty() || !obaly::PlatnyNazev(nazev)) return {};
  const QFileInfo f(slozka_ + QLatin1Char('/') + nazev);
  if (!f.isFile()) return {};
  if (f.size() > kMaxBajtu) {
    if (duvod != nullptr) *duvod = Duvod::Velky;
    return {};
  }
  const auto it = podleSouboru_.find(nazev);
  if (it != podleSouboru_.end() && stejny(it->second, f)) {
    if (duvod != nullptr) *duvod = Duvod::Ok;
    return it->second.sha256;
  }
  std::string bajty;
  if (!fileio::readWholeFile(f.filePath(), bajty)) return {};
  const StavSynchronizace::Obrazek o{nazev, f.size(), f.lastModified().toMSecsSinceEpoch(),
                                     vymena::Sha256Hex(bajty)};
  zapamatuj(o);
  // Keyed by name, so a file hashed twice between two calls of VezmiNove is handed over once, with
  // its latest hash.
  nove_[nazev] = o;
  if (duvod != nullptr) *duvod = Duvod::Ok;
  return o.sha256;
}

QString ObrazkySynchronizace::soubor(const QString& hash) {
  const auto it = podleOtisku_.find(hash);
  if (it == podleOtisku_.end()) return {};
  // A copy: a name whose file changed is hashed again, which moves it to another hash.
  for (const QString& nazev : std::set<QString>(it->second)) {
    if (otisk(nazev, nullptr) == hash) return nazev;
  }
  return {};
}

QString ObrazkySynchronizace::Soubor(const QString& hash) {
  std::lock_guard lock(mutex_);
  return soubor(hash);
}

// Hashes the bytes just read once more, because the file may have been rewritten after soubor
// compared its size and time.
std::optional<std::string> ObrazkySynchronizace::Bajty(const QString& hash) {
  std::lock_guard lock(mutex_);
  const QString nazev = soubor(hash);
  std::string bajty;
  if (nazev.isEmpty() || !fileio::readWholeFile(slozka_ + QLatin1Char('/') + nazev, bajty) ||
      vymena::Sha256Hex(bajty) != hash)
    return std::nullopt;
  return bajty;
}

bool ObrazkySynchronizace::Pridej(const QString& hash, const std::string& bajty) {
  std::lock_guard lock(mutex_);
  if (slozka_.isEmpty() || vymena::Sha256Hex(bajty) != hash) return false;
  // Bytes already here under some name are not stored a second time.
  if (!soubor(hash).isEmpty()) return true;
  QDir().mkpath(slozka_);
  const QString nazev = obaly::NovyNazev(slozka_, dalsiNazev_);
  if (!fileio::writeFileAtomic(slozka_ + QLatin1Char('/') + nazev, bajty)) return false;
  return otisk(nazev, nullptr) == hash;
}

std::vector<StavSynchronizace::Obrazek> ObrazkySynchronizace::VezmiNove() {
  std::lock_guard lock(mutex_);
  std::vector<StavSynchronizace::Obrazek> v;
  for (auto& [nazev, o] : nove_)
    v.push_back(std::move(o));
  nove_.clear();
  return v;
}
