// ObrazkySynchronizace: the full-size cover pictures of a synced database, named by the SHA-256
// of their files' bytes. A file is read only when it is new or changed: the hashes are
// kept by file name, size and modification time (in the sync state, see
// StavSynchronizace::Obrazky), so a run over a large collection only looks at the files'
// dates. A picture fetched from the server goes into the covers folder under a name of
// this computer's own making, never one that came over the network. Thread-safe.
#pragma once

#include <QString>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "StavSynchronizace.h"

class ObrazkySynchronizace {
 public:
  // The largest picture that travels: the server takes no bigger body.
  static constexpr int64_t kMaxBajtu = int64_t{16} << 20;
  enum class Duvod { Ok, Chybi, Velky };

  // Starts a run: the covers folder, the hashes known from the last runs and the picture
  // names the records carry now (hashed by Dopln, away from the window's thread).
  void Otevri(const QString& slozka, const std::vector<StavSynchronizace::Obrazek>& znamo,
              std::vector<QString> nazvy);
  bool JeOtevreno() const;
  // Hashes the pictures named at Otevri that changed since they were last hashed.
  void Dopln();

  // The hash of the picture file `nazev`; empty, with the reason, when it cannot travel.
  QString Otisk(const QString& nazev, Duvod* duvod = nullptr);
  // The name of a file here with these bytes; empty when there is none.
  QString Soubor(const QString& hash);
  std::optional<std::string> Bajty(const QString& hash);
  // Stores fetched bytes under a new name; false when they do not match the hash or
  // cannot be written.
  bool Pridej(const QString& hash, const std::string& bajty);
  // The hashes read since the last call, for the sync state.
  std::vector<StavSynchronizace::Obrazek> VezmiNove();

 private:
  QString otisk(const QString& nazev, Duvod* duvod);
  QString soubor(const QString& hash);
  void zapamatuj(const StavSynchronizace::Obrazek& o);

  mutable std::mutex mutex_;
  QString slozka_;
  std::vector<QString> nazvy_;
  std::map<QString, StavSynchronizace::Obrazek> podleSouboru_;
  std::map<QString, std::set<QString>> podleOtisku_;
  std::map<QString, StavSynchronizace::Obrazek> nove_;
  qint64 dalsiNazev_ = 0;
};
