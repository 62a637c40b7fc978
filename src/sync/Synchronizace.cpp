#include "Synchronizace.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_set>

#include "ObrazkySynchronizace.h"
#include "PrevodJson.h"
#include "PrevodZaznamu.h"
#include "Slouceni.h"
#include "core/Binary.h"
#include "core/Parts.h"
#include "loans/Pujcovani.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

const QString kZaznam = QStringLiteral("zaznam");
const QString kVypujcka = QStringLiteral("vypujcka");
const QString kCiselnik = QStringLiteral("ciselnik");
constexpr int kStrana = 1000;
constexpr size_t kDavka = 1000;
constexpr int kOpakovaniRozporu = 5;

}  // namespace

QString Synchronizace::NoveGlobalniId() {
  return QUuid::createUuid().toString(QUuid::Id128);
}

QString Synchronizace::Otisk(const TNMediaItem& z) {
  const TNDatumCas& v = z.Vytvoreno;
  // Made for every record of a run: the digits written by hand, not through a format.
  char text[64];
  char* konec = text;
  const int casti[] = {v.Rok, v.Mesic, v.Den, v.Hodina, v.Minuta, v.Sekunda};
  for (size_t i = 0; i < std::size(casti); ++i) {
    if (i > 0) *konec++ = i == 3 ? ' ' : i > 3 ? ':' : '-';
    konec = std::to_chars(konec, text + sizeof text, casti[i]).ptr;
  }
  return QString::fromLatin1(text, konec - text);
}

void Synchronizace::NahraditMistni(TNMediaList& db) {
  const auto hook = std::exchange(db.PriOdstraneni, nullptr);
  {
    std::lock_guard lock(db.Zamek);
    for (int i = 0; i < db.Pocet(); ++i)
      db[i].Oznaceno = true;
  }
  db.OdstranOznacene();
  db.PriOdstraneni = hook;
  // The loans go with the records they lend: the collection's loans come in their place.
  TNMediaPujcky& pujcky = db.Pujcky();
  const auto hookPujcek = std::exchange(pujcky.PriOdstraneni, nullptr);
  for (int i = 0; i < pujcky.Pocet(); ++i)
    pujcky[i].Vymazat = true;
  pujcky.OdstranOznacene();
  pujcky.PriOdstraneni = hookPujcek;
  pujcky.OznacZmenu(true);
  db.OznacZmeny(true, true);
}

bool Synchronizace::selhalo() {
  chyba_ = klient_.Chyba();
  bezSpojeni_ = klient_.stav() == KlientSynchronizace::Stav::BezSpojeni;
  return false;
}

bool Synchronizace::novejsi(const QJsonObject& a, const QJsonObject& b) const {
  return a.value(prevod_.KlicZmeny()).toString() > b.value(prevod_.KlicZmeny()).toString();
}

namespace {

// The file's own save time and id counter, as this computer's clock wrote them.
QString otiskSouboru(const TNMediaList& db) {
  const TNDatumCas& u = db.Ulozeno;
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", u.Rok, u.Mesic, u.Den, u.Hodina,
                           u.Minuta, u.Sekunda);
}

}  // namespace

void Synchronizace::indexuj(const TNMediaList& db) {
  pozice_.clear();
  pozice_.reserve(static_cast<size_t>(db.Pocet()));
  for (int i = 0; i < db.Pocet(); ++i)
    pozice_.emplace(db[i].ID, i);
}

int Synchronizace::pozice(int32_t id) const {
  const auto it = pozice_.find(id);
  return it == pozice_.end() ? -1 : it->second;
}

int Synchronizace::najdi(const TNMediaList& db, const StavSynchronizace::Dokument& d) const {
  const int i = pozice(d.mistni);
  return i >= 0 && Otisk(db[i]) == d.otisk ? i : -1;
}

QJsonObject Synchronizace::mistni(TNMediaList& db, int i, const QJsonObject& zaklad) {
  const QJsonObject moje = dokument(db, i);
  if (!starsiKopie_ || zaklad.isEmpty() || !novejsi(zaklad, moje)) return moje;
  // Changed before the last sync: the file is an older copy (a restored backup), and
  // the synced state goes back into it instead of going out over newer changes.
  zapomen(i);
  prevod_.ZJson(db, zaklad, i);
  db.OznacZmeny(true, true);
  return prevod_.DoJson(db, i);
}

// Prepares the hashes of all records and the documents of those that need one, on all
// cores: for a large collection they are most of a run's work.
void Synchronizace::priprav(const TNMediaList& db, const std::vector<bool>& potrebujeJson,
                            const std::vector<const QString*>& stejnyObsah) {
  const size_t n = static_cast<size_t>(db.Pocet());
  pripraveneId_.resize(n);
  pripraveneObsahy_.assign(n, QString());
  pripraveneDokumenty_.assign(n, QJsonObject());
  parts::forEach(n, [&](size_t od, size_t do_) {
    for (size_t i = od; i < do_; ++i) {
      const int k = static_cast<int>(i);
      pripraveneId_[i] = db[k].ID;
      pripraveneObsahy_[i] = Obsah(db[k]);
      const bool stejny = stejnyObsah[i] != nullptr && *stejnyObsah[i] == pripraveneObsahy_[i];
      if (potrebujeJson[i] && !stejny) pripraveneDokumenty_[i] = prevod_.DoJson(db, k);
    }
  });
}

bool Synchronizace::pripraveno(const TNMediaList& db, int i) const {
  return i >= 0 && static_cast<size_t>(i) < pripraveneId_.size() &&
         pripraveneId_[static_cast<size_t>(i)] == db[i].ID;
}

void Synchronizace::zapomen(int i) {
  if (i >= 0 && static_cast<size_t>(i) < pripraveneId_.size())
    pripraveneId_[static_cast<size_t>(i)] = 0;
}

QJsonObject Synchronizace::dokument(const TNMediaList& db, int i) {
  if (!pripraveno(db, i) || pripraveneDokumenty_[static_cast<size_t>(i)].isEmpty())
    return prevod_.DoJson(db, i);
  return std::exchange(pripraveneDokumenty_[static_cast<size_t>(i)], QJsonObject());
}

QString Synchronizace::obsah(const TNMediaList& db, int i) const {
  return pripraveno(db, i) ? pripraveneObsahy_[static_cast<size_t>(i)] : Obsah(db[i]);
}

int Synchronizace::vytvor(TNMediaList& db, const QJsonObject& dokument) {
  const int i = db.PridejZaznam(1);
  if (i < 0) return -1;
  pozice_[db[i].ID] = i;
  if (!prevod_.ZJson(db, dokument, i)) {
    std::lock_guard lock(db.Zamek);
    db[i].Oznaceno = true;
  }
  return i;
}

QString Synchronizace::Obsah(const TNMediaItem& z) {
  ByteWriter w;
  z.Uloz(w, TNMediaList::kVerze);
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray::fromStdString(w.data()), QCryptographicHash::Sha256)
          .toHex());
}

QString Synchronizace::otiskCiselniku(const TNMediaList& db) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (const TNCiselnik* c : {static_cast<const TNCiselnik*>(&db.SeznamKategorii),
                              static_cast<const TNCiselnik*>(&db.SeznamKlicovychSlov),
                              static_cast<const TNCiselnik*>(&db.SeznamRegionu),
                              static_cast<const TNCiselnik*>(&db.SeznamZvuku),
                              static_cast<const TNCiselnik*>(&db.SeznamTitulku)}) {
    for (int i = 0; i < c->Pocet(); ++i) {
      h.addData(QByteArray::number((*c)[i].ID) + '=');
      h.addData(QByteArray::fromStdString((*c)[i].Nazev.bytes()) + '\n');
    }
    h.addData("|");
  }
  return QString::fromLatin1(h.result().toHex());
}

void Synchronizace::novyZaklad(const QString& id, int32_t mistni, int64_t verze,
                               const StavSynchronizace::Zaklad& zaklad, const QString& otisk,
                               const QString& obsah, const QString& druh) {
  StavSynchronizace::Dokument d;
  d.druh = druh;
  d.globalni = id;
  d.mistni = mistni;
  d.verze = verze;
  d.zaklad = zaklad;
  d.otisk = otisk;
  d.obsah = obsah.isEmpty() && druh == kVypujcka ? obsahPujcky(zaklad.Objekt()) : obsah;
  odebrat_.erase(id);
  ulozene_.erase(id);
  zaklady_[id] = d;
}

// A record made by the run is mapped before the merge ends (ulozVytvorene): should the
// run fail later while the database keeps the record, the next run must know it rather
// than push it as new.
void Synchronizace::mapujVytvoreny(const QString& id, const TNMediaItem& z, int64_t verze,
                                   const QJsonObject& zaklad) {
  novyZaklad(id, z.ID, verze, zaklad, Otisk(z));
  vytvorene_.push_back(id);
}

// The mappings of the records the run made, with their hashes (on all cores), before
// the loans look their records up; again after the loans, for the records a loan lent:
// their bytes changed, their documents are still their bases.
bool Synchronizace::ulozVytvorene(const TNMediaList& db) {
  std::vector<StavSynchronizace::Dokument*> dokumenty;
  for (const QString& id : vytvorene_) {
    const auto it = zaklady_.find(id);
    if (it != zaklady_.end()) dokumenty.push_back(&it->second);
  }
  std::vector<char> jinyObsah(dokumenty.size(), 0);
  parts::forEach(dokumenty.size(), [&](size_t od, size_t do_) {
    for (size_t j = od; j < do_; ++j) {
      const int i = pozice(dokumenty[j]->mistni);
      QString obsah = i >= 0 ? Obsah(db[i]) : QString();
      if (i >= 0 && obsah != dokumenty[j]->obsah) {
        dokumenty[j]->obsah = std::move(obsah);
        jinyObsah[j] = 1;
      }
    }
  });
  std::vector<const StavSynchronizace::Dokument*> ulozit;
  for (size_t j = 0; j < dokumenty.size(); ++j) {
    if (ulozene_.insert(dokumenty[j]->globalni).second || jinyObsah[j] != 0)
      ulozit.push_back(dokumenty[j]);
  }
  return stav_.UlozDokumenty(ulozit);
}

void Synchronizace::zaznamenejRozpory(const QString& id, const QJsonObject& dokument,
                                      const QJsonObject& zaklad, const QJsonObject& moje,
                                      const QJsonObject& jejich, QJsonObject& vysledek,
                                      const QString& druh) {
  slouceni::Volby volby;
  volby.mojeNovejsi = novejsi(moje, jejich);
  volby.bezRozporu = {prevod_.KlicZmeny()};
  const slouceni::Vysledek v = slouceni::Sloucit(zaklad, moje, jejich, volby);
  vysledek = v.dokument;
  for (const slouceni::Rozpor& r : v.rozpory) {
    StavSynchronizace::Rozpor x;
    x.druh = druh;
    x.globalni = id;
    x.nazev = dokument.value(prevod_.KlicNazvu()).toString();
    x.pole = r.pole;
    x.pouzita = r.pouzita;
    x.odlozena = r.odlozena;
    // Stored at once: a run that fails later must not lose the value that lost here,
    // while the record may already hold the winner. A repeat replaces it.
    for (const QString& hash : PrevodJson::NahledyVHodnote(x.odlozena)) {
      if (const auto bajty = prevod_.BajtyObalu(hash)) stav_.UlozNahledRozporu(hash, *bajty);
    }
    stav_.PridejRozpor(x);
    rozpory_.push_back(std::move(x));
  }
}

bool Synchronizace::Stahni() {
  stazene_.clear();
  chyba_.clear();
  bezSpojeni_ = false;
  int64_t od = stav_.PosledniSeq();
  aktualni_ = od;
  std::map<QString, size_t> podleId;
  for (bool vice = true; vice;) {
    std::vector<KlientSynchronizace::Zmena> strana;
    int64_t aktualni = 0;
    if (!klient_.Zmeny(od, kStrana, strana, aktualni, vice)) return selhalo();
    for (auto& z : strana) {
      od = std::max(od, z.seq);
      if (z.druh != kZaznam && z.druh != kVypujcka && z.druh != kCiselnik) continue;
      // A document changed again while the pages came is taken in its latest state.
      const auto [it, novy] = podleId.try_emplace(z.id, stazene_.size());
      if (novy)
        stazene_.push_back(std::move(z));
      else
        stazene_[it->second] = std::move(z);
    }
    aktualni_ = std::max(aktualni_, std::max(od, aktualni));
    if (strana.empty()) break;
    if (Prubeh) Prubeh(QStringLiteral("Synchronizace: staženo změn: %1").arg(stazene_.size()));
  }
  if (ObrazkySynchronizace* o = prevod_.SkladObrazku()) o->Dopln();  // off the window's thread
  for (const auto& z : stazene_) {
    if (!stahniObaly(z.data)) return false;
  }
  return true;
}

bool Synchronizace::stahniObaly(const QJsonObject& dokument) {
  for (const QString& hash : prevod_.Obaly(dokument)) {
    if (prevod_.BajtyObalu(hash)) continue;
    std::string bajty;
    if (!klient_.StahniObal(hash, bajty)) return selhalo();
    prevod_.PridejObal(hash, std::move(bajty));
  }
  return stahniObrazky(dokument);
}

// Covers go before the records that name them, so no pulled record lacks its cover.
bool Synchronizace::nahrajObaly(const std::vector<Odchozi>& fronta) {
  std::set<QString> hotove;
  for (const Odchozi& o : fronta) {
    if (o.smazano) continue;
    const std::vector<QString> naServeru = prevod_.Obaly(o.zakladniDokument);
    for (const QString& hash : prevod_.Obaly(o.dokument)) {
      if (std::find(naServeru.begin(), naServeru.end(), hash) != naServeru.end()) continue;
      if (!hotove.insert(hash).second) continue;
      const std::optional<std::string> bajty = prevod_.BajtyObalu(hash);
      bool ma = false;
      if (!bajty) continue;
      if (!klient_.MaObal(hash, ma)) return selhalo();
      if (ma) continue;
      if (!klient_.NahrajObal(hash, *bajty)) return selhalo();
      obalOdeslan();
    }
  }
  return true;
}

// Covers go one by one, paced by the server: the status bar counts them.
void Synchronizace::obalOdeslan() {
  if (++odeslanoObalu_ % 10 == 0 && Prubeh)
    Prubeh(QStringLiteral("Synchronizace: odesláno obalů: %1").arg(odeslanoObalu_));
}

void Synchronizace::slucStazeny(TNMediaList& db, const KlientSynchronizace::Zmena& z) {
  zpracovane_.insert(z.id);
  const StavSynchronizace::Dokument* d = stav_.Najdi(kZaznam, z.id);
  const std::vector<int32_t>& journal = journal_;
  const int i = d != nullptr ? najdi(db, *d) : -1;
  if (d != nullptr && i >= 0) {
    const QJsonObject moje = mistni(db, i, d->zaklad);
    if (z.smazano) {
      if (moje == d->zaklad) {
        std::lock_guard lock(db.Zamek);
        db[i].Oznaceno = true;  // goes at the end of the merge
        odebrat_.insert(z.id);
        return;
      }
      oznameni_ << QStringLiteral("Záznam „%1“ byl jinde smazán, zde změněn: zůstává.")
                       .arg(moje.value(prevod_.KlicNazvu()).toString());
      novyZaklad(z.id, d->mistni, z.verze, {}, d->otisk);
      odchozi_.push_back({z.id, d->mistni, z.verze, {}, moje, false, moje, false, Obsah(db[i])});
      return;
    }
    QJsonObject vysledek;
    zaznamenejRozpory(z.id, moje, d->zaklad, moje, z.data, vysledek);
    if (vysledek != moje) prevod_.ZJson(db, vysledek, i);
    const bool odchozi = vysledek != z.data;
    novyZaklad(z.id, d->mistni, z.verze, z.data, Otisk(db[i]), odchozi ? QString() : Obsah(db[i]));
    if (odchozi)
      odchozi_.push_back({z.id, d->mistni, z.verze, z.data, vysledek, false, prevod_.DoJson(db, i),
                          false, Obsah(db[i])});
    return;
  }
  const bool smazanZde =
      d != nullptr && std::find(journal.begin(), journal.end(), d->mistni) != journal.end();
  if (z.smazano) {
    if (d != nullptr) odebrat_.insert(z.id);
    if (smazanZde) vymazatZOdstranenych_.push_back(d->mistni);
    return;
  }
  if (smazanZde && z.data == d->zaklad) {
    // Deleted here, unchanged there: the deletion goes out.
    novyZaklad(z.id, d->mistni, z.verze, z.data, d->otisk);
    odchozi_.push_back({z.id, d->mistni, z.verze, z.data, {}, true, {}, false, {}});
    return;
  }
  if (smazanZde) {
    oznameni_ << QStringLiteral("Záznam „%1“ byl zde smazán, jinde změněn: vrací se.")
                     .arg(z.data.value(prevod_.KlicNazvu()).toString());
    vymazatZOdstranenych_.push_back(d->mistni);
  }
  // New to this computer, or gone from it without a deletion (an older copy of the file).
  const int novy = vytvor(db, z.data);
  if (novy >= 0) mapujVytvoreny(z.id, db[novy], z.verze, z.data);
}

// Which records need their document: those never synced, and those whose bytes' hash
// is not the one they had when they matched their base (`stejnyObsah`, when known).
std::vector<bool> Synchronizace::potrebujiJson(const TNMediaList& db,
                                               std::vector<const QString*>& stejnyObsah) const {
  const size_t n = static_cast<size_t>(db.Pocet());
  std::vector<bool> potreba(n, true);
  std::vector<const StavSynchronizace::Dokument*> namapovany(n, nullptr);
  stejnyObsah.assign(n, nullptr);
  for (const auto& [id, d] : stav_.Dokumenty(kZaznam)) {
    const int i = zpracovane_.count(id) != 0 ? -1 : najdi(db, d);
    if (i >= 0) namapovany[static_cast<size_t>(i)] = &d;
  }
  for (const auto& [id, d] : zaklady_) {
    const int i = pozice(d.mistni);
    if (i >= 0 && namapovany[static_cast<size_t>(i)] == nullptr) potreba[i] = false;
  }
  for (size_t i = 0; i < n; ++i) {
    const StavSynchronizace::Dokument* d = namapovany[i];
    if (d == nullptr) {
      potreba[i] = potreba[i] && !db[static_cast<int>(i)].Oznaceno;
    } else if (d->verze != 0 && !d->obsah.isEmpty() && ciselnikyBezZmeny_) {
      stejnyObsah[i] = &d->obsah;
    }
  }
  return potreba;
}

void Synchronizace::slucMistni(TNMediaList& db) {
  const std::vector<int32_t>& journal = journal_;
  std::vector<const QString*> stejnyObsah;
  const std::vector<bool> potreba = potrebujiJson(db, stejnyObsah);
  priprav(db, potreba, stejnyObsah);
  std::unordered_set<int32_t> namapovane;
  namapovane.reserve(static_cast<size_t>(db.Pocet()));
  // The loop does not change the state: records it makes again are mapped at the end.
  const std::map<QString, StavSynchronizace::Dokument>& dokumenty = stav_.Dokumenty(kZaznam);
  for (const auto& [id, d] : dokumenty) {
    if (zpracovane_.count(id) != 0) continue;
    const int i = najdi(db, d);
    if (i >= 0) {
      namapovane.insert(d.mistni);
      // The same bytes as when it matched its base: nothing changed here, no JSON needed.
      if (d.verze != 0 && !d.obsah.isEmpty() && ciselnikyBezZmeny_ && d.obsah == obsah(db, i))
        continue;
      const QJsonObject moje = mistni(db, i, d.zaklad);
      if (moje != d.zaklad || d.verze == 0)
        odchozi_.push_back(
            {id, d.mistni, d.verze, d.zaklad, moje, false, moje, false, obsah(db, i)});
      else  // unchanged: its bytes are remembered, the next run needs no JSON for it
        novyZaklad(id, d.mistni, d.verze, d.zaklad, d.otisk, obsah(db, i));
      continue;
    }
    const bool smazanZde = std::find(journal.begin(), journal.end(), d.mistni) != journal.end();
    if (d.verze == 0) {
      odebrat_.insert(id);  // never reached the server
    } else if (smazanZde) {
      odchozi_.push_back({id, d.mistni, d.verze, d.zaklad, {}, true, {}, false, {}});
    } else {
      // Mapped but gone without a deletion: the file is older than the state.
      const int novy = vytvor(db, d.zaklad);
      if (novy >= 0) mapujVytvoreny(id, db[novy], d.verze, d.zaklad);
    }
  }
  for (const auto& [id, d] : zaklady_)
    namapovane.insert(d.mistni);
  for (int32_t m : journal) {
    if (pozice(m) >= 0 || stav_.NajdiMistni(kZaznam, m) == nullptr)
      vymazatZOdstranenych_.push_back(m);  // the record is here after all, or was never synced
  }
  for (int i = 0; i < db.Pocet(); ++i) {
    if (namapovane.count(db[i].ID) != 0 || db[i].Oznaceno) continue;
    // A mapping is stored before the first push, so a lost answer is no second record.
    StavSynchronizace::Dokument d;
    d.druh = kZaznam;
    d.globalni = NoveGlobalniId();
    d.mistni = db[i].ID;
    d.otisk = Otisk(db[i]);
    if (!stav_.UlozDokument(d)) continue;
    const QJsonObject moje = dokument(db, i);
    odchozi_.push_back({d.globalni, d.mistni, 0, {}, moje, false, moje, false, obsah(db, i)});
  }
  pripraveneId_.clear();
  pripraveneObsahy_.clear();
  pripraveneDokumenty_.clear();
}

bool Synchronizace::Sluc(TNMediaList& db) {
  odchozi_.clear();
  zpracovane_.clear();
  zaklady_.clear();
  ulozene_.clear();
  vytvorene_.clear();
  odebrat_.clear();
  vymazatZOdstranenych_.clear();
  rozpory_.clear();
  oznameni_.clear();
  // A file saved before the last sync, or with fewer ids handed out, is an older copy
  // (a restored backup): its records older than their synced copies take those.
  const QString ulozeno = stav_.Hodnota("ulozeno");
  starsiKopie_ = !ulozeno.isEmpty() &&
                 (otiskSouboru(db) < ulozeno || db.DalsiID < stav_.Hodnota("dalsi_id").toInt());
  {
    std::lock_guard lock(db.Zamek);
    for (int i = 0; i < db.Pocet(); ++i)
      db[i].Oznaceno = false;
  }
  indexuj(db);
  journal_ = stav_.Odstranene();
  journalPujcek_ = stav_.Odstranene(kVypujcka);
  vymazatPujcky_.clear();
  ciselnikyBezZmeny_ = stav_.Hodnota("ciselniky") == otiskCiselniku(db);
  // The mappings and conflicts stored on the way go in one transaction.
  const bool transakce = stav_.Zacni();
  // Records created by the pull are mapped in zaklady_, so the local pass skips them.
  for (const auto& z : stazene_) {
    if (z.druh == kZaznam) slucStazeny(db, z);
  }
  slucMistni(db);
  // Loans after the records: a loan names its record by the record's global id.
  pripojPujcky(db, &vytvorene_);
  const bool zmapovano = ulozVytvorene(db);
  indexujPujcky(db);
  for (const auto& z : stazene_) {
    if (z.druh == kVypujcka) slucStazenouPujcku(db, z);
  }
  slucMistniPujcky(db);
  slucCiselniky(db);
  pripojPujcky(db, nullptr);
  oznameni_ << prevod_.VezmiOznameni();
  if (!zmapovano || !ulozVytvorene(db) || !ulozObrazky() || (transakce && !stav_.Potvrd())) {
    stav_.Zrus();
    chyba_ = stav_.Chyba();
    return false;
  }
  const auto hook = std::exchange(db.PriOdstraneni, nullptr);
  db.OdstranOznacene();
  db.PriOdstraneni = hook;
  TNMediaPujcky& pujcky = db.Pujcky();
  const auto hookPujcek = std::exchange(pujcky.PriOdstraneni, nullptr);
  pujcky.OdstranOznacene();
  pujcky.PriOdstraneni = hookPujcek;
  pujcovani::UvolniZaznamy(db);
  if (!stazene_.empty()) db.OznacZmeny(true, true);
  return true;
}

bool Synchronizace::Odesli() {
  hotove_.clear();
  vlastniSeq_.clear();
  odeslano_ = 0;
  std::vector<Odchozi> fronta = std::move(odchozi_);
  odchozi_.clear();
  if (!nahrajObaly(fronta) || !nahrajObrazky(fronta)) return false;
  for (int kolo = 0; !fronta.empty() && kolo < kOpakovaniRozporu; ++kolo) {
    std::vector<Odchozi> znovu;
    // The documents' texts on all cores; the accepted ones become the bases as they are.
    parts::forEach(fronta.size(), [&](size_t od, size_t do_) {
      for (size_t j = od; j < do_; ++j)
        fronta[j].text = fronta[j].smazano
                             ? QByteArray()
                             : QJsonDocument(fronta[j].dokument).toJson(QJsonDocument::Compact);
    });
    for (size_t od = 0; od < fronta.size(); od += kDavka) {
      const size_t do_ = std::min(fronta.size(), od + kDavka);
      std::vector<KlientSynchronizace::Zmena> zmeny;
      for (size_t j = od; j < do_; ++j)
        zmeny.push_back({fronta[j].druh, fronta[j].id, fronta[j].zaklad, 0, fronta[j].smazano,
                         fronta[j].dokument, fronta[j].text});
      std::vector<KlientSynchronizace::Vysledek> vysledky;
      if (!klient_.Odesli(zmeny, NoveGlobalniId(), vysledky)) return selhalo();
      preskocVlastni(vysledky);
      for (size_t j = od; j < do_; ++j) {
        Odchozi& o = fronta[j];
        const auto& v = vysledky[j - od];
        if (v.prijato) {
          ++odeslano_;
          o.zaklad = v.verze;
          hotove_.push_back(o);
          continue;
        }
        const auto& a = v.aktualni;
        if (!stahniObaly(a.data)) return false;
        if (a.smazano && o.smazano) {
          o.zaklad = 0;
          hotove_.push_back(o);
          continue;
        }
        if (o.smazano) {
          // An edit elsewhere beats this deletion: the record comes back.
          oznameni_ << QStringLiteral("Záznam „%1“ byl zde smazán, jinde změněn: vrací se.")
                           .arg(a.data.value(prevod_.KlicNazvu()).toString());
          o.smazano = false;
          o.dokument = a.data;
          o.text.clear();
          o.zaklad = a.verze;
          o.zapsatMistne = true;
          hotove_.push_back(o);
          continue;
        }
        if (a.smazano) {
          oznameni_ << QStringLiteral("Záznam „%1“ byl jinde smazán, zde změněn: zůstává.")
                           .arg(o.dokument.value(prevod_.KlicNazvu()).toString());
        } else if (o.druh == kCiselnik) {
          const QJsonObject vysledek = SlucCiselnik(o.zakladniDokument, o.dokument, a.data);
          o.zapsatMistne = o.zapsatMistne || vysledek != o.dokument;
          o.dokument = vysledek;
          o.zakladniDokument = a.data;
        } else {
          QJsonObject vysledek;
          zaznamenejRozpory(o.id, o.dokument, o.zakladniDokument, o.dokument, a.data, vysledek,
                            o.druh);
          o.zapsatMistne = o.zapsatMistne || vysledek != o.dokument;
          o.dokument = vysledek;
          o.zakladniDokument = a.data;
        }
        o.zaklad = a.verze;
        znovu.push_back(o);
      }
      if (Prubeh) Prubeh(QStringLiteral("Synchronizace: odesláno změn: %1").arg(odeslano_));
    }
    fronta = std::move(znovu);
  }
  if (!fronta.empty()) {
    chyba_ = QStringLiteral("Změny se nepodařilo odeslat, jiný počítač je právě mění.");
    return false;
  }
  return true;
}

// When every sequence number after the pulled ones is one of this run's own changes,
// the next pull need not fetch them back.
void Synchronizace::preskocVlastni(const std::vector<KlientSynchronizace::Vysledek>& vysledky) {
  for (const auto& v : vysledky) {
    if (v.prijato && v.seq > aktualni_) vlastniSeq_.insert(v.seq);
  }
  while (!vlastniSeq_.empty() && *vlastniSeq_.begin() <= aktualni_ + 1) {
    aktualni_ = std::max(aktualni_, *vlastniSeq_.begin());
    vlastniSeq_.erase(vlastniSeq_.begin());
  }
}

bool Synchronizace::Dokonci(TNMediaList& db) {
  bool zmeneno = false;
  indexuj(db);  // the window may have changed the records since the merge
  indexujPujcky(db);
  // The records' hashes as they are now, on all cores.
  std::vector<QString> ted(hotove_.size());
  parts::forEach(hotove_.size(), [&](size_t od, size_t do_) {
    for (size_t j = od; j < do_; ++j) {
      const Odchozi& o = hotove_[j];
      const int i = o.druh == kZaznam && !o.smazano ? pozice(o.mistni) : -1;
      if (i >= 0) ted[j] = Obsah(db[i]);
    }
  });
  for (size_t j = 0; j < hotove_.size(); ++j) {
    const Odchozi& o = hotove_[j];
    if (o.druh == kVypujcka) {
      dokonciPujcku(db, o);
      continue;
    }
    if (o.druh == kCiselnik) {
      zmeneno = dokonciCiselnik(db, o) || zmeneno;
      continue;
    }
    if (o.smazano) {
      odebrat_.insert(o.id);
      vymazatZOdstranenych_.push_back(o.mistni);
      continue;
    }
    int i = pozice(o.mistni);
    // The record is as the run read it: the user did not change it meanwhile.
    const bool beze_zmeny = i >= 0 && ted[j] == o.obsahPredtim;
    bool shodny = beze_zmeny && o.dokument == o.mistniPredtim;
    if (i < 0 && o.zapsatMistne) {
      i = vytvor(db, o.dokument);
      zmeneno = shodny = i >= 0;
      if (i >= 0) {
        novyZaklad(o.id, db[i].ID, o.zaklad, o.dokument, Otisk(db[i]));
        const std::vector<QString> jeden{o.id};
        pripojPujcky(db, &jeden);
        ted[j] = Obsah(db[i]);
      }
    } else if (beze_zmeny && o.zapsatMistne) {
      prevod_.ZJson(db, o.dokument, i);
      zmeneno = shodny = true;
      ted[j] = Obsah(db[i]);
    }
    if (i < 0) continue;
    novyZaklad(o.id, db[i].ID, o.zaklad, StavSynchronizace::Zaklad(o.dokument, o.text),
               Otisk(db[i]), shodny ? ted[j] : QString());
  }
  if (zmeneno) db.OznacZmeny(true, true);
  // A run that changed nothing leaves the file as it is.
  if (UlozDatabazi && db.NeulozeneZmeny && !UlozDatabazi()) {
    chyba_ = QStringLiteral("Databázi se nepodařilo uložit.");
    return false;
  }
  if (!stav_.Zacni()) {
    chyba_ = stav_.Chyba();
    return false;
  }
  std::vector<const StavSynchronizace::Dokument*> ulozit;
  for (const auto& [id, d] : zaklady_) {
    if (odebrat_.count(id) == 0 && ulozene_.count(id) == 0) ulozit.push_back(&d);
  }
  bool ok = stav_.UlozDokumenty(ulozit);
  for (const QString& id : odebrat_) {
    const QString& druh = stav_.Najdi(kVypujcka, id) != nullptr ? kVypujcka : kZaznam;
    ok = ok && stav_.OdeberDokument(druh, id) && stav_.OdeberRozporyDokumentu(druh, id);
  }
  for (int32_t m : vymazatZOdstranenych_)
    ok = ok && stav_.VymazOdstranene(m);
  for (int32_t m : vymazatPujcky_)
    ok = ok && stav_.VymazOdstranene(m, kVypujcka);
  ok = ok && stav_.NastavHodnotu("ciselniky", otiskCiselniku(db)) &&
       stav_.NastavHodnotu("ulozeno", otiskSouboru(db)) &&
       stav_.NastavHodnotu("dalsi_id", QString::number(db.DalsiID));
  ok = ok && ulozObrazky() && stav_.NastavPosledniSeq(aktualni_) && stav_.Potvrd();
  if (!ok) {
    stav_.Zrus();
    chyba_ = QStringLiteral("Stav synchronizace se nepodařilo uložit.");
  }
  return ok;
}

bool Synchronizace::Proved(TNMediaList& db) {
  if (Prubeh) Prubeh(QStringLiteral("Synchronizace…"));
  PripravObrazky(db);
  if (!Stahni() || !Sluc(db) || !Odesli() || !Dokonci(db)) return false;
  if (Prubeh) Prubeh(QStringLiteral("Synchronizace dokončena"));
  return true;
}
