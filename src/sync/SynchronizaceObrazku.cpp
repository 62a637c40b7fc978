// The full-size cover pictures of a sync run. A record's document names each cover's
// picture by the SHA-256 of the file ("Obrazek", PrevodJson); the file name stays on
// each computer. Pictures go up before the documents that name them, only when the
// server lacks them, and come down before the merge, so that a pulled record finds its
// picture in the covers folder already.
#include <QSet>

#include "ObrazkySynchronizace.h"
#include "PrevodZaznamu.h"
#include "Synchronizace.h"
#include "core/Cp1250.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

void Synchronizace::PripravObrazky(TNMediaList& db) {
  ObrazkySynchronizace* obrazky = prevod_.SkladObrazku();
  if (obrazky == nullptr) return;
  std::vector<QString> nazvy;
  {
    std::lock_guard lock(db.Zamek);
    for (int i = 0; i < db.Pocet(); ++i) {
      for (int k = 0; k < db[i].Obaly.Pocet(); ++k) {
        if (!db[i].Obaly[k].Soubor.empty()) nazvy.push_back(qs(db[i].Obaly[k].Soubor));
      }
    }
  }
  obrazky->Otevri(obaly::SlozkaObalu(db, false), stav_.Obrazky(), std::move(nazvy));
  // A state from before the pictures travelled: every record is looked at once, so that
  // those with pictures send them (a run that fails does it again, the mark waits).
  if (stav_.Hodnota(QStringLiteral("obrazky")).isEmpty() &&
      stav_.NastavHodnotu(QStringLiteral("obrazky"), QStringLiteral("1")))
    stav_.NastavHodnotu(QStringLiteral("ciselniky"), QString());
  prevod_.VezmiOznameni();  // what earlier documents said belongs to no run
}

bool Synchronizace::stahniObrazky(const QJsonObject& dokument) {
  ObrazkySynchronizace* obrazky = prevod_.SkladObrazku();
  if (obrazky == nullptr || !obrazky->JeOtevreno()) return true;
  for (const QString& hash : prevod_.Obrazky(dokument)) {
    if (!obrazky->Soubor(hash).isEmpty()) continue;
    std::string bajty;
    bool chybi = false;
    if (!klient_.StahniObal(hash, bajty, &chybi)) {
      if (chybi) continue;  // never uploaded: the record comes with its thumbnail only
      return selhalo();
    }
    if (!obrazky->Pridej(hash, bajty)) {
      chyba_ = QStringLiteral("Obrázek obalu se nepodařilo uložit do složky obalů.");
      return false;
    }
    // Remembered at once: should the run fail later, the next one finds the file.
    if (!ulozObrazky()) return false;
  }
  return true;
}

bool Synchronizace::nahrajObrazky(const std::vector<Odchozi>& fronta) {
  ObrazkySynchronizace* obrazky = prevod_.SkladObrazku();
  if (obrazky == nullptr || !obrazky->JeOtevreno()) return true;
  QSet<QString> hotove;
  for (const Odchozi& o : fronta) {
    if (o.smazano) continue;
    const std::vector<QString> naServeru = prevod_.Obrazky(o.zakladniDokument);
    for (const QString& hash : prevod_.Obrazky(o.dokument)) {
      if (std::find(naServeru.begin(), naServeru.end(), hash) != naServeru.end()) continue;
      if (hotove.contains(hash)) continue;
      hotove.insert(hash);
      bool ma = false;
      if (!klient_.MaObal(hash, ma)) return selhalo();
      if (ma) continue;
      // Read only now, one at a time: a picture may be large.
      const std::optional<std::string> bajty = obrazky->Bajty(hash);
      if (bajty && !klient_.NahrajObal(hash, *bajty)) return selhalo();
      if (bajty) obalOdeslan();
    }
  }
  return true;
}

bool Synchronizace::ulozObrazky() {
  ObrazkySynchronizace* obrazky = prevod_.SkladObrazku();
  if (obrazky == nullptr) return true;
  for (const StavSynchronizace::Obrazek& o : obrazky->VezmiNove()) {
    if (!stav_.UlozObrazek(o)) {
      chyba_ = QStringLiteral("Stav synchronizace se nepodařilo uložit.");
      return false;
    }
  }
  return true;
}
